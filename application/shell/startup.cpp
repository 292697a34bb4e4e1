#include "shell/startup.h"

#include "localdb/zemralocaldb.h"
#include "masterdb/zemramasterdb.h"
#include "models/fplibtablemodel.h"
#include "models/loglinesmodel.h"
#include "models/padlibtablemodel.h"
#include "models/padtablemodel.h"
#include "models/pslibtablemodel.h"
#include "models/pstablemodel.h"
#include "models/reviewtablemodels.h"
#include "models/synctablemodels.h"
#include "platform/converterports.h"
#include "shell/customtype.h"
#include "tree/padstackwrapper.h"
#include "tree/treerowsmodel.h"

#include "dockplugin.h"
#include "style/vsdarkstyle.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlIncubationController>
#include <QQuickWindow>

#include <memory>

// Outside any namespace: Q_INIT_RESOURCE needs the global scope.
static void initZemraResources()
{
    Q_INIT_RESOURCE(zemra_qml);
}

namespace Startup {

void registerTypes()
{
    qmlRegisterType<PSTableModel>("vexo.zemra.dam", 1, 0, "PSTableModel");
    qmlRegisterType<PSLibTableModel>("vexo.zemra.pslib", 1, 0, "PSLibTableModel");
    qmlRegisterType<PadLibTableModel>("vexo.zemra.padlib", 1, 0, "PadLibTableModel");
    qmlRegisterType<PadTableModel>("vexo.zemra.padlib", 1, 0, "PadTableModel");
    qmlRegisterType<FPLibTableModel>("vexo.zemra.fplib", 1, 0, "FPLibTableModel");
    qmlRegisterType<CustomType>("vexo.zemra.pds", 1, 0, "CustomType");
    qmlRegisterType<FPReviewTableModel>("vexo.zemra.fprev", 1, 0, "FPReviewTableModel");
    qmlRegisterType<PSReviewTableModel>("vexo.zemra.psrev", 1, 0, "PSReviewTableModel");
    qmlRegisterType<FPSyncTableModel>("vexo.zemra.fpsync", 1, 0, "FPSyncTableModel");
    qmlRegisterType<PSSyncTableModel>("vexo.zemra.pssync", 1, 0, "PSSyncTableModel");
    qmlRegisterType<FPUploadStatusTableModel>("vexo.zemra.fpupldstatus", 1, 0, "FPUploadStatusTableModel");
    qmlRegisterType<PSUploadStatusTableModel>("vexo.zemra.psupldstatus", 1, 0, "PSUploadStatusTableModel");
    // The project explorer's rows: the expanded part of treeModel as a flat list.
    qmlRegisterType<TreeRowsModel>("vexo.zemra.tree", 1, 0, "TreeRowsModel");
    // The Logs pane's lines.
    qmlRegisterType<LogLinesModel>("vexo.zemra.logs", 1, 0, "LogLinesModel");
}

void initResources()
{
    initZemraResources();
}

void registerDockModule()
{
    DockPlugin::registerDockPlugin();
    // The style registry owns the installed style from here on.
    AbstractStyle::setStyle(new VSDarkStyle(nullptr), true);
}

Program::Program() = default;

Program::~Program()
{
    // Objects still being created asynchronously (the pages of an opened file dialog, say) are
    // finished first: an engine that goes with creations pending leaves them half made.
    if (m_engine) {
        if (QQmlIncubationController *incubation = m_engine->incubationController()) {
            QElapsedTimer timer;
            timer.start();
            while (incubation->incubatingObjectCount() > 0 && timer.elapsed() < 2000)
                incubation->incubateFor(10);
        }
    }
    // The root window first, then the engine with its contexts: nothing in QML may evaluate a
    // binding against an application object that is already gone.
    delete m_root;
    m_root = nullptr;
    m_component.reset();
    m_engine.reset();
    m_padLibTbl.reset();
    m_psLibTbl.reset();
    m_fpLibTbl.reset();
    m_masterDb.reset();
    m_localDb.reset();
    m_secondWrapper.reset();
    m_firstWrapper.reset();
}

bool Program::start(const QUrl &mainUrl)
{
    // The file dialogs keep their last folder in the settings store, which needs a name.
    if (QCoreApplication::organizationName().isEmpty())
        QCoreApplication::setOrganizationName(QStringLiteral("Zemra"));
    if (QCoreApplication::applicationName().isEmpty())
        QCoreApplication::setApplicationName(QStringLiteral("Zemra EDA Librarian"));
    m_engine = std::make_unique<QQmlApplicationEngine>();
    m_engine->addImportPath(QStringLiteral("qrc:/"));
    QQmlContext *context = m_engine->rootContext();

    m_firstWrapper = std::make_unique<PadstackWrapper>();
    context->setContextProperty(QStringLiteral("treeModel"), m_firstWrapper->treeModel());
    context->setContextProperty(QStringLiteral("zemraPdsWrapper"), m_firstWrapper.get());

    m_component = std::make_unique<QQmlComponent>(m_engine.get(), mainUrl);
    if (!m_component->isError())
        m_root = m_component->create();
    if (!m_root) {
        for (const QQmlError &error : m_component->errors())
            qCritical().noquote() << "The main window could not be created:" << error.toString();
        return false;
    }
    if (auto *window = qobject_cast<QQuickWindow *>(m_root)) {
        qInfo().noquote() << "Root window loaded:" << window->title();
        auto once = std::make_shared<QMetaObject::Connection>();
        *once = QObject::connect(window, &QQuickWindow::frameSwapped, window, [once] {
            QObject::disconnect(*once);
            qInfo("First frame shown");
        });
    }

    m_secondWrapper = std::make_unique<PadstackWrapper>();
    context->setContextProperty(QStringLiteral("zemraPdsWrapper"), m_secondWrapper.get());
    m_localDb = std::make_unique<ZemraLocalDB>();
    context->setContextProperty(QStringLiteral("zemraDB"), m_localDb.get());
    m_masterDb = std::make_unique<ZemraMasterDB>();
    context->setContextProperty(QStringLiteral("zemraMDB"), m_masterDb.get());
    m_fpLibTbl = std::make_unique<FPLibTableModel>();
    context->setContextProperty(QStringLiteral("fpLibTbl"), m_fpLibTbl.get());
    m_psLibTbl = std::make_unique<PSLibTableModel>();
    context->setContextProperty(QStringLiteral("psLibTbl"), m_psLibTbl.get());
    m_padLibTbl = std::make_unique<PadLibTableModel>();
    context->setContextProperty(QStringLiteral("padLibTbl"), m_padLibTbl.get());

    m_parties.root = m_root;
    m_parties.wrapper = m_firstWrapper.get();
    m_parties.localDb = m_localDb.get();
    m_parties.masterDb = m_masterDb.get();
    m_parties.lookUp();

    context->setContextProperty(QStringLiteral("loaderObj"), m_firstWrapper.get());

    m_outcomes = Wiring::connectAll(m_parties);
    return true;
}

int run(int argc, char **argv)
{
    // A port variable set to no port stops the program before its window shows.
    Platform::requirePortVariables("zemra");
    registerTypes();
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QGuiApplication app(argc, argv);
    initResources();
    registerDockModule();

    Program program;
    if (!program.start())
        return 1;
    return app.exec();
}

} // namespace Startup

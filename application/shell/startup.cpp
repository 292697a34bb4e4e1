#include "shell/startup.h"

#include "models/fplibtablemodel.h"
#include "models/padlibtablemodel.h"
#include "models/padtablemodel.h"
#include "models/pslibtablemodel.h"
#include "models/pstablemodel.h"
#include "models/reviewtablemodels.h"
#include "models/synctablemodels.h"
#include "shell/customtype.h"
#include "tree/treerowsmodel.h"

#include "dockplugin.h"
#include "style/vsdarkstyle.h"

#include <QDebug>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickWindow>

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
}

void initResources()
{
    initZemraResources();
}

QObject *createRootWindow(QQmlEngine &engine)
{
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/main.qml")));
    QObject *root = component.create();
    if (!root) {
        for (const QQmlError &error : component.errors())
            qWarning() << "main.qml:" << error.toString();
        return nullptr;
    }
    if (auto *window = qobject_cast<QQuickWindow *>(root))
        qInfo().noquote() << "Root window loaded:" << window->title();
    return root;
}

int run(int argc, char **argv)
{
    registerTypes();
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QGuiApplication app(argc, argv);
    initResources();
    DockPlugin::registerDockPlugin();
    // The style registry owns the installed style from here on.
    AbstractStyle::setStyle(new VSDarkStyle(nullptr), true);

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QObject *root = createRootWindow(engine);
    if (!root)
        return 1;
    const int code = app.exec();
    delete root;
    return code;
}

} // namespace Startup

#include "shell/startup.h"

#include "models/fplibtablemodel.h"
#include "models/padtablemodel.h"
#include "models/pstablemodel.h"
#include "shell/customtype.h"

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
    qmlRegisterType<PadTableModel>("vexo.zemra.padlib", 1, 0, "PadTableModel");
    qmlRegisterType<FPLibTableModel>("vexo.zemra.fplib", 1, 0, "FPLibTableModel");
    qmlRegisterType<CustomType>("vexo.zemra.pds", 1, 0, "CustomType");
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

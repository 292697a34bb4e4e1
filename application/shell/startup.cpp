#include "shell/startup.h"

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

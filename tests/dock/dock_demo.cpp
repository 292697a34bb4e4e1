// Shows the dock demo page in the dark style. With --grab FILE it waits for the page to settle,
// saves a picture of the whole screen (the main window and the floating pane's window) and quits.
#include "dockplugin.h"
#include "dockwidget.h"
#include "dockwindow.h"
#include "style/vsdarkstyle.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QScreen>
#include <QTimer>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    Q_INIT_RESOURCE(dock_demo);
    DockPlugin::registerDockPlugin();
    AbstractStyle::setStyle(new VSDarkStyle(nullptr), true);
    QQmlApplicationEngine engine(QUrl(QStringLiteral("qrc:/dockdemo/demo.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    const QStringList args = app.arguments();
    const int grab = args.indexOf(QStringLiteral("--grab"));
    if (grab > 0 && grab + 1 < args.count()) {
        const QString file = args.at(grab + 1);
        if (window)
            window->setPosition(40, 40);
        // Beside the main window, so the floating pane's own window shows in the picture.
        QTimer::singleShot(800, &app, [window]() {
            for (DockWidget *widget : window->findChildren<DockWidget *>()) {
                if (widget->dockWindow() && widget->dockWindow()->isVisible()) {
                    widget->dockWindow()->setPosition(1400, 200);
                    widget->dockWindow()->resize(360, 300);
                }
            }
        });
        QTimer::singleShot(1500, &app, [file]() {
            const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0);
            QCoreApplication::exit(shot.save(file) ? 0 : 2);
        });
    }
    return app.exec();
}

// The CusComp gallery: every control of the library in its states and a table over a few
// thousand rows, drawn in a 1920x1080 window and saved as a picture.
//
//     cuscomp_gallery OUT.png     (run under: xvfb-run -a -s "-screen 0 1920x1080x24")
//
// Exits with 1 when the page logs a QML warning or the picture cannot be written.

#include "shell/startup.h"
#include "testtablemodel.h"

#include <QGuiApplication>
#include <QImage>
#include <QQmlEngine>
#include <QQuickView>
#include <QTimer>

#include <cstdio>

namespace {

int sQmlWarnings = 0;
QtMessageHandler sPrevious = nullptr;

void countWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if ((type == QtWarningMsg || type == QtCriticalMsg) &&
        (message.contains(QLatin1String("qrc:/")) || message.contains(QLatin1String("file:/"))))
        ++sQmlWarnings;
    if (sPrevious)
        sPrevious(type, context, message);
}

} // namespace

int main(int argc, char **argv)
{
    sPrevious = qInstallMessageHandler(countWarnings);
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT.png\n", argv[0]);
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    Startup::initResources();
    registerTestTableModel();

    QQuickView view;
    view.engine()->addImportPath(QStringLiteral("qrc:/"));
    view.setSource(QUrl::fromLocalFile(QStringLiteral(ZEMRA_GALLERY_QML)));
    if (view.status() != QQuickView::Ready)
        return 1;
    view.show();

    int code = 0;
    // The theme fades in over 400 ms; grab after it has settled.
    QTimer::singleShot(1200, &app, [&]() {
        const QImage image = view.grabWindow();
        if (image.isNull() || !image.save(out)) {
            std::fprintf(stderr, "could not write %s\n", qPrintable(out));
            code = 1;
        } else {
            std::printf("%s: %dx%d\n", qPrintable(out), image.width(), image.height());
        }
        app.quit();
    });
    app.exec();
    if (sQmlWarnings > 0) {
        std::fprintf(stderr, "%d QML warning(s)\n", sQmlWarnings);
        return 1;
    }
    return code;
}

#include "shell/logline.h"

#include <QDebug>
#include <QMessageLogContext>

namespace LogLine {

void info(const QString &text)
{
    // The category qInfo() gives its lines, so rules and handlers treat both alike.
    static const QMessageLogContext context(nullptr, 0, nullptr, "default");
    qt_message_output(QtInfoMsg, context, text);
}

QString quoted(const QString &text)
{
    bool plain = true;
    for (const QChar c : text) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\') || !c.isPrint() || c.isSurrogate()) {
            plain = false;
            break;
        }
    }
    if (plain)
        return QLatin1Char('"') + text + QLatin1Char('"');
    // Whatever needs escaping is escaped by the stream itself.
    QString out;
    QDebug(&out).nospace() << text;
    return out;
}

} // namespace LogLine

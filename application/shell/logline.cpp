/*
 * Formats log text by hand and passes it straight to Qt's message output. Callers build a line
 * from quoted(), real(), variants() and numbers(), then hand the finished string to info() or
 * debug(). Texts and variants that the fast code does not cover go through a QDebug stream.
 */
#include "shell/logline.h"

#include <QDebug>
#include <QMessageLogContext>

#include <algorithm>
#include <cmath>

namespace LogLine {

namespace {

// The category qInfo() and qDebug() give their lines, so rules and handlers treat both alike.
const QMessageLogContext &defaultContext()
{
    // Built on first use and shared by both functions; it carries no file, line or function name.
    static const QMessageLogContext context(nullptr, 0, nullptr, "default");
    return context;
}

} // namespace

QString real(double value)
{
    // Whole numbers of up to six digits are written as such (minus zero as "0").
    if (value > -1e6 && value < 1e6 && value == std::trunc(value))
        return QString::number(static_cast<int>(value));
    // 1000000 lies outside the range above and gives "1e+06"; NaN fails each comparison and lands
    // here too. The range test also keeps the cast to int from overflowing.
    return QString::number(value, 'g', 6);
}

void info(const QString &text)
{
    qt_message_output(QtInfoMsg, defaultContext(), text);
}

void debug(const QString &text)
{
    qt_message_output(QtDebugMsg, defaultContext(), text);
}

QString quoted(const QString &text)
{
    const QChar *begin = text.constData();
    const QChar *end = begin + text.size();
    bool plain = true;
    // One character that needs escaping sends the whole text to the stream; surrogates do so too,
    // because half a pair cannot be judged alone.
    for (const QChar *p = begin; p != end; ++p) {
        const ushort u = p->unicode();
        // Printable ASCII is decided here; the rest by its character class.
        const bool prints = u < 0x80 ? (u >= 0x20 && u < 0x7f) : (p->isPrint() && !p->isSurrogate());
        if (!prints || u == '"' || u == '\\') {
            plain = false;
            break;
        }
    }
    if (plain) {
        // The buffer starts uninitialised, so each position must be written: for ab, four
        // characters, with the quotes at 0 and 3.
        QString out(text.size() + 2, Qt::Uninitialized);
        QChar *o = out.data();
        *o++ = QLatin1Char('"');
        std::copy(begin, end, o);
        o[text.size()] = QLatin1Char('"');
        return out;
    }
    // Whatever needs escaping is escaped by the stream itself.
    QString out;
    QDebug(&out).nospace() << text;
    return out;
}

QString variants(const QVariantList &values)
{
    QString out;
    out.reserve(24 * values.size() + 2);
    out += QLatin1Char('(');
    for (int i = 0; i < values.size(); ++i) {
        if (i > 0)
            out += QLatin1String(", ");
        const QVariant &v = values.at(i);
        switch (v.userType()) {
        case QMetaType::Int:
            out += QLatin1String("QVariant(int, ");
            out += QString::number(v.toInt());
            out += QLatin1Char(')');
            break;
        case QMetaType::Double:
            out += QLatin1String("QVariant(double, ");
            out += real(v.toDouble());
            out += QLatin1Char(')');
            break;
        case QMetaType::QString:
            out += QLatin1String("QVariant(QString, ");
            out += quoted(v.toString());
            out += QLatin1Char(')');
            break;
        default: {
            QString other;
            // The temporary stream ends with this statement, so its text is complete in other
            // before it is appended.
            QDebug(&other).nospace() << v;
            out += other;
            break;
        }
        }
    }
    out += QLatin1Char(')');
    return out;
}

QString numbers(const QList<int> &values)
{
    QString out;
    out += QLatin1Char('(');
    for (int i = 0; i < values.size(); ++i) {
        if (i > 0)
            out += QLatin1String(", ");
        out += QString::number(values.at(i));
    }
    out += QLatin1Char(')');
    return out;
}

} // namespace LogLine

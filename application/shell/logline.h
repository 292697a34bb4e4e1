#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

// Log lines written without the stream qInfo() and qDebug() build for each line, for the lines
// a loop writes by the thousand. The text reaches the message handler exactly as qInfo() (or
// qDebug()) would hand it on.
namespace LogLine {

// As qInfo().noquote().nospace() << text.
void info(const QString &text);

// As qDebug().noquote().nospace() << text.
void debug(const QString &text);

// A string as qInfo() << text shows it: in double quotes, with quotes, backslashes and
// characters that do not print escaped.
QString quoted(const QString &text);

// A real number as qDebug() << value writes it: six significant digits, in the shorter of the
// fixed and the exponent form ("0.1", "1e-05", "1.23457e+08").
QString real(double value);

// A list of values as qDebug() << values shows it: "(QVariant(int, 5), QVariant(QString, \"a\"))".
// Whole numbers, reals and texts are written here; a value of any other type as the stream
// writes it.
QString variants(const QVariantList &values);

// A list of whole numbers as qDebug() << values shows it: "(1, 2, 3)".
QString numbers(const QList<int> &values);

} // namespace LogLine

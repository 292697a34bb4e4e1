#pragma once

#include <QString>

// Log lines written without the stream qInfo() builds for each line, for the lines a loop
// writes by the thousand. The text reaches the message handler exactly as qInfo() would hand
// it on.
namespace LogLine {

// As qInfo().noquote().nospace() << text.
void info(const QString &text);

// A string as qInfo() << text shows it: in double quotes, with quotes, backslashes and
// characters that do not print escaped.
QString quoted(const QString &text);

} // namespace LogLine

#include "shell/names.h"

namespace Names {

static bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

QString incrementDecimal(const QString &digits)
{
    QString number = digits;
    while (number.size() > 1 && number.at(0) == QLatin1Char('0'))
        number.remove(0, 1);
    if (number.isEmpty())
        number = QStringLiteral("0");

    int i = number.size() - 1;
    for (; i >= 0; --i) {
        if (number.at(i) == QLatin1Char('9')) {
            number[i] = QLatin1Char('0');
            continue;
        }
        number[i] = QChar(number.at(i).unicode() + 1);
        break;
    }
    if (i < 0)
        number.prepend(QLatin1Char('1'));
    return number;
}

namespace {

// The position of the "_" before the digits that end `name`, or -1 when it does not end so.
int numberedAt(const QString &name)
{
    int pos = name.size() - 1;
    while (pos >= 0 && isAsciiDigit(name.at(pos)))
        --pos;
    return pos >= 0 && name.at(pos) == QLatin1Char('_') ? pos : -1;
}

} // namespace

QString nextCandidate(const QString &name)
{
    const int pos = numberedAt(name);
    if (pos >= 0)
        return name.left(pos + 1) + incrementDecimal(name.mid(pos + 1));
    return name + QStringLiteral("_1");
}

QString runPrefix(const QString &name)
{
    const int pos = numberedAt(name);
    return pos >= 0 ? name.left(pos + 1) : name;
}

} // namespace Names

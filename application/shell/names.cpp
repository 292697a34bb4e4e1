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
    if (pos < 0)
        return name + QStringLiteral("_1");
    // The common case, a number without leading zeros that does not carry into a new digit
    // (abc_5, abc_19), is raised in a copy of the name.
    const int first = pos + 1;
    const int size = name.size();
    if (first < size && (name.at(first) != QLatin1Char('0') || first == size - 1)) {
        int i = size - 1;
        while (i >= first && name.at(i) == QLatin1Char('9'))
            --i;
        if (i >= first) {
            QString next(name.constData(), size);
            QChar *digits = next.data();
            digits[i] = QChar(digits[i].unicode() + 1);
            for (int j = i + 1; j < size; ++j)
                digits[j] = QLatin1Char('0');
            return next;
        }
    }
    return name.left(first) + incrementDecimal(name.mid(first));
}

QString runPrefix(const QString &name)
{
    const int pos = numberedAt(name);
    return pos >= 0 ? name.left(pos + 1) : name;
}

} // namespace Names

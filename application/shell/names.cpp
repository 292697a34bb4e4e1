#include "shell/names.h"

namespace Names {

static bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

namespace {

// Raises the decimal number that `text` holds from `first` on by one, in place, without its
// leading zeros; no digits count as 0.
void raiseNumber(QString &text, int first)
{
    int zeros = first;
    while (zeros < text.size() - 1 && text.at(zeros) == QLatin1Char('0'))
        ++zeros;
    text.remove(first, zeros - first);
    if (text.size() == first)
        text += QLatin1Char('0');

    int i = text.size() - 1;
    for (; i >= first; --i) {
        if (text.at(i) == QLatin1Char('9')) {
            text[i] = QLatin1Char('0');
            continue;
        }
        text[i] = QChar(text.at(i).unicode() + 1);
        break;
    }
    if (i < first)
        text.insert(first, QLatin1Char('1'));
}

// The position of the "_" before the digits that end `name`, or -1 when it does not end so.
int numberedAt(const QString &name)
{
    int pos = name.size() - 1;
    while (pos >= 0 && isAsciiDigit(name.at(pos)))
        --pos;
    return pos >= 0 && name.at(pos) == QLatin1Char('_') ? pos : -1;
}

} // namespace

QString incrementDecimal(const QString &digits)
{
    QString number = digits;
    raiseNumber(number, 0);
    return number;
}

QString nextCandidate(const QString &name)
{
    const int pos = numberedAt(name);
    if (pos < 0)
        return name + QStringLiteral("_1");
    QString next = name;
    raiseNumber(next, pos + 1);
    return next;
}

QString candidate(const QString &name, int counter)
{
    return counter < 1 ? name : name + QLatin1Char('_') + QString::number(counter);
}

bool isRenameOf(const QString &name, const QString &original)
{
    if (name == original)
        return true;
    // original + "_" + a counter of candidate(): one or more digits, the first not "0".
    const int digits = name.size() - original.size() - 1;
    if (digits < 1 || !name.startsWith(original) || name.at(original.size()) != QLatin1Char('_') ||
        name.at(original.size() + 1) == QLatin1Char('0'))
        return false;
    for (int i = original.size() + 1; i < name.size(); ++i) {
        if (!isAsciiDigit(name.at(i)))
            return false;
    }
    return true;
}

} // namespace Names

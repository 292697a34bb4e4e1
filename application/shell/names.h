#pragma once

#include <QString>

namespace Names {

// The next candidate for a name that is taken. When the last character of the name that is
// not a decimal digit is "_", the digits after it (none counts as 0) are raised by one and
// written without leading zeros: abc_5 -> abc_6, abc_ -> abc_1, abc_007 -> abc_8. Any other
// name, the empty one included, gets "_1": abc -> abc_1, abc5 -> abc5_1, 123 -> 123_1.
// The digits are raised as text, so a number of any length is counted without overflow.
QString nextCandidate(const QString &name);

// What every name of the run that begins at `name` (name, nextCandidate(name), ...) starts
// with: the part up to the last "_" for a name that ends in "_" and digits, else the whole name.
QString runPrefix(const QString &name);

// True when `name` is `original`, or a name that a search for a free name makes of it: the
// whole name with "_" and a number added (abc -> abc_1, abc_7), or, for a name that ends in "_"
// and digits, the same part before them with another number (abc_5 -> abc_6). An item that took
// such a name on arrival, because its own was taken, is still the item of that name.
bool isRenameOf(const QString &name, const QString &original);

// Adds one to a string of decimal digits (an empty string counts as 0); no leading zeros.
QString incrementDecimal(const QString &digits);

} // namespace Names

#pragma once

#include <QString>

namespace Names {

// The next candidate for a name that is taken. When the last character of the name that is
// not a decimal digit is "_", the digits after it (none counts as 0) are raised by one and
// written without leading zeros: abc_5 -> abc_6, abc_ -> abc_1, abc_007 -> abc_8. Any other
// name, the empty one included, gets "_1": abc -> abc_1, abc5 -> abc5_1, 123 -> 123_1.
// The digits are raised as text, so a number of any length is counted without overflow.
QString nextCandidate(const QString &name);

// The candidates for a free name: the name itself (counter 0), then the whole name with a
// counter added, name_1, name_2, ... The item's own name is never changed, a number in it
// included: CAP_0402 -> CAP_0402_1, DIP_16 -> DIP_16_1, abc_5 -> abc_5_1, S -> S_1.
QString candidate(const QString &name, int counter);

// True when `name` is `original`, or an arrival name the program gives an item of that name
// when the name is taken: the whole name with "_" and a counter added (Names::candidate: abc ->
// abc_1, abc_7; CAP_0402 -> CAP_0402_1). An item that took such a name on arrival is still the
// item of that name. A sibling that only shares a prefix is another item: CAP_0603 is no rename
// of CAP_0402, nor S_2 of S_1.
bool isRenameOf(const QString &name, const QString &original);

// Adds one to a string of decimal digits (an empty string counts as 0); no leading zeros.
QString incrementDecimal(const QString &digits);

} // namespace Names

/*
 * Generates the property code of the table row classes, so that a column is one macro line. A
 * write goes through set_<Name>, which asks Compare first and returns without a signal when
 * nothing changes: set_Version(0) on a new row whose Init is 0 emits nothing. The <Name>Ref getter
 * returns the member itself rather than a copy, and the sort functions take it as a member
 * function pointer to read keys. Members declared after the macro are private unless a new access
 * label follows, and a Type containing a comma would be split into two macro arguments.
 */
#pragma once

#include <QString>

// Equality used by the compare-then-emit setters of the row classes.
template <typename T> struct Compare
{
    // Needs an operator== for T; a column type without one, or one that needs another idea of
    // equality, takes a specialisation of Compare. For QString this is an exact, case-sensitive
    // comparison, so changing "pad" to "Pad" counts as a change and emits the signal.
    static bool isEqual(const T &a, const T &b) { return a == b; }
};

// Declares one column of a table row: the member m_<Name>, the getter <Name>(), the slot
// set_<Name>() that stores and emits <Name>Changed only when the value differs, and the
// property of that name. Leaves the class in the private section.
#define ZEMRA_ROW_PROPERTY(Type, Name, Init)                                                                 \
    Q_PROPERTY(Type Name READ Name WRITE set_##Name NOTIFY Name##Changed)                                    \
public:                                                                                                      \
    Type Name() const                                                                                        \
    {                                                                                                        \
        return m_##Name;                                                                                     \
    }                                                                                                        \
    const Type &Name##Ref() const                                                                            \
    {                                                                                                        \
        return m_##Name;                                                                                     \
    }                                                                                                        \
public Q_SLOTS:                                                                                              \
    void set_##Name(const Type &value)                                                                       \
    {                                                                                                        \
        if (Compare<Type>::isEqual(m_##Name, value))                                                         \
            return;                                                                                          \
        m_##Name = value;                                                                                    \
        emit Name##Changed(value);                                                                           \
    }                                                                                                        \
Q_SIGNALS:                                                                                                   \
    void Name##Changed(const Type &value);                                                                   \
                                                                                                             \
private:                                                                                                     \
    Type m_##Name = Init;

/*
 * Holds the state of a table row and the text test used for searching. The setters for checked,
 * selected and alternate stay silent when the value is unchanged, so a model can rewrite the flags
 * of a whole list and only the rows that differ notify their bindings.
 */
#include "models/quicklistitembase.h"

QuickListItemBase::QuickListItemBase(QObject *parent) : QObject(parent) {}

QuickListItemBase::~QuickListItemBase() = default;

bool QuickListItemBase::match(const QString &key)
{
    Q_UNUSED(key)
    return true;
}

void QuickListItemBase::setIsChecked(bool isChecked)
{
    if (mIsChecked == isChecked)
        return;
    mIsChecked = isChecked;
    emit isCheckedChanged(isChecked);
}

void QuickListItemBase::setIsSelected(bool isSelected)
{
    if (mIsSelected == isSelected)
        return;
    mIsSelected = isSelected;
    emit isSelectedChanged(isSelected);
}

void QuickListItemBase::setIsVisible(bool isVisible)
{
    mIsVisible = isVisible;
    emit isVisibleChanged(isVisible);
}

void QuickListItemBase::setIsAlternate(bool isAlternate)
{
    if (mIsAlternate == isAlternate)
        return;
    mIsAlternate = isAlternate;
    emit isAlternateChanged(isAlternate);
}

bool zemraRowTextsMatch(const QString &key, std::initializer_list<const QString *> texts)
{
    if (key.isEmpty())
        return true;
    // One hit is enough: the key "gnd" matches the text "AGND". The pointers are dereferenced
    // unchecked, so none may be null.
    for (const QString *text : texts) {
        if (text->contains(key, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

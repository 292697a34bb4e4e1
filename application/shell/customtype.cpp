/*
 * Stores both values; each setter emits its signal even when the value is unchanged.
 */
#include "shell/customtype.h"

CustomType::CustomType(QObject *parent) : QObject(parent) {}

// QObject cannot be copied, so its base starts afresh.
CustomType::CustomType(const CustomType &other)
    : QObject(nullptr), myText(other.myText), myIndentation(other.myIndentation)
{}

void CustomType::setText(const QString &text)
{
    myText = text;
    emit textChanged();
}

void CustomType::setIndentation(int indentation)
{
    myIndentation = indentation;
    emit indentationChanged();
}

/*
 * Recolours DefaultStyle for a dark look through its setters; the press colour, not set here,
 * keeps the base value.
 */
#include "style/vsdarkstyle.h"

VSDarkStyle::VSDarkStyle(QObject *parent) : DefaultStyle(parent)
{
    setBackgroundColor(QColor("#323234"));
    setBorderColor(QColor("#595E63"));
    setTextColor(Qt::white);
    setMainColor(QColor("#393E43"));
    setTabAreaColor(QColor("#1E1E1C"));
    setWidgetColor(QColor("#1E1E1C"));
    setActiveTextColor(QColor("#0179C2"));
    setHoverColor(QColor("#525254"));
}

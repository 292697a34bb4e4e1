/*
 * A fixed 16 by 16 button whose look comes from the current style and its own status().
 */
#include "dockwidgetheaderbutton.h"

#include "style/abstractstyle.h"

DockWidgetHeaderButton::DockWidgetHeaderButton(QQuickItem *parent) : AbstractButton(parent)
{
    setSize(QSizeF(16, 16));
}

void DockWidgetHeaderButton::paint(QPainter *painter)
{
    AbstractStyle::style()->paintWidgetButton(painter, this, status());
}

/*
 * Hands all drawing to the current style and registers the item with the style system on
 * construction.
 */
#include "dockwidgetbackground.h"

#include "style/abstractstyle.h"

DockWidgetBackground::DockWidgetBackground(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    AbstractStyle::registerThemableItem(this);
}

void DockWidgetBackground::paint(QPainter *painter)
{
    AbstractStyle::style()->paintDockWidgetBackground(painter, this);
}

/*
 * Draws a tab bar's scroll arrow by passing the button and its mouse status to the current style.
 */
#include "docktabbararrorbutton.h"

#include "style/abstractstyle.h"

DockTabBarArrorButton::DockTabBarArrorButton(QQuickItem *parent) : AbstractButton(parent) {}

void DockTabBarArrorButton::paint(QPainter *painter)
{
    AbstractStyle::style()->paintDockTabBarArrowButton(painter, this, status());
}

/*
 * Keeps a Normal, Hovered or Pressed status from hover and left-button events and asks for a
 * repaint when it changes. paint() draws nothing, so the look is left to subclasses.
 */
#include "abstractmouseresponsiveitem.h"

#include "style/abstractstyle.h"

#include <QMouseEvent>

AbstractMouseResponsiveItem::AbstractMouseResponsiveItem(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAcceptHoverEvents(true);
    setAcceptedMouseButtons(Qt::LeftButton);
    AbstractStyle::registerThemableItem(this);
}

void AbstractMouseResponsiveItem::paint(QPainter *) {}

void AbstractMouseResponsiveItem::setStatus(Dock::ButtonStatus status)
{
    if (m_status == status)
        return;
    m_status = status;
    update();
}

void AbstractMouseResponsiveItem::hoverEnterEvent(QHoverEvent *event)
{
    if (m_status == Dock::Normal)
        setStatus(Dock::Hovered);
    event->accept();
}

void AbstractMouseResponsiveItem::hoverLeaveEvent(QHoverEvent *event)
{
    if (m_status == Dock::Hovered)
        setStatus(Dock::Normal);
    event->accept();
}

void AbstractMouseResponsiveItem::mousePressEvent(QMouseEvent *event)
{
    setStatus(Dock::Pressed);
    event->accept();
}

void AbstractMouseResponsiveItem::mouseReleaseEvent(QMouseEvent *event)
{
    // The release position decides, so an item still under the pointer shows as hovered at once,
    // without waiting for another hover event.
    setStatus(contains(event->localPos()) ? Dock::Hovered : Dock::Normal);
    event->accept();
}

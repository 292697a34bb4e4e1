/*
 * Turns hover and left-button events into a status that repaints the item on change. Pressed
 * outranks hover, because entering and leaving act only on Normal and Hovered.
 */
#include "abstractbutton.h"

#include "style/abstractstyle.h"

#include <QMouseEvent>

AbstractButton::AbstractButton(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setSize(QSizeF(16, 16));
    setAcceptHoverEvents(true);
    setAcceptedMouseButtons(Qt::LeftButton);
    AbstractStyle::registerThemableItem(this);
}

void AbstractButton::setIcon(Dock::Icon icon)
{
    if (m_icon == icon)
        return;
    m_icon = icon;
    update();
}

void AbstractButton::setStatus(Dock::ButtonStatus status)
{
    if (m_status == status)
        return;
    m_status = status;
    update();
}

void AbstractButton::hoverEnterEvent(QHoverEvent *event)
{
    if (m_status == Dock::Normal)
        setStatus(Dock::Hovered);
    event->accept();
}

void AbstractButton::hoverLeaveEvent(QHoverEvent *event)
{
    if (m_status == Dock::Hovered)
        setStatus(Dock::Normal);
    event->accept();
}

void AbstractButton::mousePressEvent(QMouseEvent *event)
{
    setStatus(Dock::Pressed);
    event->accept();
}

void AbstractButton::mouseReleaseEvent(QMouseEvent *event)
{
    setStatus(Dock::Normal);
    event->accept();
    // By now the status is back to Normal, so that is what a slot of clicked() sees. A release
    // dragged outside the item emits nothing.
    if (contains(event->localPos()))
        emit clicked();
}

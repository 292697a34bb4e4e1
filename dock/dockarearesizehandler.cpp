/*
 * Implements a splitter that follows the mouse along one axis but leaves the decision to its
 * listener. A press records the starting point, each move proposes a new position through moving
 * and is carried out if the listener agrees, and the release announces moved.
 */
#include "dockarearesizehandler.h"

#include "style/abstractstyle.h"

#include <QCursor>
#include <QMouseEvent>

DockAreaResizeHandler::DockAreaResizeHandler(Qt::Orientation orientation, QQuickItem *parent)
    : QQuickPaintedItem(parent), m_orientation(orientation)
{
    // Just the thickness is set here; the length is left to the owner. A horizontal bar moves up
    // and down, hence the vertical split cursor.
    const qreal rh = AbstractStyle::style()->resizeHandleSize();
    if (orientation == Qt::Horizontal) {
        setCursor(Qt::SplitVCursor);
        setHeight(rh);
    } else {
        setCursor(Qt::SplitHCursor);
        setWidth(rh);
    }
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptHoverEvents(true);
    AbstractStyle::registerThemableItem(this);
}

qreal DockAreaResizeHandler::along(const QPointF &p) const
{
    return m_orientation == Qt::Horizontal ? p.y() : p.x();
}

qreal DockAreaResizeHandler::pos() const
{
    return m_orientation == Qt::Horizontal ? y() : x();
}

void DockAreaResizeHandler::setPos(qreal pos)
{
    if (m_orientation == Qt::Horizontal)
        setY(pos);
    else
        setX(pos);
}

void DockAreaResizeHandler::paint(QPainter *painter)
{
    AbstractStyle::style()->paintResizeHandler(painter, this, m_hovered ? Dock::Hovered : Dock::Normal);
}

void DockAreaResizeHandler::hoverEnterEvent(QHoverEvent *event)
{
    m_hovered = true;
    update();
    event->accept();
}

void DockAreaResizeHandler::hoverLeaveEvent(QHoverEvent *event)
{
    m_hovered = false;
    update();
    event->accept();
}

void DockAreaResizeHandler::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    // Window coordinates are used because the handle moves under the pointer, which would shift
    // item-local positions during the drag.
    m_pressPos = along(event->windowPos());
    m_handlePosAtPress = pos();
    grabMouse();
}

void DockAreaResizeHandler::mouseMoveEvent(QMouseEvent *event)
{
    // Measured from the press, so rounding or refused steps do not add up: handle at 150, pressed
    // at 200, pointer now at 230 gives 180.
    const qreal newPos = m_handlePosAtPress + (along(event->windowPos()) - m_pressPos);
    // Starts false, so without a connected listener the handle stays put.
    bool ok = false;
    emit moving(newPos, &ok);
    if (ok)
        setPos(newPos);
}

void DockAreaResizeHandler::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    // Sent on release even if the handle did not move.
    emit moved();
    ungrabMouse();
}

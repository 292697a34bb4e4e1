/*
 * Turns mouse events on the title bar into one drag: moveStarted, then any number of moving
 * reports, then moveEnded. A press records the starting pointer and position, and later moves add
 * the pointer's travel to that start. A click without movement emits none of these signals.
 */
#include "dockwidgetmovehandler.h"

#include "dockwidget.h"
#include "dockwindow.h"

#include <QCursor>
#include <QMouseEvent>

DockWidgetMoveHandler::DockWidgetMoveHandler(QQuickItem *parent) : QQuickItem(parent)
{
    setAcceptedMouseButtons(Qt::LeftButton);
    setCursor(Qt::ArrowCursor);
}

void DockWidgetMoveHandler::setDockWidget(DockWidget *dockWidget)
{
    if (m_dockWidget == dockWidget)
        return;
    m_dockWidget = dockWidget;
    emit dockWidgetChanged(dockWidget);
}

bool DockWidgetMoveHandler::detachedWidget() const
{
    // The window is checked too, since callers dereference it when this returns true.
    return m_dockWidget && m_dockWidget->isDetached() && m_dockWidget->dockWindow();
}

void DockWidgetMoveHandler::mousePressEvent(QMouseEvent *event)
{
    if (!isEnabled() || !m_dockWidget) {
        event->ignore();
        return;
    }
    m_started = false;
    m_pressed = true;
    // Screen coordinates throughout: the widget may change windows while it is dragged.
    m_pointerAtPress = event->screenPos();
    m_positionAtPress =
        detachedWidget() ? QPointF(m_dockWidget->dockWindow()->position()) : m_dockWidget->position();
    event->accept();
}

void DockWidgetMoveHandler::mouseMoveEvent(QMouseEvent *event)
{
    if (!isEnabled() || !m_pressed || !m_dockWidget) {
        event->ignore();
        return;
    }
    event->accept();
    // The first move only announces the drag, so listeners can detach or reparent the widget
    // before any position arrives.
    if (!m_started) {
        m_started = true;
        emit moveStarted();
        return;
    }
    // Measured from the press, not the previous event, so errors do not add up: a start at (100,
    // 50) and travel of (30, -10) give (130, 40).
    const QPointF travel = event->screenPos() - m_pointerAtPress;
    const QPointF windowPos = m_positionAtPress + travel;
    QPointF cursorPos;
    if (detachedWidget())
        cursorPos = QPointF(m_dockWidget->dockWindow()->position()) + event->localPos();
    else
        cursorPos = m_dockWidget->position() + event->localPos();
    emit moving(windowPos, cursorPos);
}

void DockWidgetMoveHandler::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pressed) {
        event->ignore();
        return;
    }
    event->accept();
    // Copied and cleared before ungrabMouse(), which calls mouseUngrabEvent(); with the flags
    // already false, that handler emits nothing and moveEnded is sent once.
    const bool started = m_started;
    m_started = false;
    m_pressed = false;
    ungrabMouse();
    if (started)
        emit moveEnded();
}

void DockWidgetMoveHandler::mouseUngrabEvent()
{
    // A grab taken away mid-drag (a window hidden, a popup) still ends the drag, so the
    // container never stays in its drag state.
    if (m_pressed && m_started) {
        m_pressed = false;
        m_started = false;
        emit moveEnded();
    }
    m_pressed = false;
}

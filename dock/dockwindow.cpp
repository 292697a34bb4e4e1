/*
 * Reparents the hosted item into the window's content and keeps it at the origin, filling the
 * window as it resizes.
 */
#include "dockwindow.h"

#include <QQuickItem>
#include <QResizeEvent>

DockWindow::DockWindow(QQuickItem *item, QWindow *parent) : QQuickWindow(parent)
{
    setFlags(flags() | Qt::FramelessWindowHint | Qt::Tool);
    if (item) {
        m_item = item;
        item->setParentItem(contentItem());
        item->setPosition(QPointF(0, 0));
    }
}

void DockWindow::setDockWidget(QQuickItem *item)
{
    m_item = item;
    if (!item)
        return;
    item->setParentItem(contentItem());
    item->setPosition(QPointF(0, 0));
    item->setSize(QSizeF(size()));
}

void DockWindow::resizeEvent(QResizeEvent *event)
{
    QQuickWindow::resizeEvent(event);
    // The item may have been moved to another parent meanwhile; its size is then no longer this
    // window's to set.
    if (m_item && m_item->parentItem() == contentItem())
        m_item->setSize(QSizeF(event->size()));
}

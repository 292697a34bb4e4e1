/*
 * Moves one child item between this item and a separate window. componentComplete picks the child,
 * popOut hands it to the window, and popIn takes it back and fits it to this item's current size.
 * A call that asks for the state already in force returns early, so statusChanged marks real
 * changes only.
 */
#include "dockdockableitem.h"

#include "dockwindow.h"

#include <QDebug>

DockDockableItem::DockDockableItem(QQuickItem *parent) : QQuickItem(parent) {}

DockDockableItem::~DockDockableItem()
{
    // The item leaves the window's scene before the window is deleted.
    if (m_item && m_poppedOut)
        m_item->setParentItem(nullptr);
    delete m_window;
}

void DockDockableItem::componentComplete()
{
    const QList<QQuickItem *> items = childItems();
    // With two or more children no item is chosen, and popOut then does nothing.
    if (children().count() > 1 || items.count() > 1)
        qWarning() << "DockableItem does not support children more than one";
    else if (!items.isEmpty())
        m_item = items.first();
    QQuickItem::componentComplete();
    // The size may have been given before the child was there.
    if (m_item) {
        m_item->setPosition(QPointF(0, 0));
        m_item->setSize(size());
    }
}

void DockDockableItem::geometryChanged(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    for (QQuickItem *child : childItems()) {
        child->setPosition(QPointF(0, 0));
        child->setSize(newGeometry.size());
    }
    QQuickItem::geometryChanged(newGeometry, oldGeometry);
}

void DockDockableItem::popOut()
{
    // Nothing to pop out without an item.
    if (m_poppedOut || !m_item)
        return;
    // Made on the first pop-out and reused later; the size is set only here, at least 1 by 1.
    if (!m_window) {
        m_window = new DockWindow();
        m_window->resize(qMax(1, int(width())), qMax(1, int(height())));
    }
    m_window->setDockWidget(m_item);
    m_window->show();
    m_poppedOut = true;
    emit statusChanged(PoppedOut);
}

void DockDockableItem::popIn()
{
    if (!m_poppedOut)
        return;
    if (m_item) {
        m_item->setParentItem(this);
        m_item->setPosition(QPointF(0, 0));
        m_item->setSize(size());
    }
    if (m_window)
        m_window->close();
    m_poppedOut = false;
    emit statusChanged(PoppedIn);
}

void DockDockableItem::setStatus(Status status)
{
    if (status == PoppedOut)
        popOut();
    else
        popIn();
}

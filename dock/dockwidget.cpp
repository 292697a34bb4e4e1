/*
 * Implements a pane that can be docked, float over its container or live in a window of its own.
 * setArea moves the item between the container and that window, and componentComplete builds the
 * header whose drags become position changes and the beginMove, moving and moved signals.
 * layoutChildren fits the title bar and content into the padded frame after a change of size or
 * parts. Presses near the border start a resize. The panel and container hold pointers to the
 * pane, so the destructor takes it out of both.
 */
#include "dockwidget.h"

#include "dockarea.h"
#include "dockcontainer.h"
#include "dockwidgetheader.h"
#include "dockwidgetmovehandler.h"
#include "dockwindow.h"
#include "flatfill.h"
#include "style/abstractstyle.h"

#include <QCursor>
#include <QDebug>
#include <QMouseEvent>
#include <QQuickWindow>

namespace {
// Width of the band along each side that counts as its edge for resizing.
const qreal kResizeBorder = 10;
}

DockWidget::DockWidget(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setClip(true);
    // Without hover events the cursor could not change shape over the border.
    setAcceptHoverEvents(true);
    setAcceptedMouseButtons(Qt::LeftButton);
    // The frame and the widget colour cover every pixel.
    setOpaquePainting(true);
    AbstractStyle::registerThemableItem(this);
}

DockWidget::~DockWidget()
{
    // A widget may be destroyed while docked (the main window releases panes it took out):
    // its panel and container must not keep a pointer to it.
    if (m_panel)
        m_panel->removeDockWidget(this);
    if (m_container)
        m_container->forgetDockWidget(this);
    if (m_window) {
        // The window's content item is our parent item while detached; let go of it first.
        setParentItem(nullptr);
        // Deferred, so a window that is still delivering an event is not destroyed under it.
        m_window->deleteLater();
    }
}

void DockWidget::paint(QPainter *painter)
{
    AbstractStyle::style()->paintDockWidget(painter, this);
}

QSGNode *DockWidget::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data)
{
    // With a built-in style the pane is drawn as flat fills and paint is not used; a null style
    // means the painter path below.
    if (const DefaultStyle *style = DockFlatFill::builtInStyle())
        return DockFlatFill::updateNode(this, oldNode, DockFlatFill::widgetFills(style, this));
    return QQuickPaintedItem::updatePaintNode(DockFlatFill::painterNode(oldNode), data);
}

void DockWidget::setDockContainer(DockContainer *container)
{
    m_container = container;
    // A detached pane stays in its window; setArea puts it into the container when it comes back.
    if (container && !m_detached)
        setParentItem(container);
}

void DockWidget::componentComplete()
{
    // A title bar set before completion takes the place of the built-in header. Otherwise the
    // header is made here and given the values that the setters have stored so far.
    if (!m_titleBar) {
        auto *header = new DockWidgetHeader(this, this);
        m_header = header;
        m_titleBar = header;
        header->setTitle(m_title);
        header->setCloseButtonVisible(m_closable);
        header->setPinButtonVisible(m_detachable);
        header->setVisible(m_showHeader);
        header->setEnableMove(m_movable);
        connect(header->moveHandler(), &DockWidgetMoveHandler::moveStarted, this,
                &DockWidget::header_moveStarted);
        connect(header->moveHandler(), &DockWidgetMoveHandler::moving, this, &DockWidget::header_moving);
        connect(header->moveHandler(), &DockWidgetMoveHandler::moveEnded, this,
                &DockWidget::header_moveEnded);
    }
    // The component is not complete yet, so geometryChanged returns before its layout and
    // remembered size; the children are laid out once, below.
    setSize(QSizeF(200, 200));
    QQuickPaintedItem::componentComplete();
    layoutChildren();
}

void DockWidget::geometryChanged(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChanged(newGeometry, oldGeometry);
    // Panes of a split panel may sit at fractional positions.
    DockFlatFill::itemMoved(this, newGeometry, oldGeometry);
    if (!isComponentComplete())
        return;
    // Only sizes taken while floating are kept, so restoreSize does not bring back a size imposed
    // by a panel.
    if (m_area == Dock::Float && newGeometry.size() != oldGeometry.size())
        m_rememberedSize = newGeometry.size();
    layoutChildren();
}

void DockWidget::layoutChildren()
{
    const qreal pad = AbstractStyle::style()->widgetPadding(this);
    // The padding comes off both sides, never below zero. A 200 by 200 pane with padding 2 and a
    // header of 30 gets a 196 by 196 frame, and its content sits at (2, 32) with a size of 196 by
    // 166.
    const QRectF frame(pad, pad, qMax<qreal>(0, width() - 2 * pad), qMax<qreal>(0, height() - 2 * pad));
    qreal headerHeight = 0;
    if (m_titleBar) {
        m_titleBar->setPosition(frame.topLeft());
        m_titleBar->setWidth(frame.width());
        // A hidden header gives its height to the content.
        if (m_showHeader)
            headerHeight = m_titleBar->height();
    }
    if (m_contentItem) {
        m_contentItem->setPosition(QPointF(frame.left(), frame.top() + headerHeight));
        m_contentItem->setSize(QSizeF(frame.width(), qMax<qreal>(0, frame.height() - headerHeight)));
    }
}

void DockWidget::setArea(Dock::Area area)
{
    if (m_area == area)
        return;
    if (area == Dock::Detached) {
        // Read before the pane leaves its panel and changes parent, since both can alter the
        // mapping. Without a window there is no global position, and the item's own is used.
        const QPointF globalTopLeft = window() ? mapToGlobal(QPointF(0, 0)) : position();
        // A detached widget lives in its own window: it gives up its place (tab, share) in its panel.
        if (m_panel)
            m_panel->removeDockWidget(this);
        // The window is made on the first detach and only hidden on return, so later detaches
        // reuse it.
        if (!m_window)
            m_window = new DockWindow();
        m_window->resize(qMax(1, int(width())), qMax(1, int(height())));
        m_window->setDockWidget(this);
        m_window->setPosition(globalTopLeft.toPoint());
        m_window->setTitle(m_title);
        m_window->show();
        // Tells setDockContainer to leave the pane in its window.
        m_detached = true;
    } else if (m_area == Dock::Detached) {
        const QPoint windowPos = m_window ? m_window->position() : QPoint();
        m_detached = false;
        if (m_container) {
            setParentItem(m_container);
            // The pane reappears in the container where its window stood on the screen.
            setPosition(m_container->mapFromGlobal(QPointF(windowPos)));
        }
        setVisible(true);
        if (m_window)
            m_window->hide();
    }
    // Stored after the moves above, so geometryChanged still sees the old area while they run. A
    // change between two areas other than Detached does nothing here but record and announce it;
    // placing the pane is left to others.
    m_area = area;
    emit areaChanged(area);
    update();
}

void DockWidget::setClosable(bool closable)
{
    if (m_closable == closable)
        return;
    m_closable = closable;
    // The header is null before completion, when componentComplete passes the value on, and once a
    // custom title bar has replaced it.
    if (m_header)
        m_header->setCloseButtonVisible(closable);
    emit closableChanged(closable);
}

void DockWidget::setResizable(bool resizable)
{
    if (m_resizable == resizable)
        return;
    m_resizable = resizable;
    emit resizableChanged(resizable);
}

void DockWidget::setMovable(bool movable)
{
    if (m_movable == movable)
        return;
    m_movable = movable;
    if (m_header)
        m_header->setEnableMove(movable);
    emit movableChanged(movable);
}

void DockWidget::setShowHeader(bool showHeader)
{
    if (m_showHeader == showHeader)
        return;
    m_showHeader = showHeader;
    if (m_header)
        m_header->setVisible(showHeader);
    // Before completion there is nothing to lay out yet; componentComplete does it at the end.
    if (isComponentComplete())
        layoutChildren();
    emit showHeaderChanged(showHeader);
}

void DockWidget::setDetachable(bool detachable)
{
    if (m_detachable == detachable)
        return;
    m_detachable = detachable;
    if (m_header)
        m_header->setPinButtonVisible(detachable);
    emit detachableChanged(detachable);
}

void DockWidget::setContentItem(QQuickItem *contentItem)
{
    if (m_contentItem == contentItem)
        return;
    // Null is accepted and leaves the pane without content.
    m_contentItem = contentItem;
    if (contentItem)
        contentItem->setParentItem(this);
    if (isComponentComplete())
        layoutChildren();
    emit contentItemChanged(contentItem);
}

void DockWidget::setTitleBar(QQuickItem *titleBar)
{
    if (m_titleBar == titleBar)
        return;
    if (m_header) {
        // The built-in header goes; the setters below check the pointer from now on.
        DockWidgetHeader *header = m_header;
        m_header = nullptr;
        header->setParentItem(nullptr);
        // Deferred, as the header may be in the middle of handling an event.
        header->deleteLater();
    }
    m_titleBar = titleBar;
    if (titleBar) {
        // Keeps the bar above the content, whichever was added first.
        titleBar->setZ(1000);
        titleBar->setParentItem(this);
    }
    if (isComponentComplete())
        layoutChildren();
    emit titleBarChanged(titleBar);
}

void DockWidget::setTitle(const QString &title)
{
    if (m_title == title)
        return;
    m_title = title;
    if (m_header)
        m_header->setTitle(title);
    // The window outlives a detach, so its title is kept in step even while it is hidden.
    if (m_window)
        m_window->setTitle(title);
    emit titleChanged(title);
}

void DockWidget::setAllowedAreas(Dock::Areas allowedAreas)
{
    if (m_allowedAreas == allowedAreas)
        return;
    m_allowedAreas = allowedAreas;
    emit allowedAreasChanged(allowedAreas);
}

void DockWidget::setIsActive(bool isActive)
{
    if (m_isActive == isActive)
        return;
    m_isActive = isActive;
    update();
    emit isActiveChanged(isActive);
}

void DockWidget::setCloseEvent(const QJSValue &closeEvent)
{
    m_closeEvent = closeEvent;
    emit closeEventChanged(closeEvent);
}

void DockWidget::setVisibility(DockWidgetVisibility visibility)
{
    if (m_visibility == visibility)
        return;
    m_visibility = visibility;
    emit visibilityChanged();
}

void DockWidget::setDockArea(DockArea *panel)
{
    m_panel = panel;
    // The style is asked for the padding again now that the panel has changed.
    if (isComponentComplete())
        layoutChildren();
}

void DockWidget::detach()
{
    setArea(Dock::Detached);
}

void DockWidget::beginDetach()
{
    setArea(Dock::Detached);
}

void DockWidget::open()
{
    emit opened();
}

void DockWidget::close()
{
    // A close handler has the last word: the pane closes only if it returns the boolean true. An
    // error, no return value or a number such as 1 keeps it open. Without a handler closed is
    // emitted at once; nothing is hidden or destroyed here, which is up to the receivers.
    if (m_closeEvent.isCallable()) {
        const QJSValue result = m_closeEvent.call();
        if (result.isError()) {
            qDebug() << "DockWidget closeEvent failed:" << result.property(QStringLiteral("name")).toString()
                     << result.toString();
            return;
        }
        if (result.isBool() && result.toBool())
            emit closed();
        return;
    }
    emit closed();
}

void DockWidget::restoreSize()
{
    setSize(m_rememberedSize);
}

void DockWidget::header_moveStarted()
{
    emit beginMove();
}

void DockWidget::header_moving(const QPointF &windowPos, const QPointF &cursorPos)
{
    // Inside the container the item itself is moved and the cursor position is passed on as it
    // came.
    if (m_area != Dock::Detached) {
        setPosition(windowPos);
        emit moving(cursorPos);
        return;
    }
    if (m_window)
        m_window->setPosition(windowPos.toPoint());
    // For a detached pane the cursor position is global, so it is mapped into the container where
    // there is one.
    emit moving(m_container ? m_container->mapFromGlobal(cursorPos) : cursorPos);
}

void DockWidget::header_moveEnded()
{
    emit moved();
}

// Two neighbouring sides together mean a corner. In a 200 by 200 pane (5, 5) gives top and left,
// (195, 100) gives right, and (100, 100) gives none.
Qt::Edges DockWidget::edgesAt(const QPointF &pos) const
{
    Qt::Edges edges;
    if (pos.x() < kResizeBorder)
        edges |= Qt::LeftEdge;
    if (pos.x() >= width() - kResizeBorder)
        edges |= Qt::RightEdge;
    if (pos.y() < kResizeBorder)
        edges |= Qt::TopEdge;
    if (pos.y() >= height() - kResizeBorder)
        edges |= Qt::BottomEdge;
    return edges;
}

void DockWidget::hoverMoveEvent(QHoverEvent *event)
{
    Qt::CursorShape shape = Qt::ArrowCursor;
    if (m_area == Dock::Float || m_area == Dock::Detached) {
        const Qt::Edges e = edgesAt(event->posF());
        // Corners are compared exactly and first, because the single-side tests further down would
        // match them too.
        if (e == (Qt::TopEdge | Qt::LeftEdge) || e == (Qt::BottomEdge | Qt::RightEdge))
            shape = Qt::SizeFDiagCursor;
        else if (e == (Qt::TopEdge | Qt::RightEdge) || e == (Qt::BottomEdge | Qt::LeftEdge))
            shape = Qt::SizeBDiagCursor;
        else if (e & (Qt::LeftEdge | Qt::RightEdge))
            shape = Qt::SizeHorCursor;
        else if (e & (Qt::TopEdge | Qt::BottomEdge))
            shape = Qt::SizeVerCursor;
    }
    setCursor(shape);
    QQuickPaintedItem::hoverMoveEvent(event);
}

void DockWidget::hoverLeaveEvent(QHoverEvent *event)
{
    setCursor(Qt::ArrowCursor);
    QQuickPaintedItem::hoverLeaveEvent(event);
}

void DockWidget::mousePressEvent(QMouseEvent *event)
{
    m_resizeEdges = edgesAt(event->localPos());
    // Away from the border the press is ignored, so it can go on to the item beneath. An empty
    // value also tells mouseMoveEvent that no resize is under way.
    if (!m_resizeEdges) {
        event->ignore();
        return;
    }
    m_geometryAtPress = QRectF(position(), size());
    // Window coordinates, because the pane's own shift as its left or top side moves.
    m_pointerAtPress = event->windowPos();
    if (m_area == Dock::Detached && m_window) {
        // The window system resizes the window itself, so the edges are cleared and later mouse
        // moves change nothing here.
        m_window->startSystemResize(m_resizeEdges);
        m_resizeEdges = {};
        event->ignore();
        return;
    }
    event->accept();
}

void DockWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_resizeEdges)
        return;
    const QPointF travel = event->windowPos() - m_pointerAtPress;
    // Worked out from the geometry at the press rather than the last move, so steps do not add up
    // errors. A left side at 50 with the right at 250, dragged by 20, gives a left of 70 and a
    // width of 180.
    QRectF g = m_geometryAtPress;
    if (m_resizeEdges & Qt::LeftEdge)
        g.setLeft(m_geometryAtPress.left() + travel.x());
    if (m_resizeEdges & Qt::RightEdge)
        g.setRight(m_geometryAtPress.right() + travel.x());
    if (m_resizeEdges & Qt::TopEdge)
        g.setTop(m_geometryAtPress.top() + travel.y());
    if (m_resizeEdges & Qt::BottomEdge)
        g.setBottom(m_geometryAtPress.bottom() + travel.y());
    setPosition(g.topLeft());
    setSize(g.size());
}

void DockWidget::mouseReleaseEvent(QMouseEvent *event)
{
    // Ends the resize; moves after this are ignored until the next press on a border.
    m_resizeEdges = {};
    event->accept();
}

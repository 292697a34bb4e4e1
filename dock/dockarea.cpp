/*
 * Lays out the dock widgets of one panel side by side, as tabs or as a stack, and handles resizing
 * by mouse. Adding, removing, resizing and completion lead to relayout(), which works out the
 * usable rectangle first, because tab bar and widgets are placed from it. m_itemSizes runs
 * parallel to m_dockWidgets and holds the widgets' shares of the length, summing to 1. Before
 * componentComplete() widgets are collected but not laid out. Dragging the panel's edge changes
 * only m_panelSize and signals it.
 */
#include "dockarea.h"

#include "dockarearesizehandler.h"
#include "docktabbar.h"
#include "dockwidget.h"
#include "flatfill.h"
#include "style/abstractstyle.h"

#include <QCursor>
#include <QMouseEvent>
#include <QtMath>

DockArea::DockArea(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setClip(true);
    setAcceptHoverEvents(true);
    setAcceptedMouseButtons(Qt::LeftButton);
    setFlag(ItemHasContents, false);
    AbstractStyle::registerThemableItem(this);
}

// Widgets may outlive the panel, so they must not keep a pointer to it. The pointer is cleared
// only where it still names this panel, since a widget may already belong to another.
DockArea::~DockArea()
{
    for (DockWidget *widget : qAsConst(m_dockWidgets)) {
        disconnect(widget, nullptr, this, nullptr);
        if (widget->dockArea() == this)
            widget->setDockArea(nullptr);
    }
}

void DockArea::paint(QPainter *painter)
{
    AbstractStyle::style()->paintDockArea(painter, this);
}

// With the built-in style the fills become scene graph nodes directly; otherwise the base class
// draws through paint(). The base class treats the node it gets as one of its own, so the old node
// passes through painterNode() first.
QSGNode *DockArea::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data)
{
    if (const DefaultStyle *style = DockFlatFill::builtInStyle())
        return DockFlatFill::updateNode(this, oldNode, DockFlatFill::areaFills(style, this));
    return QQuickPaintedItem::updatePaintNode(DockFlatFill::painterNode(oldNode), data);
}

void DockArea::updateContentsFlag()
{
    // Only a tabbed panel with widgets paints its tab area; other panels need no texture.
    const bool paints = m_displayType == Dock::TabbedView && !m_dockWidgets.isEmpty();
    if (flags().testFlag(ItemHasContents) != paints)
        setFlag(ItemHasContents, paints);
    if (paints)
        update();
}

// For panels built in C++: the QML engine calls componentComplete() itself on items it creates,
// and m_completed keeps this from completing a panel twice.
void DockArea::complete()
{
    if (!m_completed)
        componentComplete();
}

void DockArea::componentComplete()
{
    QQuickPaintedItem::componentComplete();
    m_completed = true;
    if (!m_tabBarItem) {
        auto *bar = new DockTabBar(this);
        bar->setVisible(false);
        bar->setZ(10000);
        // placeTabBar() sets the position of the bar's top left corner, so the rotation for a side
        // edge must turn about that corner.
        bar->setTransformOrigin(QQuickItem::TopLeft);
        bar->setHeight(AbstractStyle::style()->tabBarSize());
        m_tabBar = bar;
        m_tabBarItem = bar;
        connect(bar, &DockTabBar::tabClicked, this, &DockArea::tabBar_tabClicked);
        connect(bar, &DockTabBar::closeButtonClicked, this, &DockArea::tabBar_closeButtonClicked);
        // Widgets added before completion get their tabs now.
        for (DockWidget *widget : qAsConst(m_dockWidgets))
            bar->addTab(widget);
        bar->setCurrentIndex(m_currentIndex);
        applyTabBarEdge();
    }
    m_tabBarItem->setVisible(m_displayType == Dock::TabbedView);
    if (!m_dockWidgets.isEmpty()) {
        relayout();
        placeTabBar();
    }
}

void DockArea::applyTabBarEdge()
{
    if (!m_tabBarItem)
        return;
    qreal rotation = 0;
    if (m_tabPosition == Qt::LeftEdge)
        rotation = -90;
    else if (m_tabPosition == Qt::RightEdge)
        rotation = 90;
    m_tabBarItem->setRotation(rotation);
    if (m_tabBar)
        m_tabBar->setEdge(m_tabPosition);
}

// Starts one pixel in from each side, then takes off the resize band and the tab bar. A top panel
// 200 high with a band of 5 starts with 1 to 199 and keeps 1 to 194; a top tab bar of 20 then
// leaves 21 to 194.
void DockArea::computeUsableArea()
{
    const qreal rh = AbstractStyle::style()->resizeHandleSize();
    QRectF u(1, 1, width() - 2, height() - 2);
    if (m_enableResizing) {
        switch (m_area) {
        case Dock::Bottom:
            u.setTop(rh + 1);
            break;
        case Dock::Top:
            u.setBottom(u.bottom() - rh);
            break;
        case Dock::Left:
            u.setRight(u.right() - rh);
            break;
        case Dock::Right:
            u.setLeft(rh + 1);
            break;
        default:
            break;
        }
    }
    m_tabBarPos = QPointF(u.x() - 1, u.y() - 1);
    m_tabBarLength = u.width();
    if (m_tabBarItem && m_displayType == Dock::TabbedView) {
        const qreal tb = m_tabBarItem->height();
        switch (m_tabPosition) {
        case Qt::TopEdge:
            u.setTop(u.top() + tb);
            break;
        case Qt::LeftEdge:
            // Turned by -90 degrees about its top left corner, the bar runs upwards and its
            // thickness extends to the right, so it starts at the bottom and takes the height as
            // its length. The right edge mirrors this, running downwards from the top.
            m_tabBarPos = u.bottomLeft();
            m_tabBarLength = u.height() + 1;
            u.setLeft(u.left() + tb);
            break;
        case Qt::RightEdge:
            m_tabBarPos = QPointF(width(), 0);
            m_tabBarLength = u.height();
            u.setRight(u.right() - tb);
            break;
        case Qt::BottomEdge:
            m_tabBarPos = QPointF(0, height() - tb);
            m_tabBarLength = u.width();
            u.setBottom(u.bottom() - tb);
            break;
        }
    }
    m_usable = u;
}

void DockArea::placeTabBar()
{
    if (!m_tabBarItem)
        return;
    m_tabBarItem->setPosition(m_tabBarPos);
    m_tabBarItem->setWidth(m_tabBarLength);
}

void DockArea::relayout()
{
    computeUsableArea();
    if (m_tabBarItem && m_displayType == Dock::TabbedView)
        placeTabBar();
    layoutHandles();
    layoutWidgets();
}

void DockArea::layoutHandles()
{
    for (int i = 0; i < m_handles.count(); ++i) {
        DockAreaResizeHandler *handle = m_handles.at(i);
        if (m_displayType != Dock::SplitView) {
            handle->setVisible(false);
            continue;
        }
        handle->setIndex(i);
        if (splitVertically()) {
            handle->setX(0);
            handle->setWidth(width());
        } else {
            handle->setY(0);
            handle->setHeight(height());
        }
        // Back in split view after a tabbed or stacked spell: the splitters show again.
        handle->setVisible(true);
    }
}

// Widgets are placed in the coordinates of the panel's parent, so the panel's position is added;
// splitters are its children, so it is taken off again. With y 0, a height of 410, splitters of 10
// and shares of 0.25 and 0.75, 400 is left to share: the first widget gets 100, the splitter sits
// at 100, and the second widget starts at 110 with 300.
void DockArea::layoutWidgets()
{
    const int count = m_dockWidgets.count();
    if (count == 0)
        return;
    switch (m_displayType) {
    case Dock::SplitView: {
        if (m_area == Dock::Center)
            return;
        const qreal rh = AbstractStyle::style()->resizeHandleSize();
        const bool vertical = splitVertically();
        const qreal length = (vertical ? height() : width()) - (count - 1) * rh;
        qreal p = std::trunc(vertical ? y() : x());
        for (int i = 0; i < count; ++i) {
            DockWidget *widget = m_dockWidgets.at(i);
            const qreal len = m_itemSizes.value(i) * length;
            if (vertical) {
                widget->setPosition(QPointF(x() + m_usable.x(), p));
                widget->setSize(QSizeF(m_usable.width(), len));
            } else {
                widget->setPosition(QPointF(p, y() + m_usable.y()));
                widget->setSize(QSizeF(len, m_usable.height()));
            }
            p = std::trunc(p + len + rh);
            if (i < count - 1 && i < m_handles.count())
                m_handles.at(i)->setPos(p - (vertical ? y() : x()) - rh);
            widget->setVisible(true);
            widget->setVisibility(DockWidget::Openned);
        }
        break;
    }
    case Dock::TabbedView:
    case Dock::StackedView:
        for (int i = 0; i < count; ++i) {
            DockWidget *widget = m_dockWidgets.at(i);
            widget->setPosition(position() + m_usable.topLeft());
            widget->setSize(m_usable.size());
            widget->setVisible(i == m_currentIndex);
            widget->setVisibility(i == m_currentIndex ? DockWidget::Openned : DockWidget::Hidden);
        }
        break;
    case Dock::Hidden:
        break;
    }
}

// Brings the shares to one per widget, summing to 1. A zero share marks a new widget and gets 1 /
// count before the scaling, so the old ones keep their proportions: a second widget beside a share
// of 1 gives 1 and 0.5, scaled to 2/3 and 1/3. With no widgets the list ends up empty and nothing
// is divided.
void DockArea::normaliseShares()
{
    const int count = m_dockWidgets.count();
    while (m_itemSizes.count() < count)
        m_itemSizes.append(0);
    while (m_itemSizes.count() > count)
        m_itemSizes.removeLast();
    qreal sum = 0;
    for (qreal &share : m_itemSizes) {
        if (qFuzzyIsNull(share))
            share = 1.0 / count;
        sum += share;
    }
    if (sum > 0) {
        for (qreal &share : m_itemSizes)
            share /= sum;
    }
}

void DockArea::geometryChanged(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChanged(newGeometry, oldGeometry);
    if (m_dockWidgets.isEmpty() || !m_completed)
        return;
    relayout();
    placeTabBar();
}

void DockArea::updatePolish()
{
    if (m_dockWidgets.isEmpty() || !m_completed)
        return;
    relayout();
    placeTabBar();
}

// Null and repeated widgets are ignored. The new widget becomes the current one, and in a side
// panel each widget after the first brings one splitter, to stand between it and its neighbour.
void DockArea::addDockWidget(DockWidget *widget)
{
    if (!widget || m_dockWidgets.contains(widget))
        return;
    widget->setArea(m_area);
    widget->setDockArea(this);
    m_dockWidgets.append(widget);
    normaliseShares();
    if (m_tabBar)
        m_tabBar->addTab(widget);
    if (m_dockWidgets.count() >= 2 &&
        (m_area == Dock::Top || m_area == Dock::Bottom || m_area == Dock::Left || m_area == Dock::Right)) {
        auto *handle = new DockAreaResizeHandler(splitVertically() ? Qt::Horizontal : Qt::Vertical, this);
        if (splitVertically()) {
            handle->setX(0);
            handle->setWidth(width());
        } else {
            handle->setY(0);
            handle->setHeight(height());
        }
        handle->setIndex(m_handles.count());
        connect(handle, &DockAreaResizeHandler::moving, this, &DockArea::handler_moving);
        connect(handle, &DockAreaResizeHandler::moved, this, &DockArea::handler_moved);
        m_handles.append(handle);
    }
    setCurrentIndex(m_dockWidgets.count() - 1);
    if (m_completed)
        relayout();
    connect(widget, &DockWidget::closed, this, &DockArea::dockWidget_closed, Qt::UniqueConnection);
    setIsOpen(!m_dockWidgets.isEmpty());
    updateContentsFlag();
    emit dockWidgetsChanged(m_dockWidgets);
}

void DockArea::removeDockWidget(DockWidget *widget)
{
    const int r = m_dockWidgets.indexOf(widget);
    if (r < 0)
        return;
    m_dockWidgets.removeAt(r);
    m_itemSizes.removeAt(r);
    widget->setDockArea(nullptr);
    disconnect(widget, &DockWidget::closed, this, &DockArea::dockWidget_closed);
    if (m_tabBar)
        m_tabBar->removeTab(r);
    setCurrentIndex(m_currentIndex);
    setIsOpen(!m_dockWidgets.isEmpty());
    if (!m_handles.isEmpty()) {
        // Which splitter goes makes no difference, as relayout() gives the rest their index and
        // position anew. Deletion waits for the event loop, so a splitter still handling an event
        // is not destroyed under it.
        DockAreaResizeHandler *handle = m_handles.takeLast();
        handle->setParentItem(nullptr);
        handle->deleteLater();
    }
    normaliseShares();
    if (m_completed)
        relayout();
    if (!m_dockWidgets.isEmpty()) {
        // Resetting to -1 makes setCurrentIndex() act even if the number stays the same, as
        // another widget now stands there. Removing index 1 of three makes the former third widget
        // current; removing the last one falls back to the widget before it.
        m_currentIndex = -1;
        setCurrentIndex(r);
    } else {
        m_currentIndex = -1;
        if (m_tabBar)
            m_tabBar->setCurrentIndex(-1);
    }
    updateContentsFlag();
    emit dockWidgetsChanged(m_dockWidgets);
}

// Clamps the index into the list, so one past the end picks the last widget. In split view only
// the active mark moves and visibility is left alone.
void DockArea::setCurrentIndex(int index)
{
    const int count = m_dockWidgets.count();
    // An empty panel has no widget to make current.
    if (count == 0)
        return;
    index = qBound(0, index, count - 1);
    if (index == m_currentIndex)
        return;
    if (m_currentIndex >= 0 && m_currentIndex < count)
        m_dockWidgets.at(m_currentIndex)->setIsActive(false);
    m_currentIndex = index;
    m_dockWidgets.at(index)->setIsActive(true);
    if (m_displayType == Dock::TabbedView || m_displayType == Dock::StackedView) {
        for (int i = 0; i < count; ++i)
            m_dockWidgets.at(i)->setVisible(i == index);
        if (m_tabBar)
            m_tabBar->setCurrentIndex(index);
    }
    emit currentIndexChanged(index);
}

void DockArea::setIsOpen(bool isOpen)
{
    if (m_openFlag == isOpen)
        return;
    m_openFlag = isOpen;
    emit isOpenChanged(isOpen);
}

void DockArea::setPanelSize(qreal panelSize)
{
    // A drag past a bound keeps asking for sizes the bounds turn into the one already held:
    // those change nothing and lay the container out for nothing.
    const qreal bounded = qBound(m_minimumSize, panelSize, qMax(m_minimumSize, m_maximumSize));
    if (qFuzzyCompare(m_panelSize, bounded))
        return;
    m_panelSize = bounded;
    emit panelSizeChanged(panelSize);
}

void DockArea::setArea(Dock::Area area)
{
    if (m_area == area)
        return;
    m_area = area;
    emit areaChanged(area);
}

void DockArea::setEnableResizing(bool enableResizing)
{
    if (m_enableResizing == enableResizing)
        return;
    m_enableResizing = enableResizing;
    emit enableResizingChanged(enableResizing);
}

void DockArea::setDisplayType(Dock::DockWidgetDisplayType displayType)
{
    if (m_displayType == displayType)
        return;
    if (m_tabBarItem)
        m_tabBarItem->setVisible(displayType == Dock::TabbedView);
    m_displayType = displayType;
    updateContentsFlag();
    emit displayTypeChanged(displayType);
}

void DockArea::setMinimumSize(qreal minimumSize)
{
    if (qFuzzyCompare(m_minimumSize, minimumSize))
        return;
    // Stored before setPanelSize() is called, which reads it as its lower bound.
    m_minimumSize = minimumSize;
    emit minimumSizeChanged(minimumSize);
    if (m_panelSize < minimumSize)
        setPanelSize(minimumSize);
}

void DockArea::setMaximumSize(qreal maximumSize)
{
    if (qFuzzyCompare(m_maximumSize, maximumSize))
        return;
    m_maximumSize = maximumSize;
    emit maximumSizeChanged(maximumSize);
    if (m_panelSize > maximumSize)
        setPanelSize(maximumSize);
}

void DockArea::setTabPosition(Qt::Edge tabPosition)
{
    if (m_tabPosition == tabPosition)
        return;
    m_tabPosition = tabPosition;
    if (m_completed) {
        applyTabBarEdge();
        if (!m_dockWidgets.isEmpty()) {
            relayout();
            placeTabBar();
        }
        update();
    }
    emit tabPositionChanged(tabPosition);
}

// An item that is not a DockTabBar leaves m_tabBar null: it is placed and sized but gets no tabs.
// polish() defers the layout to updatePolish().
void DockArea::setTabBar(QQuickItem *tabBar)
{
    if (m_tabBarItem == tabBar)
        return;
    if (tabBar)
        tabBar->setParentItem(this);
    m_tabBarItem = tabBar;
    m_tabBar = qobject_cast<DockTabBar *>(tabBar);
    polish();
    emit tabBarChanged(tabBar);
}

// Relies on sender(), so it works only as a slot. In split view a closed widget keeps its place in
// the list.
void DockArea::dockWidget_closed()
{
    if (m_displayType != Dock::TabbedView && m_displayType != Dock::StackedView)
        return;
    if (auto *widget = qobject_cast<DockWidget *>(sender()))
        removeDockWidget(widget);
}

void DockArea::tabBar_tabClicked(int index)
{
    if (m_displayType == Dock::TabbedView || m_displayType == Dock::StackedView)
        setCurrentIndex(index);
}

// The widget is not removed here: that follows in dockWidget_closed() when it emits closed. An
// index outside the list gives null and is ignored.
void DockArea::tabBar_closeButtonClicked(int index)
{
    if (DockWidget *widget = m_dockWidgets.value(index))
        widget->close();
}

// Resizes only the two widgets beside the splitter during a drag; the shares follow in
// handler_moved(). The space on either side runs to the next splitter or the panel's end. With a
// height of 410 and a single splitter of 10 moved to 150, that is 150 and 250. If either would be
// 30 or less, nothing moves and *ok stays as the caller set it.
void DockArea::handler_moving(double pos, bool *ok)
{
    auto *handle = qobject_cast<DockAreaResizeHandler *>(sender());
    const int k = m_handles.indexOf(handle);
    if (k < 0 || k + 1 >= m_dockWidgets.count())
        return;
    const qreal rh = AbstractStyle::style()->resizeHandleSize();
    const bool vertical = splitVertically();
    const qreal before = k == 0 ? pos : pos - m_handles.at(k - 1)->pos() - rh;
    const qreal after = k == m_handles.count() - 1 ? (vertical ? height() : width()) - pos - rh
                                                   : m_handles.at(k + 1)->pos() - pos - rh;
    if (before <= 30 || after <= 30)
        return;
    DockWidget *next = m_dockWidgets.at(k + 1);
    DockWidget *current = m_dockWidgets.at(k);
    if (vertical) {
        next->setY(y() + rh + pos);
        next->setHeight(after);
        current->setHeight(before);
    } else {
        next->setX(x() + rh + pos);
        next->setWidth(after);
        current->setWidth(before);
    }
    *ok = true;
}

// Turns the dragged sizes into shares so that later layouts keep them: 150 and 250 give 0.375 and
// 0.625. The sum leaves out the splitters, as layoutWidgets() does.
void DockArea::handler_moved()
{
    const bool vertical = splitVertically();
    qreal sum = 0;
    for (DockWidget *widget : qAsConst(m_dockWidgets))
        sum += vertical ? widget->height() : widget->width();
    if (sum <= 0)
        return;
    for (int i = 0; i < m_dockWidgets.count(); ++i) {
        DockWidget *widget = m_dockWidgets.at(i);
        m_itemSizes[i] = (vertical ? widget->height() : widget->width()) / sum;
    }
    layoutWidgets();
}

// The band lies on the side where computeUsableArea() leaves room for it: with a height of 200 and
// a band of 5, a top panel answers to y above 195. Centre and floating panels have none.
bool DockArea::inBand(const QPointF &pos) const
{
    if (!m_enableResizing)
        return false;
    const qreal rh = AbstractStyle::style()->resizeHandleSize();
    switch (m_area) {
    case Dock::Top:
        return pos.y() > height() - rh;
    case Dock::Bottom:
        return pos.y() < rh;
    case Dock::Left:
        return pos.x() > width() - rh;
    case Dock::Right:
        return pos.x() < rh;
    default:
        return false;
    }
}

void DockArea::hoverMoveEvent(QHoverEvent *event)
{
    // During a drag the pointer can leave the band, so the cursor is not changed until the button
    // is released.
    if (!m_pressed) {
        Qt::CursorShape shape = Qt::ArrowCursor;
        if (inBand(event->posF()))
            shape = (m_area == Dock::Top || m_area == Dock::Bottom) ? Qt::SizeVerCursor : Qt::SizeHorCursor;
        setCursor(shape);
    }
    QQuickPaintedItem::hoverMoveEvent(event);
}

void DockArea::hoverLeaveEvent(QHoverEvent *event)
{
    if (!m_pressed)
        setCursor(Qt::ArrowCursor);
    QQuickPaintedItem::hoverLeaveEvent(event);
}

void DockArea::mousePressEvent(QMouseEvent *event)
{
    if (!inBand(event->localPos())) {
        event->ignore();
        return;
    }
    const bool acrossY = m_area == Dock::Top || m_area == Dock::Bottom;
    // Window coordinates are used because the panel's own can shift as its size changes, as when
    // the top edge of a bottom panel moves.
    m_pressPos = acrossY ? event->windowPos().y() : event->windowPos().x();
    m_sizeAtPress = m_panelSize;
    m_pressed = true;
    event->accept();
}

// The size is worked out from the press, not the last move, so steps cut off by the bounds add no
// drift. Bottom and right panels grow as the pointer moves up or left, hence the minus: a right
// panel of 200 pressed at 600 and moved to 570 asks for 230.
void DockArea::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressed)
        return;
    const qreal travelY = event->windowPos().y() - m_pressPos;
    const qreal travelX = event->windowPos().x() - m_pressPos;
    switch (m_area) {
    case Dock::Top:
        setPanelSize(m_sizeAtPress + travelY);
        break;
    case Dock::Bottom:
        setPanelSize(m_sizeAtPress - travelY);
        break;
    case Dock::Left:
        setPanelSize(m_sizeAtPress + travelX);
        break;
    case Dock::Right:
        setPanelSize(m_sizeAtPress - travelX);
        break;
    default:
        break;
    }
}

void DockArea::mouseReleaseEvent(QMouseEvent *event)
{
    m_pressed = false;
    event->accept();
}

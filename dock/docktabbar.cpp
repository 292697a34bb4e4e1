#include "docktabbar.h"

#include "docktabbararrorbutton.h"
#include "docktabbutton.h"
#include "dockwidget.h"
#include "flatfill.h"
#include "style/abstractstyle.h"

#include <QFontMetricsF>

DockTabBar::DockTabBar(QQuickItem *parent)
    : QQuickPaintedItem(parent), m_previous(new DockTabBarArrorButton(this)),
      m_next(new DockTabBarArrorButton(this))
{
    setClip(true);
    m_previous->setIcon(Dock::LeftArrowIcon);
    m_next->setIcon(Dock::RightArrowIcon);
    for (DockTabBarArrorButton *arrow : {m_previous, m_next}) {
        arrow->setZ(1000);
        arrow->setY(0);
        arrow->setWidth(20);
        arrow->setVisible(false);
    }
    connect(m_previous, &AbstractButton::clicked, this, &DockTabBar::scrollPrevious);
    connect(m_next, &AbstractButton::clicked, this, &DockTabBar::scrollNext);
    AbstractStyle::registerThemableItem(this);
}

void DockTabBar::paint(QPainter *painter)
{
    AbstractStyle::style()->paintTabBar(painter, this);
}

QSGNode *DockTabBar::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data)
{
    // The built-in styles paint no tab bar background.
    if (DockFlatFill::builtInStyle())
        return DockFlatFill::updateNode(this, oldNode, {});
    return QQuickPaintedItem::updatePaintNode(DockFlatFill::painterNode(oldNode), data);
}

void DockTabBar::setEdge(Qt::Edge edge)
{
    m_edge = edge;
    layoutTabs();
    update();
}

qreal DockTabBar::arrowWidths() const
{
    return m_previous->width() + m_next->width();
}

int DockTabBar::addTab(DockWidget *widget)
{
    auto *tab = new DockTabButton(this, this);
    tab->setTitle(widget->title());
    tab->setFitSize(QFontMetricsF(AbstractStyle::style()->font()).horizontalAdvance(widget->title()) + 15);
    tab->setY(0);
    tab->setShowCloseButton(widget->closable());
    m_totalTabWidth += tab->fitSize();
    connect(tab, &DockTabButton::clicked, this, &DockTabBar::tab_clicked);
    connect(tab, &DockTabButton::closeButtonClicked, this, &DockTabBar::tab_closeButtonClicked);
    connect(widget, &DockWidget::titleChanged, tab, &DockTabButton::setTitle);
    m_tabs.append(tab);
    layoutTabs();
    return m_tabs.count() - 1;
}

void DockTabBar::removeTab(int index)
{
    if (index < 0 || index >= m_tabs.count())
        return;
    DockTabButton *tab = m_tabs.takeAt(index);
    tab->setParentItem(nullptr);
    tab->disconnect(this);
    tab->deleteLater();
    m_totalTabWidth -= tab->fitSize();
    if (index >= m_tabs.count())
        setCurrentIndex(m_tabs.isEmpty() ? -1 : qBound(0, m_currentIndex, m_tabs.count() - 1));
    layoutTabs();
}

void DockTabBar::setCurrentIndex(int index)
{
    for (int i = 0; i < m_tabs.count(); ++i)
        m_tabs.at(i)->setChecked(i == index);
    if (m_currentIndex == index)
        return;
    m_currentIndex = index;
    emit currentIndexChanged(index);
}

void DockTabBar::scrollPrevious()
{
    m_scrollOffset = qMin<qreal>(0, m_scrollOffset + 10);
    polish();
}

void DockTabBar::scrollNext()
{
    m_scrollOffset = qMax(width() - arrowWidths() - m_totalTabWidth, m_scrollOffset - 10);
    polish();
}

void DockTabBar::layoutTabs()
{
    qreal start = m_scrollOffset + (m_edge == Qt::LeftEdge ? width() : 0);
    for (DockTabButton *tab : qAsConst(m_tabs)) {
        const qreal w = tab->fitSize();
        if (m_edge == Qt::LeftEdge) {
            start -= w;
            tab->setPosition(QPointF(start, 0));
        } else {
            tab->setPosition(QPointF(start, 0));
            start += w;
        }
        tab->setSize(QSizeF(w, height()));
    }
    if (m_totalTabWidth < width() - arrowWidths()) {
        m_previous->setVisible(false);
        m_next->setVisible(false);
    } else {
        m_next->setX(width() - m_next->width());
        m_previous->setX(m_next->x() - m_previous->width());
        m_previous->setHeight(height() - 1);
        m_next->setHeight(height() - 1);
        m_previous->setVisible(true);
        m_next->setVisible(true);
    }
}

void DockTabBar::geometryChanged(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    m_totalTabWidth = 0;
    for (DockTabButton *tab : qAsConst(m_tabs))
        m_totalTabWidth += tab->fitSize();
    const qreal free = newGeometry.width() - arrowWidths();
    if (m_totalTabWidth + m_scrollOffset < free)
        m_scrollOffset = free - m_totalTabWidth;
    if (m_totalTabWidth < free)
        m_scrollOffset = 0;
    // Never scroll past the first tab.
    m_scrollOffset = qMin<qreal>(0, m_scrollOffset);
    QQuickPaintedItem::geometryChanged(newGeometry, oldGeometry);
    layoutTabs();
}

void DockTabBar::updatePolish()
{
    layoutTabs();
}

void DockTabBar::tab_clicked()
{
    const int index = m_tabs.indexOf(static_cast<DockTabButton *>(sender()));
    if (index >= 0)
        emit tabClicked(index);
}

void DockTabBar::tab_closeButtonClicked()
{
    const int index = m_tabs.indexOf(static_cast<DockTabButton *>(sender()));
    if (index >= 0)
        emit closeButtonClicked(index);
}

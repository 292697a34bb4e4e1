#include "docktabbar.h"

#include "docktabbararrorbutton.h"
#include "docktabbutton.h"
#include "dockwidget.h"
#include "flatfill.h"
#include "style/abstractstyle.h"

#include <QFontMetricsF>

namespace {

// How far a tab may reach past an end of the strip (rounding) and still count as in view.
constexpr qreal kEdgeSlack = 0.001;

} // namespace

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

// The tab shows the title whole: its width follows the title's.
void DockTabBar::setTabTitle(DockTabButton *tab, const QString &title)
{
    tab->setTitle(title);
    tab->setFitSize(QFontMetricsF(AbstractStyle::style()->font()).horizontalAdvance(title) + 15);
    m_totalTabWidth = tabStart(m_tabs.count());
}

qreal DockTabBar::arrowWidths() const
{
    return m_previous->width() + m_next->width();
}

int DockTabBar::addTab(DockWidget *widget)
{
    auto *tab = new DockTabButton(this, this);
    tab->setY(0);
    tab->setShowCloseButton(widget->closable());
    setTabTitle(tab, widget->title());
    connect(tab, &DockTabButton::clicked, this, &DockTabBar::tab_clicked);
    connect(tab, &DockTabButton::closeButtonClicked, this, &DockTabBar::tab_closeButtonClicked);
    // A widget titled after it was added (as the panes made at run time are) widens its tab.
    connect(widget, &DockWidget::titleChanged, tab, [this, tab](const QString &title) {
        if (m_tabs.contains(tab)) {
            setTabTitle(tab, title);
            scrollIntoView(m_currentIndex);
        }
    });
    m_tabs.append(tab);
    m_totalTabWidth = tabStart(m_tabs.count());
    scrollIntoView(m_currentIndex);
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
    m_totalTabWidth = tabStart(m_tabs.count());
    if (index >= m_tabs.count())
        setCurrentIndex(m_tabs.isEmpty() ? -1 : qBound(0, m_currentIndex, m_tabs.count() - 1));
    scrollIntoView(m_currentIndex);
}

void DockTabBar::setCurrentIndex(int index)
{
    for (int i = 0; i < m_tabs.count(); ++i)
        m_tabs.at(i)->setChecked(i == index);
    // The chosen tab comes wholly into view, also when it was current already.
    scrollIntoView(index);
    if (m_currentIndex == index)
        return;
    m_currentIndex = index;
    emit currentIndexChanged(index);
}

bool DockTabBar::overflows() const
{
    return m_totalTabWidth >= width() - arrowWidths();
}

qreal DockTabBar::tabStart(int index) const
{
    qreal start = 0;
    for (int i = 0; i < index && i < m_tabs.count(); ++i)
        start += m_tabs.at(i)->fitSize();
    return start;
}

// The offset kept between the last tab's end at the arrows and the first tab's start.
void DockTabBar::setScrollOffset(qreal offset)
{
    if (!overflows()) {
        m_scrollOffset = 0;
    } else {
        const qreal free = width() - arrowWidths();
        m_scrollOffset = qBound(qMin<qreal>(0, free - m_totalTabWidth), offset, 0.0);
    }
    layoutTabs();
}

void DockTabBar::scrollIntoView(int index)
{
    if (index < 0 || index >= m_tabs.count()) {
        setScrollOffset(m_scrollOffset);
        return;
    }
    const qreal free = width() - arrowWidths();
    const qreal start = tabStart(index);
    const qreal end = start + m_tabs.at(index)->fitSize();
    qreal offset = m_scrollOffset;
    if (end + offset > free)
        offset = free - end;
    if (start + offset < 0)
        offset = -start;
    setScrollOffset(offset);
}

void DockTabBar::scrollPrevious()
{
    setScrollOffset(m_scrollOffset + 10);
}

void DockTabBar::scrollNext()
{
    setScrollOffset(m_scrollOffset - 10);
}

// Tabs run from the bar's start (its right end for the left edge, where the bar is turned so
// that they read from the top) and the arrows sit at the other end, over the part of the strip
// that is scrolled out of view.
void DockTabBar::layoutTabs()
{
    const bool backwards = m_edge == Qt::LeftEdge;
    // The strip shows between the bar's ends, less the arrows when they show.
    const qreal low = backwards && overflows() ? arrowWidths() : 0;
    const qreal high = width() - (!backwards && overflows() ? arrowWidths() : 0);
    qreal start = m_scrollOffset;
    for (DockTabButton *tab : qAsConst(m_tabs)) {
        const qreal w = tab->fitSize();
        const qreal x = backwards ? width() - start - w : start;
        tab->setPosition(QPointF(x, 0));
        tab->setSize(QSizeF(w, height()));
        tab->setWhollyInView(x >= low - kEdgeSlack && x + w <= high + kEdgeSlack);
        start += w;
    }
    if (!overflows()) {
        m_previous->setVisible(false);
        m_next->setVisible(false);
        return;
    }
    if (backwards) {
        m_next->setX(0);
        m_previous->setX(m_next->width());
    } else {
        m_next->setX(width() - m_next->width());
        m_previous->setX(m_next->x() - m_previous->width());
    }
    m_previous->setIcon(backwards ? Dock::RightArrowIcon : Dock::LeftArrowIcon);
    m_next->setIcon(backwards ? Dock::LeftArrowIcon : Dock::RightArrowIcon);
    m_previous->setHeight(height() - 1);
    m_next->setHeight(height() - 1);
    m_previous->setVisible(true);
    m_next->setVisible(true);
}

void DockTabBar::geometryChanged(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChanged(newGeometry, oldGeometry);
    m_totalTabWidth = tabStart(m_tabs.count());
    // A narrower or wider bar keeps the current tab in view and the strip within its ends.
    scrollIntoView(m_currentIndex);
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

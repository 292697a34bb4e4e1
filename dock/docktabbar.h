/*
 * Declares a tab strip that lays its tabs end to end and scrolls them when they do not fit.
 * Adding, removing or retitling a tab and resizing the bar update the total width, then bring the
 * current tab into view through scrollIntoView, setScrollOffset and layoutTabs. Clicks are only
 * reported by signal; the receiver decides on the current tab.
 */
#ifndef DOCKTABBAR_H
#define DOCKTABBAR_H

#include <QQuickPaintedItem>

class DockTabButton;
class DockTabBarArrorButton;
class DockWidget;

// The tab strip of a tabbed panel: one tab per widget, scroll arrows when they do not fit.
class DockTabBar : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY currentIndexChanged)

public:
    explicit DockTabBar(QQuickItem *parent = nullptr);

    int currentIndex() const { return m_currentIndex; }
    Qt::Edge edge() const { return m_edge; }
    void setEdge(Qt::Edge edge);
    qreal scrollOffset() const { return m_scrollOffset; }
    qreal totalTabWidth() const { return m_totalTabWidth; }
    int count() const { return m_tabs.count(); }
    // Null for an index out of range.
    DockTabButton *tab(int index) const { return m_tabs.value(index); }
    DockTabBarArrorButton *previousButton() const { return m_previous; }
    DockTabBarArrorButton *nextButton() const { return m_next; }

    void paint(QPainter *painter) override;

public slots:
    int addTab(DockWidget *widget);
    void removeTab(int index);
    void setCurrentIndex(int index);
    void scrollPrevious();
    void scrollNext();

signals:
    void currentIndexChanged(int currentIndex);
    void tabClicked(int index);
    void closeButtonClicked(int index);

protected:
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data) override;
    void geometryChanged(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void updatePolish() override;

private:
    qreal arrowWidths() const;
    void setTabTitle(DockTabButton *tab, const QString &title);
    // Room for both arrows is always taken off: with arrows of 20 each, a 300 wide bar overflows
    // from 260 on.
    bool overflows() const;
    qreal tabStart(int index) const;
    void setScrollOffset(qreal offset);
    void scrollIntoView(int index);
    void layoutTabs();
    void tab_clicked();
    void tab_closeButtonClicked();

    Qt::Edge m_edge = Qt::TopEdge;
    int m_currentIndex = -1;
    // Zero or negative. With 260 free and tabs of 500 it runs from -240 to 0.
    qreal m_scrollOffset = 0;
    qreal m_totalTabWidth = 0;
    QList<DockTabButton *> m_tabs;
    DockTabBarArrorButton *m_previous;
    DockTabBarArrorButton *m_next;
};

#endif // DOCKTABBAR_H

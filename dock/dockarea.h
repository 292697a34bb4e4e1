/*
 * Declares the item that holds the widgets docked on one side of a container and shares its own
 * rectangle among them. Widgets come and go through addDockWidget and removeDockWidget, and
 * whether the panel counts as open follows from that list. Splitter drags come in through the
 * handler slots and tab bar actions through the tabBar slots. Changes of size or openness go out
 * as signals, which DockContainer answers by laying out its panels again.
 */
#ifndef DOCKAREA_H
#define DOCKAREA_H

#include "dock.h"
#include "docktabbar.h"

#include <QPointer>
#include <QQuickPaintedItem>

class DockAreaResizeHandler;
class DockWidget;

// One panel of a container (Top, Bottom, Left, Right or Center). It lays its widgets out side by
// side with splitters, or one at a time under a tab bar or without one. The widgets are children
// of the container; the panel places them over its own rectangle.
class DockArea : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(bool isOpen READ isOpen WRITE setIsOpen NOTIFY isOpenChanged)
    Q_PROPERTY(qreal panelSize READ panelSize WRITE setPanelSize NOTIFY panelSizeChanged)
    Q_PROPERTY(Dock::Area area READ area WRITE setArea NOTIFY areaChanged)
    Q_PROPERTY(bool enableResizing READ enableResizing WRITE setEnableResizing NOTIFY enableResizingChanged)
    Q_PROPERTY(Dock::DockWidgetDisplayType displayType READ displayType WRITE setDisplayType NOTIFY
                   displayTypeChanged)
    Q_PROPERTY(qreal minimumSize READ minimumSize WRITE setMinimumSize NOTIFY minimumSizeChanged)
    Q_PROPERTY(qreal maximumSize READ maximumSize WRITE setMaximumSize NOTIFY maximumSizeChanged)
    Q_PROPERTY(QList<DockWidget *> dockWidgets READ dockWidgets NOTIFY dockWidgetsChanged)
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY currentIndexChanged)
    Q_PROPERTY(Qt::Edge tabPosition READ tabPosition WRITE setTabPosition NOTIFY tabPositionChanged)
    Q_PROPERTY(QQuickItem *tabBar READ tabBar WRITE setTabBar NOTIFY tabBarChanged)

public:
    explicit DockArea(QQuickItem *parent = nullptr);
    ~DockArea() override;

    // Derived from the list, not from a stored flag: with no widgets the panel is closed, with one
    // or more it is open.
    bool isOpen() const { return !m_dockWidgets.isEmpty(); }
    qreal panelSize() const { return m_panelSize; }
    Dock::Area area() const { return m_area; }
    bool enableResizing() const { return m_enableResizing; }
    Dock::DockWidgetDisplayType displayType() const { return m_displayType; }
    qreal minimumSize() const { return m_minimumSize; }
    qreal maximumSize() const { return m_maximumSize; }
    // Returns an implicitly shared copy, so a caller can walk the result while widgets are added
    // to or removed from the panel.
    QList<DockWidget *> dockWidgets() const { return m_dockWidgets; }
    QList<DockWidget *> widgets() const { return m_dockWidgets; }
    int currentIndex() const { return m_currentIndex; }
    Qt::Edge tabPosition() const { return m_tabPosition; }
    // The tab bar as a plain item, for QML; dockTabBar() gives the one held as a DockTabBar. Both
    // sit in QPointers, so either getter returns null once its object has been destroyed.
    QQuickItem *tabBar() const { return m_tabBarItem; }
    DockTabBar *dockTabBar() const { return m_tabBar; }
    QList<DockAreaResizeHandler *> handles() const { return m_handles; }
    QList<qreal> itemSizes() const { return m_itemSizes; }
    QRectF usableArea() const { return m_usable; }
    bool completed() const { return m_completed; }
    // Completes a panel that was made from C++ (QML completes its own).
    void complete();

    // DockContainer calls this for widgets that are placed, shown again or dropped, and for a drop
    // it first checks that the widget is not already in this panel.
    void addDockWidget(DockWidget *widget);
    void removeDockWidget(DockWidget *widget);
    void paint(QPainter *painter) override;

public slots:
    void setIsOpen(bool isOpen);
    void setPanelSize(qreal panelSize);
    void setArea(Dock::Area area);
    void setEnableResizing(bool enableResizing);
    void setDisplayType(Dock::DockWidgetDisplayType displayType);
    void setMinimumSize(qreal minimumSize);
    void setMaximumSize(qreal maximumSize);
    void setCurrentIndex(int index);
    void setTabPosition(Qt::Edge tabPosition);
    void setTabBar(QQuickItem *tabBar);

signals:
    void isOpenChanged(bool isOpen);
    // DockContainer connects this signal and isOpenChanged to reorderDockAreas, so an emission
    // here can move the neighbouring panels as well.
    void panelSizeChanged(qreal panelSize);
    void areaChanged(Dock::Area area);
    void enableResizingChanged(bool enableResizing);
    void displayTypeChanged(Dock::DockWidgetDisplayType displayType);
    void minimumSizeChanged(qreal minimumSize);
    void maximumSizeChanged(qreal maximumSize);
    void dockWidgetsChanged(QList<DockWidget *> dockWidgets);
    void currentIndexChanged(int currentIndex);
    void tabPositionChanged(Qt::Edge tabPosition);
    void tabBarChanged(QQuickItem *tabBar);

protected:
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data) override;
    void componentComplete() override;
    void geometryChanged(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    // Qt calls this before the next frame once polish() has been requested, so several requests
    // within one frame cost a single pass.
    void updatePolish() override;
    void hoverMoveEvent(QHoverEvent *event) override;
    void hoverLeaveEvent(QHoverEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private slots:
    void dockWidget_closed();
    void tabBar_tabClicked(int index);
    void tabBar_closeButtonClicked(int index);
    // Answers the splitter's moving signal through ok. The splitter reads the flag as soon as its
    // emit returns, so the connection has to be direct; if ok stays false, the splitter does not
    // move.
    void handler_moving(double pos, bool *ok);
    void handler_moved();

private:
    // True for Left and Right alone. Top, Bottom and Center give false, and so does the initial
    // Float.
    bool splitVertically() const { return m_area == Dock::Left || m_area == Dock::Right; }
    bool inBand(const QPointF &pos) const;
    void applyTabBarEdge();
    void computeUsableArea();
    void relayout();
    void placeTabBar();
    void layoutHandles();
    void layoutWidgets();
    void normaliseShares();
    void updateContentsFlag();

    // Thickness across the panel's side: DockContainer takes it as a width for Left and Right and
    // as a height for Top and Bottom. For Center it has no effect on that layout, because the
    // centre gets whatever the four sides leave.
    qreal m_panelSize = 120;
    QList<DockWidget *> m_dockWidgets;
    QList<DockAreaResizeHandler *> m_handles;
    QList<qreal> m_itemSizes;
    // Starts at -1, which is no valid list index, because the list starts empty.
    int m_currentIndex = -1;
    // Separate from isOpen(), which looks at the widget list and does not read this flag.
    bool m_openFlag = false;
    bool m_pressed = false;
    qreal m_pressPos = 0;
    qreal m_sizeAtPress = 0;
    // Float until setArea() gives the panel its side. DockContainer files a panel under this
    // value, so it has to be set before the container can find the panel there.
    Dock::Area m_area = Dock::Float;
    bool m_enableResizing = true;
    QPointer<DockTabBar> m_tabBar;
    QPointer<QQuickItem> m_tabBarItem;
    QRectF m_usable;
    Dock::DockWidgetDisplayType m_displayType = Dock::SplitView;
    QPointF m_tabBarPos;
    qreal m_tabBarLength = 0;
    qreal m_minimumSize = 80;
    qreal m_maximumSize = 400;
    Qt::Edge m_tabPosition = Qt::TopEdge;
    bool m_completed = false;
};

#endif // DOCKAREA_H

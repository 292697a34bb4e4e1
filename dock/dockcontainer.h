/*
 * Declares the item that owns the overall docking layout and connects widgets, panels and the move
 * guide. Widgets arrive as children or through addDockWidget, their area picks the panel, and
 * their signals come back to the private slots for moving, opening, closing and visibility. Layout
 * passes through reorderDockAreas, which depends on the panel map, the corner owners and
 * m_completed; before completion, setters just store their values.
 */
#ifndef DOCKCONTAINER_H
#define DOCKCONTAINER_H

#include "dock.h"

#include <QMap>
#include <QPointer>
#include <QQuickPaintedItem>

class DockArea;
class DockMoveGuide;
class DockWidget;

// The root of a docking layout: five panels on the four sides and in the centre, the corner
// rules between them, and the drag and drop of widgets from panel to panel.
class DockContainer : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(QList<DockWidget *> dockWidgets READ dockWidgets NOTIFY dockWidgetsChanged)
    Q_PROPERTY(Qt::Edge topLeftOwner READ topLeftOwner WRITE setTopLeftOwner NOTIFY topLeftOwnerChanged)
    Q_PROPERTY(Qt::Edge topRightOwner READ topRightOwner WRITE setTopRightOwner NOTIFY topRightOwnerChanged)
    Q_PROPERTY(
        Qt::Edge bottomLeftOwner READ bottomLeftOwner WRITE setBottomLeftOwner NOTIFY bottomLeftOwnerChanged)
    Q_PROPERTY(Qt::Edge bottomRightOwner READ bottomRightOwner WRITE setBottomRightOwner NOTIFY
                   bottomRightOwnerChanged)
    Q_PROPERTY(bool enableStateStoring READ enableStateStoring WRITE setEnableStateStoring NOTIFY
                   enableStateStoringChanged)
    Q_PROPERTY(Dock::DockWidgetDisplayType defaultDisplayType READ defaultDisplayType WRITE
                   setDefaultDisplayType NOTIFY defaultDisplayTypeChanged)

public:
    explicit DockContainer(QQuickItem *parent = nullptr);
    ~DockContainer() override;

    QList<DockWidget *> dockWidgets() const { return m_dockWidgets; }
    Qt::Edge topLeftOwner() const { return m_topLeftOwner; }
    Qt::Edge topRightOwner() const { return m_topRightOwner; }
    Qt::Edge bottomLeftOwner() const { return m_bottomLeftOwner; }
    Qt::Edge bottomRightOwner() const { return m_bottomRightOwner; }
    bool enableStateStoring() const { return m_enableStateStoring; }
    Dock::DockWidgetDisplayType defaultDisplayType() const { return m_defaultDisplayType; }

    // Thickness a side takes in the layout; 0 if the side has no panel or its panel holds no
    // widgets.
    int panelSize(Dock::Area area) const;
    // In the container's own coordinates. For a closed side this is a strip along the edge and not
    // the panel's real, flat rectangle.
    QRectF panelRect(Dock::Area area) const;
    // Returns the area's existing panel if there is one, even when another is passed in, so
    // callers must go on with the returned pointer.
    DockArea *createGroup(Dock::Area area, DockArea *panel = nullptr);
    // Null if the area has no panel, which is the case before completion for undeclared sides and
    // after a panel has been destroyed.
    DockArea *dockArea(Dock::Area area) const { return m_dockAreas.value(area); }
    DockMoveGuide *moveGuide() const { return m_moveGuide; }
    // Called by a widget that is being destroyed: no pointer to it may stay behind.
    void forgetDockWidget(DockWidget *widget);

    void paint(QPainter *painter) override;

public slots:
    void setTopLeftOwner(Qt::Edge edge);
    void setTopRightOwner(Qt::Edge edge);
    void setBottomLeftOwner(Qt::Edge edge);
    void setBottomRightOwner(Qt::Edge edge);
    // Takes effect on restoring when widgets are added, so it should be set before the container
    // completes.
    void setEnableStateStoring(bool enable);
    void setDefaultDisplayType(Dock::DockWidgetDisplayType type);

    void addDockWidget(DockWidget *widget);
    void removeDockWidget(DockWidget *widget);
    // Can be called at any time; it derives all panel rectangles afresh from the current sizes and
    // owners.
    void reorderDockAreas();
    void storeSettings();
    void restoreSettings();

signals:
    void dockWidgetsChanged(QList<DockWidget *> dockWidgets);
    void topLeftOwnerChanged(Qt::Edge topLeftOwner);
    void topRightOwnerChanged(Qt::Edge topRightOwner);
    void bottomLeftOwnerChanged(Qt::Edge bottomLeftOwner);
    void bottomRightOwnerChanged(Qt::Edge bottomRightOwner);
    void enableStateStoringChanged(bool enableStateStoring);
    void defaultDisplayTypeChanged(Dock::DockWidgetDisplayType defaultDisplayType);

protected:
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data) override;
    void geometryChanged(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void componentComplete() override;

private slots:
    void dockWidget_beginMove();
    void dockWidget_moving(QPointF pt);
    void dockWidget_moved();
    void dockWidget_opened();
    void dockWidget_closed();
    void dockWidget_visibleChanged();
    // Receives a plain QObject, since the panel part is already gone when the signal comes.
    void dockArea_destroyed(QObject *object);

private:
    // Checks and stores one corner owner; the return value tells the caller whether to emit its
    // change signal.
    bool setOwner(Qt::Edge &owner, Qt::Edge edge, Qt::Edge allowedA, Qt::Edge allowedB, const char *name);
    void placeIntoPanel(DockWidget *widget);
    void recordPanel(Dock::Area area, DockArea *panel);
    // Lays the panels out again whenever `panel` changes its size or opens or closes.
    void followPanel(DockArea *panel);
    // The area saved for the widget's title, or the widget's own area if none is saved.
    Dock::Area storedArea(DockWidget *widget) const;

    // Widgets that became children before completion; emptied once they have been placed.
    QList<DockWidget *> m_initialWidgets;
    // Raw pointers, open and closed widgets alike. A closed widget stays listed so that it can
    // reopen, and forgetDockWidget takes out one that is being destroyed.
    QList<DockWidget *> m_dockWidgets;
    // At most one panel per area. Entries are removed when a panel is destroyed, so lookups have
    // to allow for null.
    QMap<Dock::Area, DockArea *> m_dockAreas;
    DockMoveGuide *m_moveGuide = nullptr;
    // Set from beginMove to moved and null outside a drag; as a QPointer it also turns null if the
    // widget is deleted midway.
    QPointer<DockWidget> m_movingWidget;
    // The owner of a corner extends into it. With these defaults Left and Right run the full
    // height, and Top and Bottom fit between them.
    Qt::Edge m_topLeftOwner = Qt::LeftEdge;
    Qt::Edge m_topRightOwner = Qt::RightEdge;
    Qt::Edge m_bottomLeftOwner = Qt::LeftEdge;
    Qt::Edge m_bottomRightOwner = Qt::RightEdge;
    Dock::DockWidgetDisplayType m_defaultDisplayType = Dock::SplitView;
    bool m_enableStateStoring = false;
    // Turns true in componentComplete once all five panels exist. Until then children are just
    // collected, and size or owner changes trigger no layout.
    bool m_completed = false;
};

#endif // DOCKCONTAINER_H

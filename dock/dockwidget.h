/*
 * Declares the pane item that ties together a title bar, a content item and one of three hosts: a
 * panel, the container or a separate window. QML sees its state as properties, each pairing a
 * getter that returns a stored member with a setter slot and a change signal. The title bar's
 * buttons are connected to detach() and close(), while its drag handle reads isDetached() and
 * dockWindow() to choose the coordinates of a drag. The flat fills read area() and dockArea() to
 * decide whether the pane gets a frame.
 */
#ifndef DOCKWIDGET_H
#define DOCKWIDGET_H

#include "dock.h"
#include "dockarea.h"
#include "dockcontainer.h"
#include "dockwidgetheader.h"

#include <QJSValue>
#include <QPointer>
#include <QQuickPaintedItem>

class DockWindow;

// One dockable pane: a frame with a title bar and the application's content below it. It sits in
// a panel of its container, floats in the container while dragged, or lives in a window of its own.
class DockWidget : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(Dock::Area area READ area WRITE setArea NOTIFY areaChanged)
    Q_PROPERTY(bool closable READ closable WRITE setClosable NOTIFY closableChanged)
    Q_PROPERTY(bool resizable READ resizable WRITE setResizable NOTIFY resizableChanged)
    Q_PROPERTY(bool movable READ movable WRITE setMovable NOTIFY movableChanged)
    Q_PROPERTY(bool showHeader READ showHeader WRITE setShowHeader NOTIFY showHeaderChanged)
    Q_PROPERTY(bool detachable READ detachable WRITE setDetachable NOTIFY detachableChanged)
    Q_PROPERTY(QQuickItem *contentItem READ contentItem WRITE setContentItem NOTIFY contentItemChanged)
    Q_PROPERTY(QQuickItem *titleBar READ titleBar WRITE setTitleBar NOTIFY titleBarChanged)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(Dock::Areas allowedAreas READ allowedAreas WRITE setAllowedAreas NOTIFY allowedAreasChanged)
    Q_PROPERTY(bool isActive READ isActive WRITE setIsActive NOTIFY isActiveChanged)
    Q_PROPERTY(QJSValue closeEvent READ closeEvent WRITE setCloseEvent NOTIFY closeEventChanged)
    Q_PROPERTY(DockWidgetVisibility visibility READ visibility WRITE setVisibility NOTIFY visibilityChanged)

public:
    // Exclusive states, not bits to combine: 3 is Closed, not Active together with Hidden.
    enum DockWidgetVisibility
    {
        Openned = 0,
        Active = 1,
        Hidden = 2,
        Closed = 3
    };
    Q_ENUM(DockWidgetVisibility)
    enum DockWidgetFlag
    {
        Movable = 0,
        Detachable = 1,
        Resizable = 2
    };
    Q_DECLARE_FLAGS(DockWidgetFlags, DockWidgetFlag)
    Q_FLAG(DockWidgetFlags)

    explicit DockWidget(QQuickItem *parent = nullptr);
    ~DockWidget() override;

    Dock::Area area() const { return m_area; }
    bool closable() const { return m_closable; }
    bool resizable() const { return m_resizable; }
    bool movable() const { return m_movable; }
    bool showHeader() const { return m_showHeader; }
    bool detachable() const { return m_detachable; }
    // Null before an item is set and again once that item is destroyed, because the stored pointer
    // is guarded.
    QQuickItem *contentItem() const { return m_contentItem; }
    QQuickItem *titleBar() const { return m_titleBar; }
    QString title() const { return m_title; }
    Dock::Areas allowedAreas() const { return m_allowedAreas; }
    bool isActive() const { return m_isActive; }
    QJSValue closeEvent() const { return m_closeEvent; }
    DockWidgetVisibility visibility() const { return m_visibility; }

    DockWidgetHeader *header() const { return m_header; }
    // Null until a window exists. The drag handle tests this as well as isDetached() before it
    // takes the window's position for the pane's.
    DockWindow *dockWindow() const { return m_window; }
    DockContainer *dockContainer() const { return m_container; }
    void setDockContainer(DockContainer *container);
    // Null outside a panel. DockFlatFill::widgetFramed then draws a frame only when area() is
    // Float or Detached.
    DockArea *dockArea() const { return m_panel; }
    bool isDetached() const { return m_detached; }
    QSizeF rememberedSize() const { return m_rememberedSize; }

    void paint(QPainter *painter) override;

public slots:
    void setArea(Dock::Area area);
    void setClosable(bool closable);
    void setResizable(bool resizable);
    void setMovable(bool movable);
    void setShowHeader(bool showHeader);
    void setDetachable(bool detachable);
    void setContentItem(QQuickItem *contentItem);
    void setTitleBar(QQuickItem *titleBar);
    void setTitle(const QString &title);
    void setAllowedAreas(Dock::Areas allowedAreas);
    void setIsActive(bool isActive);
    void setCloseEvent(const QJSValue &closeEvent);
    void setVisibility(DockWidgetVisibility visibility);
    void setDockArea(DockArea *panel);

    // Runs when the header's pin button is clicked.
    void detach();
    void beginDetach();
    void open();
    void close();
    void restoreSize();

signals:
    void areaChanged(Dock::Area area);
    void closableChanged(bool closable);
    void resizableChanged(bool resizable);
    void movableChanged(bool movable);
    void showHeaderChanged(bool showHeader);
    void detachableChanged(bool detachable);
    void contentItemChanged(QQuickItem *contentItem);
    void titleBarChanged(QQuickItem *titleBar);
    void titleChanged(QString title);
    void allowedAreasChanged(Dock::Areas allowedAreas);
    void isActiveChanged(bool isActive);
    void closeEventChanged(QJSValue closeEvent);
    // Carries no value, unlike the other change signals, so a handler has to read visibility()
    // itself.
    void visibilityChanged();

    void beginMove();
    void moving(QPointF pt);
    void moved();
    void closed();
    void opened();

protected:
    // With a threaded render loop this runs on the render thread while the GUI thread is blocked,
    // so scene-graph nodes should be touched only here. The returned node replaces oldNode, which
    // must be reused or deleted.
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data) override;
    // Called for items created from QML once their initial property values are set, so setters can
    // run before it.
    void componentComplete() override;
    void geometryChanged(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void hoverMoveEvent(QHoverEvent *event) override;
    void hoverLeaveEvent(QHoverEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private slots:
    void header_moveStarted();
    // Takes the same pair as DockWidgetMoveHandler::moving: where the pane or its window should
    // go, then where the pointer is. Both are screen positions for a detached pane and positions
    // in the parent item otherwise.
    void header_moving(const QPointF &windowPos, const QPointF &cursorPos);
    void header_moveEnded();

private:
    // The result can hold two edges at once, as a corner needs, or none.
    Qt::Edges edgesAt(const QPointF &pos) const;
    void layoutChildren();

    Dock::Area m_area = Dock::NoArea;
    Dock::Areas m_allowedAreas = Dock::AllAreas;
    QSizeF m_rememberedSize{200, 200};
    bool m_closable = true;
    bool m_resizable = true;
    bool m_movable = true;
    bool m_showHeader = true;
    // Detaching is opt-in, whereas the other switches start out true.
    bool m_detachable = false;
    QString m_title;
    // Guarded because QML may own and destroy these items; each use needs a null check.
    QPointer<QQuickItem> m_contentItem;
    QPointer<QQuickItem> m_titleBar;
    QPointer<DockWidgetHeader> m_header;
    // A plain pointer, unlike its neighbours: it does not become null by itself when the window is
    // destroyed.
    DockWindow *m_window = nullptr;
    QPointer<DockContainer> m_container;
    QPointer<DockArea> m_panel;
    DockWidgetVisibility m_visibility = Closed;
    // Starts with no edge set.
    Qt::Edges m_resizeEdges;
    QRectF m_geometryAtPress;
    QPointF m_pointerAtPress;
    bool m_isActive = false;
    bool m_detached = false;
    QJSValue m_closeEvent;
};

// Makes Detachable | Resizable yield DockWidgetFlags instead of a plain int.
Q_DECLARE_OPERATORS_FOR_FLAGS(DockWidget::DockWidgetFlags)

#endif // DOCKWIDGET_H

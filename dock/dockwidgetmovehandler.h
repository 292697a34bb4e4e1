#ifndef DOCKWIDGETMOVEHANDLER_H
#define DOCKWIDGETMOVEHANDLER_H

#include <QPointer>
#include <QQuickItem>

class DockWidget;

// The drag source inside a widget's title bar: a press and a first move start the drag, later
// moves report where the widget (or its window) and the cursor are.
class DockWidgetMoveHandler : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(DockWidget *dockWidget READ dockWidget WRITE setDockWidget NOTIFY dockWidgetChanged)

public:
    explicit DockWidgetMoveHandler(QQuickItem *parent = nullptr);

    DockWidget *dockWidget() const { return m_dockWidget; }
    bool moveStartedFlag() const { return m_started; }

public slots:
    void setDockWidget(DockWidget *dockWidget);

signals:
    void dockWidgetChanged(DockWidget *dockWidget);
    void moveStarted();
    void moving(QPointF windowPos, QPointF cursorPos);
    void moveEnded();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseUngrabEvent() override;

private:
    bool detachedWidget() const;

    QPointer<DockWidget> m_dockWidget;
    QPointF m_pointerAtPress;
    QPointF m_positionAtPress;
    bool m_pressed = false;
    bool m_started = false;
};

#endif // DOCKWIDGETMOVEHANDLER_H

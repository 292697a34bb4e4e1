#ifndef DOCKWINDOW_H
#define DOCKWINDOW_H

#include <QPointer>
#include <QQuickWindow>

// The frameless tool window that hosts a detached widget or a popped-out item.
class DockWindow : public QQuickWindow
{
    Q_OBJECT
public:
    explicit DockWindow(QQuickItem *item = nullptr, QWindow *parent = nullptr);

    QQuickItem *dockWidget() const { return m_item; }
    void setDockWidget(QQuickItem *item);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QPointer<QQuickItem> m_item;
};

#endif // DOCKWINDOW_H

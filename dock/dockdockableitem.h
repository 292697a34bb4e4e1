/*
 * Declares an item whose status property and popOut and popIn slots move its one child between the
 * scene and a separate window.
 */
#ifndef DOCKDOCKABLEITEM_H
#define DOCKDOCKABLEITEM_H

#include <QPointer>
#include <QQuickItem>

class DockWindow;

// Holds one child item that can be popped out into a window of its own and back in.
class DockDockableItem : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(Status status READ status WRITE setStatus NOTIFY statusChanged)

public:
    enum Status
    {
        PoppedIn = 0,
        PoppedOut = 1
    };
    Q_ENUM(Status)

    explicit DockDockableItem(QQuickItem *parent = nullptr);
    ~DockDockableItem() override;

    Status status() const { return m_poppedOut ? PoppedOut : PoppedIn; }
    QQuickItem *item() const { return m_item; }
    DockWindow *dockWindow() const { return m_window; }

public slots:
    void popOut();
    void popIn();
    void setStatus(Status status);

signals:
    void statusChanged(DockDockableItem::Status status);

protected:
    void componentComplete() override;
    void geometryChanged(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    bool m_poppedOut = false;
    // Null until the first pop-out, then kept for later ones; the destructor deletes it.
    DockWindow *m_window = nullptr;
    // Clears itself if the child is destroyed elsewhere, which is why popIn checks it again.
    QPointer<QQuickItem> m_item;
};

#endif // DOCKDOCKABLEITEM_H

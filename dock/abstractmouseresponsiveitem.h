#ifndef ABSTRACTMOUSERESPONSIVEITEM_H
#define ABSTRACTMOUSERESPONSIVEITEM_H

#include "dock.h"

#include <QQuickPaintedItem>

// A painted item that follows hover and press like a button but emits nothing.
class AbstractMouseResponsiveItem : public QQuickPaintedItem
{
    Q_OBJECT
public:
    explicit AbstractMouseResponsiveItem(QQuickItem *parent = nullptr);

    Dock::ButtonStatus status() const { return m_status; }
    void paint(QPainter *painter) override;

protected:
    void setStatus(Dock::ButtonStatus status);
    void hoverEnterEvent(QHoverEvent *event) override;
    void hoverLeaveEvent(QHoverEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    Dock::ButtonStatus m_status = Dock::Normal;
};

#endif // ABSTRACTMOUSERESPONSIVEITEM_H

#ifndef ABSTRACTBUTTON_H
#define ABSTRACTBUTTON_H

#include "dock.h"

#include <QQuickPaintedItem>

// A small painted glyph button: tracks hover and press and emits clicked() on a release inside.
class AbstractButton : public QQuickPaintedItem
{
    Q_OBJECT
public:
    explicit AbstractButton(QQuickItem *parent = nullptr);

    Dock::ButtonStatus status() const { return m_status; }
    Dock::Icon icon() const { return m_icon; }
    void setIcon(Dock::Icon icon);

signals:
    void clicked();

protected:
    void setStatus(Dock::ButtonStatus status);
    void hoverEnterEvent(QHoverEvent *event) override;
    void hoverLeaveEvent(QHoverEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    Dock::ButtonStatus m_status = Dock::Normal;
    Dock::Icon m_icon = Dock::CloseIcon;
};

#endif // ABSTRACTBUTTON_H

#ifndef ABSTRACTBUTTON_H
#define ABSTRACTBUTTON_H

#include "abstractmouseresponsiveitem.h"

// A small painted glyph button: tracks hover and press and emits clicked() on a release inside.
class AbstractButton : public AbstractMouseResponsiveItem
{
    Q_OBJECT
public:
    explicit AbstractButton(QQuickItem *parent = nullptr);

    Dock::Icon icon() const { return m_icon; }
    void setIcon(Dock::Icon icon);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    Dock::Icon m_icon = Dock::CloseIcon;
};

#endif // ABSTRACTBUTTON_H

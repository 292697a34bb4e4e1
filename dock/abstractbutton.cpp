#include "abstractbutton.h"

#include <QMouseEvent>

AbstractButton::AbstractButton(QQuickItem *parent) : AbstractMouseResponsiveItem(parent)
{
    setSize(QSizeF(16, 16));
}

void AbstractButton::setIcon(Dock::Icon icon)
{
    if (m_icon == icon)
        return;
    m_icon = icon;
    update();
}

// A glyph button falls back to its plain look once released, even under the pointer.
void AbstractButton::mouseReleaseEvent(QMouseEvent *event)
{
    setStatus(Dock::Normal);
    event->accept();
    if (contains(event->localPos()))
        emit clicked();
}

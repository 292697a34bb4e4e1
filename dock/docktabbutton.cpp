#include "docktabbutton.h"

#include "docktabbar.h"
#include "dockwidgetheaderbutton.h"
#include "style/abstractstyle.h"

#include <QCursor>
#include <QMouseEvent>

DockTabButton::DockTabButton(DockTabBar *tabBar, QQuickItem *parent)
    : QQuickPaintedItem(parent), m_tabBar(tabBar), m_closeButton(new DockWidgetHeaderButton(this))
{
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptHoverEvents(true);
    setCursor(Qt::ArrowCursor);
    m_closeButton->setIcon(Dock::CloseIcon);
    m_closeButton->setY(6);
    connect(m_closeButton, &AbstractButton::clicked, this, &DockTabButton::closeButtonClicked);
    AbstractStyle::registerThemableItem(this);
}

qreal DockTabButton::fitSize() const
{
    return m_showCloseButton ? m_fitSize + m_closeButton->width() + 6 : m_fitSize;
}

void DockTabButton::paint(QPainter *painter)
{
    AbstractStyle::style()->paintTabButton(painter, this, m_status);
}

void DockTabButton::setTitle(const QString &title)
{
    if (m_title == title)
        return;
    m_title = title;
    update();
}

void DockTabButton::setChecked(bool checked)
{
    setStatus(checked ? Dock::Checked : Dock::Normal);
}

void DockTabButton::setFitSize(qreal fitSize)
{
    m_fitSize = fitSize;
}

void DockTabButton::setShowCloseButton(bool show)
{
    m_showCloseButton = show;
    m_closeButton->setVisible(show);
    placeCloseButton();
    update();
}

void DockTabButton::placeCloseButton()
{
    if (m_showCloseButton)
        m_closeButton->setX(width() - 20);
}

void DockTabButton::geometryChanged(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChanged(newGeometry, oldGeometry);
    placeCloseButton();
}

void DockTabButton::setStatus(Dock::ButtonStatus status)
{
    if (m_status == status)
        return;
    m_status = status;
    update();
}

void DockTabButton::hoverEnterEvent(QHoverEvent *event)
{
    if (m_status == Dock::Normal)
        setStatus(Dock::Hovered);
    event->accept();
}

void DockTabButton::hoverLeaveEvent(QHoverEvent *event)
{
    if (m_status == Dock::Hovered)
        setStatus(Dock::Normal);
    event->accept();
}

void DockTabButton::mousePressEvent(QMouseEvent *event)
{
    if (m_status != Dock::Checked)
        setStatus(Dock::Pressed);
    event->accept();
}

void DockTabButton::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (m_status == Dock::Checked)
        return;
    if (contains(event->localPos())) {
        setStatus(Dock::Hovered);
        emit clicked();
    } else {
        setStatus(Dock::Normal);
    }
}

/*
 * Implements a tab that reports clicks on itself and on its close button. The tab bar feeds it the
 * title, text width, checked state and visibility, then sizes it from fitSize. The checked state
 * is kept as the item's status, which both the style and the mouse handlers read.
 */
#include "docktabbutton.h"

#include "docktabbar.h"
#include "dockwidgetheaderbutton.h"
#include "style/abstractstyle.h"

#include <QCursor>
#include <QMouseEvent>

DockTabButton::DockTabButton(DockTabBar *tabBar, QQuickItem *parent)
    : AbstractMouseResponsiveItem(parent), m_tabBar(tabBar), m_closeButton(new DockWidgetHeaderButton(this))
{
    setCursor(Qt::ArrowCursor);
    m_closeButton->setIcon(Dock::CloseIcon);
    m_closeButton->setY(6);
    connect(m_closeButton, &AbstractButton::clicked, this, &DockTabButton::closeButtonClicked);
}

qreal DockTabButton::fitSize() const
{
    // A text width of 80 and a button 14 wide give 100. The button counts even while it is hidden
    // for a tab partly out of view.
    return m_showCloseButton ? m_fitSize + m_closeButton->width() + 6 : m_fitSize;
}

void DockTabButton::paint(QPainter *painter)
{
    AbstractStyle::style()->paintTabButton(painter, this, status());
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
    // Only stores the value; the tab bar applies it at its next layout.
    m_fitSize = fitSize;
}

void DockTabButton::setShowCloseButton(bool show)
{
    m_showCloseButton = show;
    // Two conditions must hold: the pane may be closed and the tab is wholly in view.
    m_closeButton->setVisible(show && m_whollyInView);
    placeCloseButton();
    update();
}

void DockTabButton::setWhollyInView(bool inView)
{
    m_whollyInView = inView;
    m_closeButton->setVisible(m_showCloseButton && inView);
}

void DockTabButton::placeCloseButton()
{
    if (m_showCloseButton)
        m_closeButton->setX(width() - 20);
}

void DockTabButton::geometryChanged(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    AbstractMouseResponsiveItem::geometryChanged(newGeometry, oldGeometry);
    placeCloseButton();
}

// The checked tab ignores the mouse; the others react as any responsive item and report a
// release inside as a click.
void DockTabButton::mousePressEvent(QMouseEvent *event)
{
    if (status() == Dock::Checked) {
        event->accept();
        return;
    }
    AbstractMouseResponsiveItem::mousePressEvent(event);
}

void DockTabButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (status() == Dock::Checked) {
        event->accept();
        return;
    }
    AbstractMouseResponsiveItem::mouseReleaseEvent(event);
    // A press dragged off the tab and released outside does not count as a click.
    if (contains(event->localPos()))
        emit clicked();
}

/*
 * Builds the title bar and places its parts: a drag handle on the left and two buttons in the last
 * 40 pixels. Button clicks go straight to the dock widget's detach() and close(), while drags are
 * reported by the move handler's own signals. Drawing is left to the current style.
 */
#include "dockwidgetheader.h"

#include "dockwidget.h"
#include "dockwidgetheaderbutton.h"
#include "dockwidgetmovehandler.h"
#include "style/abstractstyle.h"

DockWidgetHeader::DockWidgetHeader(DockWidget *widget, QQuickItem *parent)
    : QQuickPaintedItem(parent), m_widget(widget), m_pinButton(new DockWidgetHeaderButton(this)),
      m_closeButton(new DockWidgetHeaderButton(this)), m_moveHandler(new DockWidgetMoveHandler(this))
{
    // Setting the height calls geometryChanged() at once, which uses all three children, so they
    // are created in the initializer list.
    setHeight(20);
    setClip(true);
    m_pinButton->setIcon(Dock::PinIcon);
    m_pinButton->setY(5);
    m_pinButton->setVisible(false);
    m_closeButton->setIcon(Dock::CloseIcon);
    m_closeButton->setY(5);
    m_moveHandler->setDockWidget(widget);
    connect(m_pinButton, &AbstractButton::clicked, widget, &DockWidget::detach);
    connect(m_closeButton, &AbstractButton::clicked, widget, &DockWidget::close);
    AbstractStyle::registerThemableItem(this);
}

bool DockWidgetHeader::closeButtonVisible() const
{
    // This is the effective visibility: it is also false while the header itself is hidden.
    return m_closeButton->isVisible();
}

void DockWidgetHeader::setCloseButtonVisible(bool visible)
{
    m_closeButton->setVisible(visible);
    update();
}

void DockWidgetHeader::setPinButtonVisible(bool visible)
{
    m_pinButton->setVisible(visible);
}

void DockWidgetHeader::setEnableMove(bool enable)
{
    m_enableMove = enable;
    m_moveHandler->setEnabled(enable);
}

void DockWidgetHeader::paint(QPainter *painter)
{
    AbstractStyle::style()->paintDockWidgetHeader(painter, this);
}

void DockWidgetHeader::setTitle(const QString &title)
{
    m_title = title;
    update();
}

void DockWidgetHeader::geometryChanged(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChanged(newGeometry, oldGeometry);
    m_closeButton->setX(newGeometry.width() - 20);
    m_pinButton->setX(newGeometry.width() - 40);
    m_moveHandler->setHeight(newGeometry.height());
    // Keeps the handle off the buttons: at width 200 it covers 0 to 160, with the pin at 160 and
    // the close button at 180. Below 40 the width stays at 0 instead of going negative.
    m_moveHandler->setWidth(qMax<qreal>(0, newGeometry.width() - 40));
}

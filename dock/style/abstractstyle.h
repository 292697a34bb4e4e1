#ifndef ABSTRACTSTYLE_H
#define ABSTRACTSTYLE_H

#include "dock.h"

#include <QFont>
#include <QRectF>

class QPainter;
class QQuickItem;
class DockArea;
class DockContainer;
class DockTabBar;
class DockTabButton;
class DockWidgetHeaderButton;
class DockAreaResizeHandler;
class DockWidget;
class DockWidgetHeader;
class DockWidgetBackground;
class DockTabBarArrorButton;

// The painting interface of the docking framework. One style is current for the whole process;
// every painted dock item draws through it and registers itself so a style change repaints it.
class AbstractStyle
{
public:
    virtual ~AbstractStyle();

    virtual QFont font() const = 0;
    virtual qreal tabBarSize() const = 0;
    virtual qreal resizeHandleSize() const = 0;
    virtual qreal widgetPadding(DockWidget *widget) const = 0;
    virtual qreal widgetResizePadding() const = 0;
    virtual qreal widgetTabPadding() const = 0;
    virtual qreal dropButtonSize() const = 0;
    virtual qreal dropButtonSpace() const = 0;

    virtual void paintDockArea(QPainter *painter, DockArea *item) = 0;
    virtual void paintDockContainer(QPainter *painter, DockContainer *item) = 0;
    virtual void paintDropButton(QPainter *painter, Dock::Area area, const QRectF &rect, bool hot) = 0;
    virtual void paintTabBar(QPainter *painter, DockTabBar *item) = 0;
    virtual void paintTabButton(QPainter *painter, DockTabButton *item, Dock::ButtonStatus status) = 0;
    virtual void paintWidgetButton(QPainter *painter, DockWidgetHeaderButton *item,
                                   Dock::ButtonStatus status) = 0;
    virtual void paintResizeHandler(QPainter *painter, DockAreaResizeHandler *item,
                                    Dock::ButtonStatus status) = 0;
    virtual void paintDockWidget(QPainter *painter, DockWidget *item) = 0;
    virtual void paintDockWidgetHeader(QPainter *painter, DockWidgetHeader *item) = 0;
    virtual void paintDockWidgetBackground(QPainter *painter, DockWidgetBackground *item) = 0;
    virtual void paintDockTabBarArrowButton(QPainter *painter, DockTabBarArrorButton *item,
                                            Dock::ButtonStatus status) = 0;

    // The current style; a DefaultStyle is made on first use when none was installed.
    static AbstractStyle *style();
    // Installs a style and repaints every themable item. With deleteOldStyle the style it
    // replaces is deleted; giving the current style again changes nothing.
    static void setStyle(AbstractStyle *style, bool deleteOldStyle);
    static void registerThemableItem(QQuickItem *item);
    static QList<QQuickItem *> themableItems();
};

#endif // ABSTRACTSTYLE_H

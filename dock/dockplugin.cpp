/*
 * Registers the docking types with QML under one module name and loads the icon fonts. The
 * resources are initialised first because the fonts are read from resource paths. Enum types are
 * registered twice over: with the module for use in QML, and as metatypes for signal arguments.
 */
#include "dockplugin.h"

#include "dock.h"
#include "dockarea.h"
#include "dockcontainer.h"
#include "dockdockableitem.h"
#include "docktabbar.h"
#include "dockwidget.h"
#include "dockwidgetmovehandler.h"

#include <QFontDatabase>
#include <QtQml>

// Outside any namespace: Q_INIT_RESOURCE needs the global scope.
static void initDockResources()
{
    // Resources linked in from a static library are not registered by themselves; this call does
    // it.
    Q_INIT_RESOURCE(dock_resources);
}

void DockPlugin::registerDockPlugin()
{
    initDockResources();
    const char *uri = "Ovik.Dock";
    qmlRegisterType<DockContainer>(uri, 1, 0, "DockContainer");
    qmlRegisterType<DockWidget>(uri, 1, 0, "DockWidget");
    qmlRegisterType<DockArea>(uri, 1, 0, "DockArea");
    qmlRegisterType<DockTabBar>(uri, 1, 0, "DockTabBar");
    qmlRegisterType<DockDockableItem>(uri, 1, 0, "DockableItem");
    qmlRegisterType<DockWidgetMoveHandler>(uri, 1, 0, "DockWidgetMoveHandler");
    // Gives QML the enum values of Dock; trying to create one reports the message.
    qmlRegisterUncreatableMetaObject(Dock::staticMetaObject, uri, 1, 0, "Dock",
                                     QStringLiteral("Error: only enums"));
    qRegisterMetaType<QList<DockWidget *>>();
    // Queued connections and signal spies need the enum types of the signals by name.
    qRegisterMetaType<Dock::Area>();
    qRegisterMetaType<Dock::Areas>();
    qRegisterMetaType<Dock::DockWidgetDisplayType>();
    qRegisterMetaType<DockWidget::DockWidgetVisibility>();
    qRegisterMetaType<DockDockableItem::Status>();
    QFontDatabase::addApplicationFont(QStringLiteral(":/icons.ttf"));
    QFontDatabase::addApplicationFont(QStringLiteral(":/icons/dock_font_default.ttf"));
}

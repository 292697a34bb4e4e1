/*
 * Keeps the process-wide current style and the list of items to repaint. Items join once through
 * registerThemableItem and leave when destroyed; setStyle swaps the style, then calls update on
 * every listed item.
 */
#include "style/abstractstyle.h"

#include "style/defaultstyle.h"

#include <QList>
#include <QObject>
#include <QQuickItem>

namespace {
AbstractStyle *g_currentStyle = nullptr;

QList<QQuickItem *> &registry()
{
    static QList<QQuickItem *> items;
    return items;
}
} // namespace

AbstractStyle::~AbstractStyle()
{
    if (g_currentStyle == this)
        g_currentStyle = nullptr;
}

AbstractStyle *AbstractStyle::style()
{
    if (!g_currentStyle)
        g_currentStyle = new DefaultStyle(nullptr);
    return g_currentStyle;
}

void AbstractStyle::setStyle(AbstractStyle *style, bool deleteOldStyle)
{
    if (style == g_currentStyle)
        return;
    AbstractStyle *old = g_currentStyle;
    // Replaced before the delete, so the old style's destructor no longer finds itself current and
    // leaves the new pointer alone.
    g_currentStyle = style;
    if (deleteOldStyle)
        delete old;
    for (QQuickItem *item : registry())
        item->update();
}

void AbstractStyle::registerThemableItem(QQuickItem *item)
{
    if (!item || registry().contains(item))
        return;
    registry().append(item);
    QObject::connect(item, &QObject::destroyed, [item]() { registry().removeAll(item); });
}

QList<QQuickItem *> AbstractStyle::themableItems()
{
    return registry();
}

#ifndef ZEMRA_DOCK_FLATFILL_H
#define ZEMRA_DOCK_FLATFILL_H

#include <QColor>
#include <QRectF>
#include <QVector>

class DefaultStyle;
class DockArea;
class DockContainer;
class DockWidget;
class QQuickItem;
class QSGNode;

// The large flat fills of the container, the panels and the widgets drawn as scene-graph
// rectangles. A painted item gets a texture of its full size that is cleared, painted and
// blended in every frame it changes; under software rendering the fills of a full window cost
// several times a frame's budget that way, while rectangle nodes are filled straight into the
// frame and only where nothing opaque covers them. The nodes reproduce exactly what the
// built-in styles paint; any other style keeps the painted path.
namespace DockFlatFill {

struct Fill
{
    QRectF rect;
    QColor color;
};

// The current style when it is one of the built-in styles (DefaultStyle and its two colour
// variants), whose fills the nodes reproduce; null for any other style.
const DefaultStyle *builtInStyle();

// The geometry the built-in styles paint with, shared by their paint operations and the nodes.
// The framed tab area of a tabbed panel holding widgets (as an outline rectangle: its right and
// bottom edges are drawn inside); a null rectangle when the panel paints nothing.
QRectF tabAreaRect(const DefaultStyle *style, const DockArea *panel);
// Whether a widget is drawn with a one-pixel frame in the border colour.
bool widgetFramed(const DockWidget *widget);

// The fills of each item in a built-in style, from bottom to top.
QVector<Fill> containerFills(const DefaultStyle *style, const DockContainer *container);
QVector<Fill> areaFills(const DefaultStyle *style, const DockArea *panel);
QVector<Fill> widgetFills(const DefaultStyle *style, const DockWidget *widget);

// The node of `item` showing `fills` (from bottom to top), reusing `oldNode` when it is one of
// ours and deleting it otherwise. No fills give no node.
QSGNode *updateNode(QQuickItem *item, QSGNode *oldNode, const QVector<Fill> &fills);

// Asks for new nodes when an item moved by a fraction of a pixel: the snapped edges depend on it.
void itemMoved(QQuickItem *item, const QRectF &newGeometry, const QRectF &oldGeometry);

// `oldNode` for the painted path: a node of ours is deleted (the painted path makes its own).
QSGNode *painterNode(QSGNode *oldNode);

} // namespace DockFlatFill

#endif

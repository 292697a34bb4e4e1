#include "flatfill.h"

#include "dockarea.h"
#include "dockcontainer.h"
#include "dockwidget.h"
#include "style/defaultstyle.h"
#include "style/vsdarkstyle.h"
#include "style/vslightstyle.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSGNode>
#include <QSGRectangleNode>
#include <typeinfo>

namespace {
// A plain parent of the rectangle nodes, told apart from the painted item's own node by type.
class FillNode : public QSGNode
{
};
} // namespace

namespace DockFlatFill {

const DefaultStyle *builtInStyle()
{
    AbstractStyle *style = AbstractStyle::style();
    // A subclass may override a paint operation: only the exact built-in classes qualify.
    const std::type_info &type = typeid(*style);
    if (type == typeid(DefaultStyle) || type == typeid(VSDarkStyle) || type == typeid(VSLightStyle))
        return static_cast<DefaultStyle *>(style);
    return nullptr;
}

QRectF tabAreaRect(const DefaultStyle *style, const DockArea *panel)
{
    if (panel->displayType() != Dock::TabbedView || panel->dockWidgets().isEmpty())
        return QRectF();
    const qreal tb = style->tabBarSize();
    const qreal rh = style->resizeHandleSize();
    const Qt::Edge tab = panel->tabPosition();
    QRectF r;
    r.setTop(tab == Qt::TopEdge ? tb - 1 : 0);
    r.setLeft(tab == Qt::LeftEdge ? tb - 1 : 0);
    r.setRight(panel->width() - (tab == Qt::RightEdge ? tb : 1));
    r.setBottom(panel->height() - (tab == Qt::BottomEdge ? tb : 1));
    if (panel->enableResizing()) {
        switch (panel->area()) {
        case Dock::Bottom:
            r.setTop(r.top() + rh);
            break;
        case Dock::Top:
            r.setBottom(r.bottom() - rh);
            break;
        case Dock::Left:
            r.setRight(r.right() - rh);
            break;
        case Dock::Right:
            r.setLeft(r.left() + rh);
            break;
        default:
            break;
        }
    }
    return r;
}

bool widgetFramed(const DockWidget *widget)
{
    const Dock::Area area = widget->area();
    return area == Dock::Float || area == Dock::Detached ||
           (widget->dockArea() && widget->dockArea()->displayType() != Dock::TabbedView);
}

QVector<Fill> containerFills(const DefaultStyle *style, const DockContainer *container)
{
    return {{QRectF(0, 0, container->width(), container->height()), style->backgroundColor()}};
}

QVector<Fill> areaFills(const DefaultStyle *style, const DockArea *panel)
{
    const QRectF r = tabAreaRect(style, panel);
    if (r.isNull())
        return {};
    // An aliased one-pixel outline of r covers its right and bottom edges as well; the fill
    // lies inside the outline.
    const QRectF outer(r.left(), r.top(), r.width() + 1, r.height() + 1);
    return {{outer, style->borderColor()}, {outer.adjusted(1, 1, -1, -1), style->tabAreaColor()}};
}

QVector<Fill> widgetFills(const DefaultStyle *style, const DockWidget *widget)
{
    const QRectF r(0, 0, widget->width(), widget->height());
    if (!widgetFramed(widget))
        return {{r, style->widgetColor()}};
    return {{r, style->borderColor()}, {r.adjusted(1, 1, -1, -1), style->widgetColor()}};
}

QSGNode *updateNode(QQuickItem *item, QSGNode *oldNode, const QVector<Fill> &fills)
{
    auto *node = dynamic_cast<FillNode *>(oldNode);
    if (!node)
        delete oldNode;
    QQuickWindow *window = item->window();
    if (fills.isEmpty() || !window) {
        delete node;
        return nullptr;
    }
    if (!node)
        node = new FillNode;
    while (node->childCount() > fills.count()) {
        QSGNode *last = node->lastChild();
        node->removeChildNode(last);
        delete last;
    }
    while (node->childCount() < fills.count())
        node->appendChildNode(window->createRectangleNode());
    // A painted item's texture is rasterised without antialiasing at whole pixels of its own and
    // lands on whole pixels of the window; the software renderer fills rectangles antialiased.
    // Edges snapped the same way keep split panes at fractional positions as sharp as painted.
    const QPointF origin = item->mapToScene(QPointF(0, 0));
    const QPointF offset(qRound(origin.x()) - origin.x(), qRound(origin.y()) - origin.y());
    QSGNode *child = node->firstChild();
    for (const Fill &fill : fills) {
        auto *rectangle = static_cast<QSGRectangleNode *>(child);
        const QRectF rect = QRectF(QPointF(qRound(fill.rect.left()), qRound(fill.rect.top())),
                                   QPointF(qRound(fill.rect.right()), qRound(fill.rect.bottom())))
                                .translated(offset);
        if (rectangle->rect() != rect)
            rectangle->setRect(rect);
        if (rectangle->color() != fill.color)
            rectangle->setColor(fill.color);
        child = child->nextSibling();
    }
    return node;
}

void itemMoved(QQuickItem *item, const QRectF &newGeometry, const QRectF &oldGeometry)
{
    const QPointF before = oldGeometry.topLeft() - QPointF(qRound(oldGeometry.x()), qRound(oldGeometry.y()));
    const QPointF after = newGeometry.topLeft() - QPointF(qRound(newGeometry.x()), qRound(newGeometry.y()));
    if (before != after && builtInStyle())
        item->update();
}

QSGNode *painterNode(QSGNode *oldNode)
{
    if (dynamic_cast<FillNode *>(oldNode)) {
        delete oldNode;
        return nullptr;
    }
    return oldNode;
}

} // namespace DockFlatFill

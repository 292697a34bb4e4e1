/*
 * Arranges up to five panels in a rectangle and moves widgets between them. Widgets declared as
 * children are collected until componentComplete, which makes the absent panels, places the
 * widgets and then starts to follow the panels' signals; later children are added at once. The
 * layout reads the panels' sizes and the four corner owners and writes the panels' geometry. A
 * drag runs through beginMove, moving and moved, with the move guide choosing the target. A
 * widget's own area value decides which panel it returns to when it is opened or shown again.
 */
#include "dockcontainer.h"

#include "dockarea.h"
#include "dockmoveguide.h"
#include "dockwidget.h"
#include "dockwindow.h"
#include "flatfill.h"
#include "style/abstractstyle.h"

#include <QDebug>
#include <QMetaEnum>
#include <QSettings>

namespace {
// Used for the warning text in setOwner; a value without a key gives an empty string.
QString edgeName(Qt::Edge edge)
{
    return QString::fromLatin1(QMetaEnum::fromType<Qt::Edge>().valueToKey(edge));
}

const Dock::Area kPanelAreas[] = {Dock::Left, Dock::Top, Dock::Right, Dock::Bottom, Dock::Center};
} // namespace

DockContainer::DockContainer(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    m_moveGuide = new DockMoveGuide(this);
    // The background covers every pixel: the renderer may skip what lies under it.
    setOpaquePainting(true);
    AbstractStyle::registerThemableItem(this);
}

DockContainer::~DockContainer()
{
    // Done first, while the widgets are still listed and attached to their panels.
    if (m_enableStateStoring)
        storeSettings();
    // Widgets and panels may outlive this object by a moment (they are QML objects or children
    // deleted after us): cut every signal that would reach a half-destroyed container.
    for (DockWidget *widget : qAsConst(m_dockWidgets)) {
        disconnect(widget, nullptr, this, nullptr);
        // A widget that already belongs to another container keeps that one.
        if (widget->dockContainer() == this)
            widget->setDockContainer(nullptr);
    }
    for (DockArea *panel : qAsConst(m_dockAreas))
        disconnect(panel, nullptr, this, nullptr);
}

// Reached through the base class's updatePaintNode, so the built-in style, which is drawn as flat
// fills, does not come through here.
void DockContainer::paint(QPainter *painter)
{
    AbstractStyle::style()->paintDockContainer(painter, this);
}

QSGNode *DockContainer::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data)
{
    if (const DefaultStyle *style = DockFlatFill::builtInStyle())
        return DockFlatFill::updateNode(this, oldNode, DockFlatFill::containerFills(style, this));
    // The old node may be left from the flat-fill branch if the style has changed since the last
    // frame. The base class expects its own kind of node, so the old one goes through painterNode
    // first.
    return QQuickPaintedItem::updatePaintNode(DockFlatFill::painterNode(oldNode), data);
}

void DockContainer::itemChange(ItemChange change, const ItemChangeData &value)
{
    if (change == ItemChildAddedChange) {
        if (auto *widget = qobject_cast<DockWidget *>(value.item)) {
            // Before completion the properties of a declared widget may not be set yet, its area
            // among them, so it is just noted here and placed in componentComplete.
            if (!m_completed) {
                if (!m_initialWidgets.contains(widget))
                    m_initialWidgets.append(widget);
            } else if (!m_dockWidgets.contains(widget)) {
                addDockWidget(widget);
            }
        } else if (auto *panel = qobject_cast<DockArea *>(value.item)) {
            // A panel whose area is not set yet still says Float and is passed over here;
            // componentComplete looks at the children again.
            if (Dock::isPanelArea(panel->area()) && !m_dockAreas.contains(panel->area()))
                recordPanel(panel->area(), panel);
        }
    } else if (change == ItemChildRemovedChange) {
        if (auto *widget = qobject_cast<DockWidget *>(value.item)) {
            // Any route that unparents a widget ends here, dockWidget_closed included, so the
            // panel gives up the widget's place without each caller having to ask for it.
            if (DockArea *panel = widget->dockArea())
                panel->removeDockWidget(widget);
        }
    }
    QQuickPaintedItem::itemChange(change, value);
}

void DockContainer::componentComplete()
{
    // By now the declared panels have their areas. Recording one a second time is harmless, and if
    // two claim the same side, the later child wins.
    for (QQuickItem *child : childItems()) {
        if (auto *panel = qobject_cast<DockArea *>(child)) {
            if (Dock::isPanelArea(panel->area()))
                recordPanel(panel->area(), panel);
        }
    }
    // A centre made here is tabbed whatever the default display type is; a declared centre keeps
    // its own type.
    if (!m_dockAreas.contains(Dock::Center))
        createGroup(Dock::Center)->setDisplayType(Dock::TabbedView);
    // For a side that was declared, createGroup returns the existing panel untouched, so its own
    // size, display type and tab edge survive.
    createGroup(Dock::Left);
    createGroup(Dock::Right);
    createGroup(Dock::Top);
    createGroup(Dock::Bottom);
    // Set before the widgets are added, so that addDockWidget lays out the panels and children
    // that arrive from now on are placed directly.
    m_completed = true;
    // The loop runs over a copy, because forgetDockWidget may change the member list.
    const QList<DockWidget *> initial = m_initialWidgets;
    m_initialWidgets.clear();
    for (DockWidget *widget : initial)
        addDockWidget(widget);
    // Connected after the initial widgets are in, so filling the panels does not set off a layout
    // through their signals as well.
    for (DockArea *panel : qAsConst(m_dockAreas))
        followPanel(panel);
    // Relies on the calls above: all five areas have a panel by now, so the lookup needs no null
    // check.
    for (Dock::Area area : kPanelAreas)
        m_dockAreas.value(area)->polish();
    reorderDockAreas();
    QQuickPaintedItem::componentComplete();
}

// Returns the panel of an area, making or configuring one if there is none. If the area is already
// taken, the existing panel is returned and the one passed in is ignored. Otherwise the passed or
// new panel gets the area, the default size and display type, and a tab edge on its outer side;
// Center uses the top edge like Top.
DockArea *DockContainer::createGroup(Dock::Area area, DockArea *panel)
{
    if (DockArea *existing = m_dockAreas.value(area))
        return existing;
    const bool made = !panel;
    if (!panel)
        panel = new DockArea(this);
    panel->setArea(area);
    panel->setVisible(true);
    panel->setZ(100);
    panel->setPanelSize(120);
    panel->setDisplayType(m_defaultDisplayType);
    switch (area) {
    case Dock::Left:
        panel->setTabPosition(Qt::LeftEdge);
        break;
    case Dock::Right:
        panel->setTabPosition(Qt::RightEdge);
        break;
    case Dock::Bottom:
        panel->setTabPosition(Qt::BottomEdge);
        break;
    default:
        panel->setTabPosition(Qt::TopEdge);
        break;
    }
    // A new panel had the area Float when it became a child, so the child notification could not
    // file it; it has to be recorded explicitly.
    recordPanel(area, panel);
    // A panel made here never passes through QML's completion: complete it, so it gets its tab bar.
    if (made)
        panel->complete();
    // Before completion this is left to componentComplete, which connects all recorded panels in
    // one go.
    if (m_completed)
        followPanel(panel);
    return panel;
}

// Unique connections make a second call for the same panel harmless; without them one change would
// trigger several layouts.
void DockContainer::followPanel(DockArea *panel)
{
    connect(panel, &DockArea::panelSizeChanged, this, &DockContainer::reorderDockAreas, Qt::UniqueConnection);
    connect(panel, &DockArea::isOpenChanged, this, &DockContainer::reorderDockAreas, Qt::UniqueConnection);
}

// Replaces an earlier entry for the same area. A declared panel can come here twice, from
// itemChange and from componentComplete, hence the unique connection.
void DockContainer::recordPanel(Dock::Area area, DockArea *panel)
{
    m_dockAreas.insert(area, panel);
    // A panel destroyed by its owner leaves no pointer behind; its side then takes no room.
    connect(panel, &QObject::destroyed, this, &DockContainer::dockArea_destroyed, Qt::UniqueConnection);
}

// When destroyed is emitted the object is no longer a DockArea, so it cannot be asked for its
// area. The map is searched by address instead, and erase hands back the next iterator so that the
// walk stays valid.
void DockContainer::dockArea_destroyed(QObject *object)
{
    for (auto it = m_dockAreas.begin(); it != m_dockAreas.end();) {
        if (it.value() == object)
            it = m_dockAreas.erase(it);
        else
            ++it;
    }
}

// The room a side takes in the layout: 0 if it has no panel or its panel is empty, which is how a
// closed side collapses. The fraction is cut off, so 120.7 counts as 120.
int DockContainer::panelSize(Dock::Area area) const
{
    DockArea *panel = m_dockAreas.value(area);
    if (!panel || panel->dockWidgets().isEmpty())
        return 0;
    return int(panel->panelSize());
}

// Computes the centre first and fits the sides around it. With 800 by 600, Left at 120, Top at 100
// and the other two closed, the centre is at (120, 100) and measures 680 by 500. Thicknesses come
// from panelSize and not from the panels' present geometry, so a repeated call gives the same
// result.
void DockContainer::reorderDockAreas()
{
    const qreal w = width();
    const qreal h = height();
    const QRectF c(panelSize(Dock::Left), panelSize(Dock::Top),
                   w - panelSize(Dock::Right) - panelSize(Dock::Left),
                   h - panelSize(Dock::Top) - panelSize(Dock::Bottom));
    const qreal cRight = c.left() + c.width();
    const qreal cBottom = c.top() + c.height();

    qreal leftStart, leftEnd, topStart, topEnd, rightStart, rightEnd, bottomStart, bottomEnd;
    // The owner of a corner runs to the container's edge and the other panel stops at it. In the
    // example above, Left as owner spans y 0 to 600 and Top starts at x 120; with Top as owner,
    // Top starts at x 0 and Left at y 100.
    if (m_topLeftOwner == Qt::LeftEdge) {
        leftStart = 0;
        topStart = c.left();
    } else {
        leftStart = c.top();
        topStart = 0;
    }
    if (m_topRightOwner == Qt::RightEdge) {
        topEnd = cRight;
        rightStart = 0;
    } else {
        topEnd = w;
        rightStart = c.top();
    }
    if (m_bottomLeftOwner == Qt::LeftEdge) {
        leftEnd = h;
        bottomStart = c.left();
    } else {
        leftEnd = cBottom;
        bottomStart = 0;
    }
    if (m_bottomRightOwner == Qt::RightEdge) {
        bottomEnd = cRight;
        rightEnd = h;
    } else {
        bottomEnd = w;
        rightEnd = cBottom;
    }

    auto place = [this](Dock::Area area, const QRectF &r) {
        // An area whose panel has been destroyed is skipped.
        if (DockArea *panel = m_dockAreas.value(area)) {
            panel->setPosition(r.topLeft());
            panel->setSize(r.size());
        }
    };
    // A closed side gets a rectangle of zero thickness, since its edge of the centre then lies on
    // the container's edge.
    place(Dock::Left, QRectF(0, leftStart, c.left(), leftEnd - leftStart));
    place(Dock::Top, QRectF(topStart, 0, topEnd - topStart, c.top()));
    place(Dock::Right, QRectF(cRight, rightStart, w - cRight, rightEnd - rightStart));
    place(Dock::Bottom, QRectF(bottomStart, cBottom, bottomEnd - bottomStart, h - cBottom));
    place(Dock::Center, c);
}

QRectF DockContainer::panelRect(Dock::Area area) const
{
    DockArea *panel = m_dockAreas.value(area);
    // An open panel reports its real rectangle. A closed side has no thickness, so a strip 50 deep
    // along its edge stands in for it: in an 800 by 600 container, Right gives x 750, width 50 and
    // height 599. An empty centre gives a null rectangle.
    if (panel && !panel->dockWidgets().isEmpty())
        return QRectF(panel->position(), panel->size());
    const qreal w = width();
    const qreal h = height();
    switch (area) {
    case Dock::Top:
        return QRectF(0, 0, w - 1, 50);
    case Dock::Bottom:
        return QRectF(0, h - 50, w - 1, 50);
    case Dock::Left:
        return QRectF(0, 0, 50, h - 1);
    case Dock::Right:
        return QRectF(w - 50, 0, 50, h - 1);
    default:
        return QRectF();
    }
}

// Shared by the four corner setters. A corner accepts just the two edges that meet there; another
// edge is reported and the old owner stays. The result is true when the value has changed, and the
// caller then emits its own signal, by which time the new layout is in place.
bool DockContainer::setOwner(Qt::Edge &owner, Qt::Edge edge, Qt::Edge allowedA, Qt::Edge allowedB,
                             const char *name)
{
    if (edge != allowedA && edge != allowedB) {
        qWarning().noquote() << QStringLiteral("Invalid value for %1: ").arg(QLatin1String(name)) +
                                    edgeName(edge);
        return false;
    }
    if (owner == edge)
        return false;
    owner = edge;
    // Before completion the value is just stored, and the layout in componentComplete picks it up.
    if (m_completed)
        reorderDockAreas();
    return true;
}

void DockContainer::setTopLeftOwner(Qt::Edge edge)
{
    if (setOwner(m_topLeftOwner, edge, Qt::TopEdge, Qt::LeftEdge, "topLeftOwner"))
        emit topLeftOwnerChanged(edge);
}

void DockContainer::setTopRightOwner(Qt::Edge edge)
{
    if (setOwner(m_topRightOwner, edge, Qt::TopEdge, Qt::RightEdge, "topRightOwner"))
        emit topRightOwnerChanged(edge);
}

void DockContainer::setBottomLeftOwner(Qt::Edge edge)
{
    if (setOwner(m_bottomLeftOwner, edge, Qt::BottomEdge, Qt::LeftEdge, "bottomLeftOwner"))
        emit bottomLeftOwnerChanged(edge);
}

void DockContainer::setBottomRightOwner(Qt::Edge edge)
{
    if (setOwner(m_bottomRightOwner, edge, Qt::BottomEdge, Qt::RightEdge, "bottomRightOwner"))
        emit bottomRightOwnerChanged(edge);
}

// Changes the flag alone. It is read when a widget is added and when the container is destroyed,
// so switching it on later does not move widgets that are already placed.
void DockContainer::setEnableStateStoring(bool enable)
{
    if (m_enableStateStoring == enable)
        return;
    m_enableStateStoring = enable;
    emit enableStateStoringChanged(enable);
}

// Applies to panels configured by createGroup from now on; existing panels keep their type.
void DockContainer::setDefaultDisplayType(Dock::DockWidgetDisplayType type)
{
    if (m_defaultDisplayType == type)
        return;
    m_defaultDisplayType = type;
    emit defaultDisplayTypeChanged(type);
}

void DockContainer::geometryChanged(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChanged(newGeometry, oldGeometry);
    if (m_completed)
        reorderDockAreas();
}

// Looks up the area saved under the widget's title and falls back to the widget's own area if
// there is none. Widgets with the same title share one entry. Areas are stored by key name, so the
// text "Left" becomes Dock::Left again.
Dock::Area DockContainer::storedArea(DockWidget *widget) const
{
    QSettings settings;
    settings.beginGroup(widget->title());
    if (!settings.contains(QStringLiteral("area")))
        return widget->area();
    const QString text = settings.value(QStringLiteral("area")).toString();
    bool ok = false;
    const int value = QMetaEnum::fromType<Dock::Area>().keyToValue(text.toLatin1().constData(), &ok);
    // Float, Detached and NoArea are accepted although they are listed apart from the panel areas;
    // a floating widget should come back floating.
    if (ok && (Dock::isPanelArea(value) || value == Dock::NoArea || value == Dock::Float ||
               value == Dock::Detached))
        return Dock::Area(value);
    // A stored name that is no place of its own (unknown, a flag combination, the unused
    // Bottom2) would leave the widget outside every panel: it goes to the centre.
    qWarning().noquote() << "dock has no area " + widget->title() + " (stored area \"" + text +
                                "\"); placed in the centre";
    return Dock::Center;
}

void DockContainer::placeIntoPanel(DockWidget *widget)
{
    Dock::Area area = widget->area();
    // Just the local value is changed: a widget without an area goes to the centre panel.
    if (area == Dock::NoArea)
        area = Dock::Center;
    DockArea *panel = Dock::isPanelArea(area) ? m_dockAreas.value(area) : nullptr;
    // If no panel belongs to the area, the widget stays where it is and a warning is logged.
    if (!panel) {
        qWarning().noquote() << "dock has no area " + widget->title();
        return;
    }
    panel->addDockWidget(widget);
    panel->polish();
}

// Registers a widget and places it by its area. It may be called again for a listed widget: the
// list and the unique connections prevent duplicates, while placement and the change signal are
// repeated.
void DockContainer::addDockWidget(DockWidget *widget)
{
    if (!widget)
        return;
    // Floating widgets lie above the docked ones, which share layer 200.
    widget->setZ(widget->area() == Dock::Float ? 300 : 200);
    // Listed before it becomes our child, so the child notification does not add it twice.
    if (!m_dockWidgets.contains(widget))
        m_dockWidgets.append(widget);
    widget->setDockContainer(this);
    connect(widget, &DockWidget::beginMove, this, &DockContainer::dockWidget_beginMove, Qt::UniqueConnection);
    connect(widget, &DockWidget::moving, this, &DockContainer::dockWidget_moving, Qt::UniqueConnection);
    connect(widget, &DockWidget::moved, this, &DockContainer::dockWidget_moved, Qt::UniqueConnection);
    connect(widget, &DockWidget::closed, this, &DockContainer::dockWidget_closed, Qt::UniqueConnection);
    connect(widget, &DockWidget::opened, this, &DockContainer::dockWidget_opened, Qt::UniqueConnection);
    connect(widget, &QQuickItem::visibleChanged, this, &DockContainer::dockWidget_visibleChanged,
            Qt::UniqueConnection);
    // Has to come before placeIntoPanel, which reads the area to choose the panel.
    if (m_enableStateStoring)
        widget->setArea(storedArea(widget));
    placeIntoPanel(widget);
    if (m_completed)
        reorderDockAreas();
    emit dockWidgetsChanged(m_dockWidgets);
}

// Takes the widget out of its panel and out of the scene without deleting it; ownership stays as
// it was.
void DockContainer::removeDockWidget(DockWidget *widget)
{
    if (!widget)
        return;
    if (DockArea *panel = widget->dockArea())
        panel->removeDockWidget(widget);
    widget->setParentItem(nullptr);
}

// The widget is being destroyed, so it is used as an address to compare and remove. If it was
// being dragged, the guide is ended here, because its moved signal will not arrive.
void DockContainer::forgetDockWidget(DockWidget *widget)
{
    m_initialWidgets.removeAll(widget);
    if (m_movingWidget == widget) {
        m_moveGuide->end();
        m_movingWidget = nullptr;
    }
    if (m_dockWidgets.removeAll(widget) > 0)
        emit dockWidgetsChanged(m_dockWidgets);
}

// Writes one group per widget title. The area is saved by key name, which storedArea turns back
// into a value; position and size are pairs such as "10.5,20".
void DockContainer::storeSettings()
{
    QSettings settings;
    const QMetaEnum areas = QMetaEnum::fromType<Dock::Area>();
    for (DockWidget *widget : qAsConst(m_dockWidgets)) {
        settings.beginGroup(widget->title());
        settings.setValue(QStringLiteral("area"), QString::fromLatin1(areas.valueToKey(widget->area())));
        settings.setValue(QStringLiteral("position"),
                          QStringLiteral("%1,%2").arg(widget->x()).arg(widget->y()));
        settings.setValue(QStringLiteral("size"),
                          QStringLiteral("%1,%2").arg(widget->width()).arg(widget->height()));
        settings.setValue(QStringLiteral("visible"), widget->isVisible());
        settings.endGroup();
    }
    settings.sync();
}

void DockContainer::restoreSettings() {}

void DockContainer::dockWidget_opened()
{
    auto *widget = qobject_cast<DockWidget *>(sender());
    if (!widget)
        return;
    // The widget is handed to its window before the window is shown, so the window does not appear
    // without it.
    if (widget->isDetached() && widget->dockWindow()) {
        // A detached widget reopens in its own window.
        widget->dockWindow()->setDockWidget(widget);
        widget->dockWindow()->show();
    } else {
        // Closing had unparented the widget. It is still listed in m_dockWidgets, so the child
        // notification does not add it again and the panel has to be found here.
        widget->setParentItem(this);
        placeIntoPanel(widget);
    }
    widget->setVisible(true);
}

// Unparenting triggers itemChange, which takes the widget out of its panel. The widget stays in
// m_dockWidgets with its signals connected, so dockWidget_opened can bring it back.
void DockContainer::dockWidget_closed()
{
    auto *widget = qobject_cast<DockWidget *>(sender());
    if (!widget)
        return;
    if (widget->isDetached() && widget->dockWindow())
        widget->dockWindow()->hide();
    widget->setParentItem(nullptr);
}

// Keeps a split panel in step with its widgets' visibility: a hidden widget gives up its place,
// and one shown again rejoins the panel of its area. Floating widgets have no place to give up.
void DockContainer::dockWidget_visibleChanged()
{
    auto *widget = qobject_cast<DockWidget *>(sender());
    // A hidden container hides every widget with it; that is no request to take them out.
    if (!widget || !isVisible() || widget->area() == Dock::Float)
        return;
    DockArea *panel = widget->dockArea();
    // Tabbed and stacked panels show one widget at a time themselves.
    if (panel && (panel->displayType() == Dock::TabbedView || panel->displayType() == Dock::StackedView))
        return;
    if (widget->isVisible()) {
        // A widget that is already in a panel is left alone, so becoming visible while being
        // placed does not add it twice.
        if (!panel && Dock::isPanelArea(widget->area())) {
            if (DockArea *target = m_dockAreas.value(widget->area()))
                target->addDockWidget(widget);
        }
    } else if (panel) {
        panel->removeDockWidget(widget);
    }
}

// Starts a drag: raises the widget, takes it out of its panel and opens the guide over the
// container.
void DockContainer::dockWidget_beginMove()
{
    auto *widget = qobject_cast<DockWidget *>(sender());
    if (!widget)
        return;
    // Lowering the whole list by one keeps floating widgets in the order of their last drag: with
    // A at 300, dragging B leaves A at 299 and B at 300.
    for (DockWidget *other : qAsConst(m_dockWidgets))
        other->setZ(other->z() - 1);
    widget->setZ(300);
    m_movingWidget = widget;
    // Read before the area becomes Float below; dockWidget_moved needs the origin if the drag ends
    // without a position.
    m_moveGuide->setOriginArea(widget->area());
    if (DockArea *panel = widget->dockArea()) {
        // Set before the removal, so that dockWidget_visibleChanged ignores any visibility change
        // the removal causes.
        widget->setArea(Dock::Float);
        panel->removeDockWidget(widget);
        widget->restoreSize();
    }
    m_moveGuide->setAllowedAreas(widget->allowedAreas());
    m_moveGuide->begin(mapToGlobal(QPointF(0, 0)), size());
}

void DockContainer::dockWidget_moving(QPointF pt)
{
    // Moves reported by a widget other than the dragged one do not steer the guide.
    if (m_movingWidget && sender() == m_movingWidget)
        m_moveGuide->setMousePos(pt);
}

// Ends the drag and applies the target. A panel area docks the widget, and Float or Detached
// becomes its area. Any other result changes nothing, so a widget taken from a panel keeps the
// Float it got in dockWidget_beginMove.
void DockContainer::dockWidget_moved()
{
    auto *widget = qobject_cast<DockWidget *>(sender());
    if (!widget || widget != m_movingWidget)
        return;
    // Cleared first, so a second moved signal without a new beginMove is ignored.
    m_movingWidget = nullptr;
    // A drag that ended before any position was reported has no target: the widget goes back
    // to the side it came from.
    const Dock::Area area = m_moveGuide->hasPosition() ? m_moveGuide->area() : m_moveGuide->originArea();
    // The target has been read above, before the guide is ended.
    m_moveGuide->end();
    if (Dock::isPanelArea(area)) {
        DockArea *panel = m_dockAreas.value(area);
        if (panel && widget->dockArea() != panel)
            panel->addDockWidget(widget);
        // Docked widgets return to their layer, however many drags lowered them.
        for (DockWidget *other : qAsConst(m_dockWidgets)) {
            if (other->dockArea())
                other->setZ(200);
        }
        reorderDockAreas();
    } else if (area == Dock::Float || area == Dock::Detached) {
        widget->setArea(area);
    }
}

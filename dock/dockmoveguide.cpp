/*
 * Shows the drop buttons of a drag in an overlay window and works out which one the cursor is
 * over. begin places the window and records a local and a global rectangle per button, setMousePos
 * tests the cursor against the global ones and moves the preview, and paint draws the local ones.
 * end only hides the window and preview, so the area found last can still be read afterwards.
 * Allowed areas must be set before begin, which reads them once.
 */
#include "dockmoveguide.h"

#include "dockcontainer.h"
#include "movedropguide.h"
#include "style/abstractstyle.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPainter>
#include <QQuickWindow>
#include <QRegion>
#include <QScreen>

DockMoveGuide::DockMoveGuide(DockContainer *container)
    : QQuickPaintedItem(container), m_container(container), m_window(new QQuickWindow()),
      m_preview(new MoveDropGuide(container))
{
    // An overlay that never takes focus: were it activated when shown, the window under the drag
    // would lose its mouse grab and the drag would end at once.
    m_window->setFlags(Qt::FramelessWindowHint | Qt::ToolTip | Qt::WindowStaysOnTopHint |
                       Qt::BypassWindowManagerHint | Qt::WindowDoesNotAcceptFocus);
    m_window->setColor(Qt::transparent);
    setParentItem(m_window->contentItem());
    setPosition(QPointF(0, 0));
    setCursor(Qt::ArrowCursor);
    // The preview stays a child of the container rather than of the overlay, so rectangles from
    // panelRect apply to it directly.
    m_preview->setVisible(false);
    m_preview->setZ(9999999);
    m_preview->setSize(QSizeF(200, 200));
    AbstractStyle::registerThemableItem(this);
}

DockMoveGuide::~DockMoveGuide()
{
    // The guide sits in its own window's content item, so it leaves that before deleting the
    // window.
    setParentItem(nullptr);
    delete m_window;
}

void DockMoveGuide::record(Dock::Area area, const QRect &rect, QRegion &mask)
{
    const QPoint global = mapToGlobal(QPointF(rect.topLeft())).toPoint();
    // An insert, not a replacement: a side area has two buttons, one near the middle and one near
    // the container's edge.
    m_targets.insert(area, Target(rect, QRect(global, rect.size())));
    // The mask is in window coordinates, so the guide's offset inside the window is added.
    mask += rect.translated(position().toPoint());
}

void DockMoveGuide::begin(const QPointF &topLeft, const QSizeF &size)
{
    m_targets.clear();
    m_area = Dock::Detached;
    m_hasPosition = false;
    const QRect full(topLeft.toPoint(), size.toSize());
    QRect windowRect = full;
    if (QScreen *screen = QGuiApplication::primaryScreen())
        windowRect = full.intersected(screen->geometry());
    // The window and the guide must be in place before record is called, since it maps each button
    // to global coordinates. With a container at x = -100 on a screen starting at 0, the window
    // starts at 0 and the guide at -100.
    m_window->setGeometry(windowRect);
    m_window->show();
    // The buttons follow the full container even when the window is clipped to the screen.
    setPosition(QPointF(full.topLeft() - windowRect.topLeft()));
    setVisible(true);
    setSize(size);

    AbstractStyle *style = AbstractStyle::style();
    const qreal s = style->dropButtonSize();
    const qreal g = style->dropButtonSpace();
    const qreal w = size.width();
    const qreal h = size.height();
    const QPoint middle(int(w / 2), int(h / 2));
    QRegion mask;
    if (m_allowedAreas.testFlag(Dock::Center)) {
        QRect centre(0, 0, int(s + 10), int(s + 10));
        centre.moveCenter(middle);
        record(Dock::Center, centre, mask);
    }
    QRect button(0, 0, int(s), int(s));
    button.moveCenter(middle);
    if (m_allowedAreas.testFlag(Dock::Left)) {
        // With w = 800, s = 40 and g = 5 this button starts at 355, and its twin below starts at
        // 50.
        button.moveLeft(int(w / 2 - s - g));
        record(Dock::Left, button, mask);
        button.moveLeft(50);
        record(Dock::Left, button, mask);
    }
    if (m_allowedAreas.testFlag(Dock::Right)) {
        button.moveRight(int(g + w / 2 + s));
        record(Dock::Right, button, mask);
        button.moveRight(int(w - 50));
        record(Dock::Right, button, mask);
    }
    button.moveCenter(middle);
    if (m_allowedAreas.testFlag(Dock::Top)) {
        button.moveTop(int(h / 2 - s - g));
        record(Dock::Top, button, mask);
        button.moveTop(50);
        record(Dock::Top, button, mask);
    }
    if (m_allowedAreas.testFlag(Dock::Bottom)) {
        button.moveBottom(int(g + h / 2 + s));
        record(Dock::Bottom, button, mask);
        button.moveBottom(int(h - 50));
        record(Dock::Bottom, button, mask);
    }
    // Platforms without window masks (offscreen, minimal) show the whole overlay instead.
    const QString platform = QGuiApplication::platformName();
    if (platform != QLatin1String("offscreen") && platform != QLatin1String("minimal"))
        m_window->setMask(mask);
    m_mask = mask;
    update();
}

void DockMoveGuide::setMousePos(const QPointF &)
{
    m_hasPosition = true;
    m_area = Dock::Detached;
    // The global cursor position is used instead of the argument, to match the global rectangles
    // recorded by begin.
    const QPoint cursor = QCursor::pos();
    for (auto it = m_targets.constBegin(); it != m_targets.constEnd(); ++it) {
        if (!it.value().second.contains(cursor))
            continue;
        m_area = it.key();
        if (m_container) {
            const QRectF r = m_container->panelRect(m_area);
            m_preview->setPosition(r.topLeft());
            m_preview->setSize(r.size());
        }
        m_preview->setVisible(true);
    }
    if (m_area == Dock::Detached || m_area == Dock::Float)
        m_preview->setVisible(false);
    update();
}

void DockMoveGuide::end()
{
    m_window->hide();
    m_preview->setVisible(false);
}

void DockMoveGuide::paint(QPainter *painter)
{
    // Read afresh, so the highlight follows the cursor at the time of painting.
    const QPoint cursor = QCursor::pos();
    AbstractStyle *style = AbstractStyle::style();
    for (auto it = m_targets.constBegin(); it != m_targets.constEnd(); ++it)
        style->paintDropButton(painter, it.key(), QRectF(it.value().first),
                               it.value().second.contains(cursor));
}

#ifndef DOCKMOVEGUIDE_H
#define DOCKMOVEGUIDE_H

#include "dock.h"

#include <QMultiMap>
#include <QPair>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QRect>
#include <QRegion>

class DockContainer;
class MoveDropGuide;
class QQuickWindow;

// The drop-target overlay shown while a widget is dragged: a borderless window over the
// container with a glyph button per allowed target, and a translucent preview of the panel
// the button under the cursor would drop into.
class DockMoveGuide : public QQuickPaintedItem
{
    Q_OBJECT
public:
    // A target's button, in the guide's coordinates and in global screen coordinates.
    using Target = QPair<QRect, QRect>;

    explicit DockMoveGuide(DockContainer *container);
    ~DockMoveGuide() override;

    Dock::Area area() const { return m_area; }
    Dock::Areas allowedAreas() const { return m_allowedAreas; }
    void setAllowedAreas(Dock::Areas areas) { m_allowedAreas = areas; }
    // Where the dragged widget came from: the target of a drag that reported no position.
    Dock::Area originArea() const { return m_originArea; }
    void setOriginArea(Dock::Area area) { m_originArea = area; }
    bool hasPosition() const { return m_hasPosition; }
    QMultiMap<Dock::Area, Target> targets() const { return m_targets; }
    QQuickWindow *guideWindow() const { return m_window; }
    // The region of the buttons, in the overlay window's coordinates.
    QRegion mask() const { return m_mask; }
    MoveDropGuide *preview() const { return m_preview; }

    void begin(const QPointF &topLeft, const QSizeF &size);
    void setMousePos(const QPointF &pos);
    void end();

    void paint(QPainter *painter) override;

private:
    void record(Dock::Area area, const QRect &rect, QRegion &mask);

    QPointer<DockContainer> m_container;
    Dock::Area m_area = Dock::Detached;
    Dock::Area m_originArea = Dock::Detached;
    Dock::Areas m_allowedAreas = Dock::AllAreas;
    bool m_hasPosition = false;
    QQuickWindow *m_window;
    QMultiMap<Dock::Area, Target> m_targets;
    MoveDropGuide *m_preview;
    QRegion m_mask;
};

#endif // DOCKMOVEGUIDE_H

/*
 * Declares a draggable bar that proposes positions to its owner through signals and keeps the
 * state of the current drag between mouse events.
 */
#ifndef DOCKAREARESIZEHANDLER_H
#define DOCKAREARESIZEHANDLER_H

#include <QQuickPaintedItem>

// The splitter between two neighbouring widgets of a split panel.
class DockAreaResizeHandler : public QQuickPaintedItem
{
    Q_OBJECT
public:
    explicit DockAreaResizeHandler(Qt::Orientation orientation, QQuickItem *parent = nullptr);

    Qt::Orientation orientation() const { return m_orientation; }
    int index() const { return m_index; }
    void setIndex(int index) { m_index = index; }
    // The handle's coordinate along the axis it moves on.
    qreal pos() const;
    // Moves the handle without emitting moving or moved, so the owner can place it during layout
    // without starting a drag cycle.
    void setPos(qreal pos);
    bool hovered() const { return m_hovered; }

    void paint(QPainter *painter) override;

signals:
    // The receiver must write ok before it returns, which rules out a queued connection.
    void moving(double pos, bool *ok);
    void moved();

protected:
    void hoverEnterEvent(QHoverEvent *event) override;
    void hoverLeaveEvent(QHoverEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    qreal along(const QPointF &p) const;

    Qt::Orientation m_orientation;
    bool m_hovered = false;
    // Pointer coordinate in the window at the press, along the moving axis; together with
    // m_handlePosAtPress it fixes the offset for the whole drag.
    qreal m_pressPos = 0;
    qreal m_handlePosAtPress = 0;
    int m_index = 0;
};

#endif // DOCKAREARESIZEHANDLER_H

#ifndef DEBUGRECT_H
#define DEBUGRECT_H

#include <QColor>
#include <QQuickPaintedItem>

// A filled rectangle of one colour, for looking at a layout while working on it.
class DebugRect : public QQuickPaintedItem
{
    Q_OBJECT
public:
    explicit DebugRect(const QColor &color, QQuickItem *parent = nullptr);
    void paint(QPainter *painter) override;

private:
    QColor m_color;
};

#endif // DEBUGRECT_H

#ifndef MOVEDROPGUIDE_H
#define MOVEDROPGUIDE_H

#include <QQuickPaintedItem>

// The translucent preview of the panel a drop would land in.
class MoveDropGuide : public QQuickPaintedItem
{
    Q_OBJECT
public:
    explicit MoveDropGuide(QQuickItem *parent = nullptr);
    void paint(QPainter *painter) override;
};

#endif // MOVEDROPGUIDE_H

/*
 * Fills the whole item with blue at 40% opacity, then resets the painter's opacity.
 */
#include "movedropguide.h"

#include <QPainter>

MoveDropGuide::MoveDropGuide(QQuickItem *parent) : QQuickPaintedItem(parent) {}

void MoveDropGuide::paint(QPainter *painter)
{
    painter->setOpacity(0.4);
    painter->fillRect(QRectF(0, 0, width(), height()), Qt::blue);
    painter->setOpacity(1);
}

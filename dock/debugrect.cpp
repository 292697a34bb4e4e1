/*
 * Paints the item's whole current bounds in the colour given at construction.
 */
#include "debugrect.h"

#include <QPainter>

DebugRect::DebugRect(const QColor &color, QQuickItem *parent) : QQuickPaintedItem(parent), m_color(color) {}

void DebugRect::paint(QPainter *painter)
{
    painter->fillRect(QRectF(0, 0, width(), height()), m_color);
}

/*
 * Draws the dock items with plain QPainter calls, sized from the item or rectangle passed in and
 * coloured mostly from the m_ colour members. For buttons a status comes along and picks the fill.
 * Icons go through iconToStr, which gives one letter that drawGlyph or paintDropButton draws in
 * the icon font. The colour setters are generated by one macro and change what later paints use.
 * Painter settings such as pen, brush and font stay changed on return.
 */
#include "style/defaultstyle.h"

#include "dockarea.h"
#include "dockarearesizehandler.h"
#include "dockcontainer.h"
#include "docktabbar.h"
#include "docktabbararrorbutton.h"
#include "docktabbutton.h"
#include "dockwidget.h"
#include "dockwidgetbackground.h"
#include "dockwidgetheader.h"
#include "dockwidgetheaderbutton.h"
#include "flatfill.h"

#include <QFontMetricsF>
#include <QPainter>

namespace {
// The family the glyph letters are drawn in. If no font of this name is loaded, Qt substitutes
// another and the plain letters appear.
const char *const kIconFamily = "dock_font_default";
}

DefaultStyle::DefaultStyle(QObject *parent) : QObject(parent) {}

// Upper and lower case are different glyphs: "l" is the left drop mark, "L" the left arrow.
QString DefaultStyle::iconToStr(Dock::Icon icon)
{
    switch (icon) {
    case Dock::CloseIcon:
        return QStringLiteral("c");
    case Dock::PinIcon:
        return QStringLiteral("p");
    case Dock::PopoutIcon:
        return QStringLiteral("o");
    case Dock::CenterDropIcon:
        return QStringLiteral("C");
    case Dock::LeftDropIcon:
        return QStringLiteral("l");
    case Dock::RightDropIcon:
        return QStringLiteral("r");
    case Dock::UpDropIcon:
        return QStringLiteral("u");
    case Dock::DownDropIcon:
        return QStringLiteral("d");
    case Dock::LeftArrowIcon:
        return QStringLiteral("L");
    case Dock::RightArrowIcon:
        return QStringLiteral("R");
    case Dock::UpArrowIcon:
        return QStringLiteral("U");
    case Dock::DownArrowIcon:
        return QStringLiteral("D");
    }
    return QString();
}

QFont DefaultStyle::font() const
{
    return QFont();
}

// A widget in a tabbed area gets no padding; a null widget, one without an area, or any other view
// gets 3.
qreal DefaultStyle::widgetPadding(DockWidget *widget) const
{
    if (widget && widget->dockArea() && widget->dockArea()->displayType() == Dock::TabbedView)
        return 0;
    return 3;
}

// Generates one setter per colour. The equality test keeps the signal to real changes, which also
// ends the loop when two bound properties set each other.
#define ZEMRA_DOCK_COLOR_SETTER(setter, member, signal)                                                      \
    void DefaultStyle::setter(const QColor &color)                                                           \
    {                                                                                                        \
        if (member == color)                                                                                 \
            return;                                                                                          \
        member = color;                                                                                      \
        emit signal(member);                                                                                 \
    }

ZEMRA_DOCK_COLOR_SETTER(setBackgroundColor, m_backgroundColor, backgroundColorChanged)
ZEMRA_DOCK_COLOR_SETTER(setMainColor, m_mainColor, mainColorChanged)
ZEMRA_DOCK_COLOR_SETTER(setBorderColor, m_borderColor, borderColorChanged)
ZEMRA_DOCK_COLOR_SETTER(setWidgetColor, m_widgetColor, widgetColorChanged)
ZEMRA_DOCK_COLOR_SETTER(setHoverColor, m_hoverColor, hoverColorChanged)
ZEMRA_DOCK_COLOR_SETTER(setPressColor, m_pressColor, pressColorChanged)
ZEMRA_DOCK_COLOR_SETTER(setTabAreaColor, m_tabAreaColor, tabAreaColorChanged)
ZEMRA_DOCK_COLOR_SETTER(setTextColor, m_textColor, textColorChanged)
ZEMRA_DOCK_COLOR_SETTER(setActiveTextColor, m_activeTextColor, activeTextColorChanged)

#undef ZEMRA_DOCK_COLOR_SETTER

void DefaultStyle::drawGlyph(QPainter *painter, Dock::Icon icon, const QRectF &rect, const QColor &color)
{
    QFont font(QString::fromLatin1(kIconFamily));
    // Seven tenths of the shorter side, cut to whole pixels and at least 6: a 15 by 20 box gives
    // 10, an 8 by 8 box gives 6 instead of 5.
    font.setPixelSize(qMax(6, int(qMin(rect.width(), rect.height()) * 0.7)));
    painter->setFont(font);
    painter->setPen(color);
    painter->drawText(rect, Qt::AlignCenter, iconToStr(icon));
}

void DefaultStyle::paintDockArea(QPainter *painter, DockArea *item)
{
    const QRectF r = DockFlatFill::tabAreaRect(this, item);
    if (r.isNull())
        return;
    painter->setPen(m_borderColor);
    painter->setBrush(m_tabAreaColor);
    painter->drawRect(r);
}

void DefaultStyle::paintDockContainer(QPainter *painter, DockContainer *item)
{
    painter->fillRect(QRectF(0, 0, item->width(), item->height()), m_backgroundColor);
}

void DefaultStyle::paintDropButton(QPainter *painter, Dock::Area area, const QRectF &rect, bool hot)
{
    QFont font(QString::fromLatin1(kIconFamily));
    font.setPointSize(24);
    painter->setFont(font);
    if (hot) {
        painter->setPen(m_activeTextColor);
    } else {
        painter->setPen(QColor(110, 110, 250));
        // Set before the fill, so the idle button's grey background is see-through too, not just
        // its glyph.
        painter->setOpacity(0.8);
    }
    painter->fillRect(rect, Qt::lightGray);
    Dock::Icon icon;
    bool hasGlyph = true;
    switch (area) {
    case Dock::Top:
        icon = Dock::UpDropIcon;
        break;
    case Dock::Bottom:
        icon = Dock::DownDropIcon;
        break;
    case Dock::Left:
        icon = Dock::LeftDropIcon;
        break;
    case Dock::Right:
        icon = Dock::RightDropIcon;
        break;
    case Dock::Center:
        icon = Dock::CenterDropIcon;
        break;
    default:
        // The icon is set only to have a value; hasGlyph keeps it from being drawn, so other areas
        // show just the grey fill.
        icon = Dock::CloseIcon;
        hasGlyph = false;
        break;
    }
    if (hasGlyph)
        painter->drawText(rect, Qt::AlignCenter, iconToStr(icon));
    painter->setOpacity(1);
}

void DefaultStyle::paintTabBar(QPainter *, DockTabBar *) {}

void DefaultStyle::paintTabButton(QPainter *painter, DockTabButton *item, Dock::ButtonStatus status)
{
    const int w = int(item->width());
    const int h = int(item->height());
    QRectF r(0, 0, item->width() - 1, item->height() - 1);
    // A button without a tab bar is drawn as if it sat on a top bar.
    const Qt::Edge edge = item->tabBar() ? item->tabBar()->edge() : Qt::TopEdge;
    // Ends are reduced by one so the lines fall on the last pixel inside: a 100 by 29 button has
    // its right line at x 99 and its bottom line at y 28.
    const QLine left(0, 0, 0, h - 1), top(0, 0, w - 1, 0), right(w - 1, 0, w - 1, h - 1),
        bottom(0, h - 1, w - 1, h - 1);
    QColor text = m_textColor;
    switch (status) {
    case Dock::Hovered:
    case Dock::Normal:
        painter->fillRect(r, status == Dock::Hovered ? m_hoverColor : m_backgroundColor);
        painter->setPen(m_borderColor);
        // An inactive tab gets one border line, on the side of the panel: the top for a bottom
        // bar, otherwise the bottom.
        painter->drawLine(edge == Qt::BottomEdge ? top : bottom);
        break;
    case Dock::Pressed:
    case Dock::Checked:
        painter->fillRect(r, m_tabAreaColor);
        if (edge == Qt::BottomEdge) {
            // The side towards the panel is drawn in the tab area colour, so the active tab runs
            // into the panel without a line; the other three sides get the border.
            painter->setPen(m_tabAreaColor);
            painter->drawLine(top);
            painter->setPen(m_borderColor);
            painter->drawLine(left);
            painter->drawLine(right);
            painter->drawLine(bottom);
        } else {
            painter->setPen(m_tabAreaColor);
            painter->drawLine(bottom);
            painter->setPen(m_borderColor);
            painter->drawLine(top);
            painter->drawLine(left);
            painter->drawLine(right);
        }
        text = m_activeTextColor;
        break;
    }
    // Keeps the centred title clear of the close button: a 100 wide button centres its text in 79
    // instead of 99.
    if (item->showCloseButton())
        r.setWidth(r.width() - 20);
    painter->setPen(text);
    painter->setFont(font());
    painter->drawText(r, Qt::AlignCenter, item->title());
}

void DefaultStyle::paintWidgetButton(QPainter *painter, DockWidgetHeaderButton *item,
                                     Dock::ButtonStatus status)
{
    painter->setRenderHint(QPainter::Antialiasing, true);
    if (status == Dock::Hovered || status == Dock::Pressed || status == Dock::Checked) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(status == Dock::Hovered ? m_hoverColor : m_pressColor);
        painter->drawEllipse(QRectF(0, 0, 15, 15));
    }
    drawGlyph(painter, item->icon(), QRectF(0, 0, item->width(), item->height()), m_textColor);
}

void DefaultStyle::paintResizeHandler(QPainter *painter, DockAreaResizeHandler *item,
                                      Dock::ButtonStatus status)
{
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(Qt::NoPen);
    painter->setBrush(status == Dock::Hovered ? QColor(Qt::gray) : QColor(Qt::lightGray));
    const QPointF c(item->width() / 2, item->height() / 2);
    // Three dots of radius 2, 10 apart around the centre, in a row for horizontal orientation and
    // in a column otherwise.
    const QPointF step = item->orientation() == Qt::Horizontal ? QPointF(10, 0) : QPointF(0, 10);
    for (const QPointF &p : {c - step, c, c + step})
        painter->drawEllipse(p, 2, 2);
}

void DefaultStyle::paintDockWidget(QPainter *painter, DockWidget *item)
{
    const bool framed = DockFlatFill::widgetFramed(item);
    QRectF r(0, 0, item->width(), item->height());
    qreal inset = 0;
    if (framed) {
        painter->fillRect(r, m_borderColor);
        inset = 1;
    }
    // Leaves a one pixel frame of border colour showing: a framed 100 by 50 widget is filled from
    // 1,1 at 98 by 48.
    painter->fillRect(r.adjusted(inset, inset, -inset, -inset), m_widgetColor);
}

void DefaultStyle::paintDockWidgetHeader(QPainter *painter, DockWidgetHeader *item)
{
    const QFont f = font();
    painter->setFont(f);
    const qreal w = QFontMetricsF(f).horizontalAdvance(item->title());
    const qreal m = item->closeButtonVisible() ? 32 : 10;
    // The pattern fills the gap between title and close button: width 200, title 60 and m 32 give
    // a start at 70 and a width of 98, ending at 168.
    painter->fillRect(QRect(int(w + 10), 10, int(item->width() - m - 10 - w), int(item->height() - 20)),
                      QBrush(m_mainColor, Qt::Dense6Pattern));
    painter->setPen(m_textColor);
    painter->drawText(QRectF(8, 0, item->width() - m, item->height()), Qt::AlignLeft | Qt::AlignVCenter,
                      item->title());
}

void DefaultStyle::paintDockWidgetBackground(QPainter *painter, DockWidgetBackground *item)
{
    // Fixed colours, so theming does not reach this background. The size less one keeps the one
    // pixel outline inside the item.
    painter->setPen(Qt::gray);
    painter->setBrush(Qt::white);
    painter->drawRect(QRectF(0, 0, item->width() - 1, item->height() - 1));
}

void DefaultStyle::paintDockTabBarArrowButton(QPainter *painter, DockTabBarArrorButton *item,
                                              Dock::ButtonStatus status)
{
    const QRectF r(0, 0, item->width(), item->height());
    QColor fill = m_backgroundColor;
    if (status == Dock::Hovered)
        fill = m_hoverColor;
    else if (status == Dock::Pressed || status == Dock::Checked)
        fill = m_pressColor;
    painter->fillRect(r, fill);
    drawGlyph(painter, item->icon(), r, m_textColor);
}

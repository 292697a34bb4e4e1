/*
 * Declares a style that is both an AbstractStyle, which dock items paint through, and a QObject,
 * which lets its colours be read, written and watched as Qt properties. Sizes are answered inline
 * as constants, apart from the widget padding; the paint methods read the colour members at each
 * call. Subclasses change the look by calling the setters in their constructors, after the members
 * below have their starting values. QObject stands first among the bases because moc requires it.
 */
#ifndef DEFAULTSTYLE_H
#define DEFAULTSTYLE_H

#include "style/abstractstyle.h"

#include <QColor>
#include <QObject>

// The framework's own look: flat fills and outlines in nine themable colours, glyphs from the
// dock_font_default icon font.
class DefaultStyle : public QObject, public AbstractStyle
{
    Q_OBJECT
    Q_PROPERTY(
        QColor backgroundColor READ backgroundColor WRITE setBackgroundColor NOTIFY backgroundColorChanged)
    Q_PROPERTY(QColor mainColor READ mainColor WRITE setMainColor NOTIFY mainColorChanged)
    Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor NOTIFY borderColorChanged)
    Q_PROPERTY(QColor widgetColor READ widgetColor WRITE setWidgetColor NOTIFY widgetColorChanged)
    Q_PROPERTY(QColor hoverColor READ hoverColor WRITE setHoverColor NOTIFY hoverColorChanged)
    Q_PROPERTY(QColor pressColor READ pressColor WRITE setPressColor NOTIFY pressColorChanged)
    Q_PROPERTY(QColor tabAreaColor READ tabAreaColor WRITE setTabAreaColor NOTIFY tabAreaColorChanged)
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor NOTIFY textColorChanged)
    Q_PROPERTY(
        QColor activeTextColor READ activeTextColor WRITE setActiveTextColor NOTIFY activeTextColorChanged)

public:
    // A style with a parent is deleted with it; the AbstractStyle destructor then clears the
    // current pointer if it was this style.
    explicit DefaultStyle(QObject *parent = nullptr);

    // Static, since the mapping depends on no colour or other state of the style.
    static QString iconToStr(Dock::Icon icon);

    QColor backgroundColor() const { return m_backgroundColor; }
    QColor mainColor() const { return m_mainColor; }
    QColor borderColor() const { return m_borderColor; }
    QColor widgetColor() const { return m_widgetColor; }
    QColor hoverColor() const { return m_hoverColor; }
    QColor pressColor() const { return m_pressColor; }
    QColor tabAreaColor() const { return m_tabAreaColor; }
    QColor textColor() const { return m_textColor; }
    QColor activeTextColor() const { return m_activeTextColor; }

    QFont font() const override;
    qreal tabBarSize() const override { return 29; }
    qreal resizeHandleSize() const override { return 8; }
    // The one size that depends on its argument; it accepts null.
    qreal widgetPadding(DockWidget *widget) const override;
    qreal widgetResizePadding() const override { return 6; }
    qreal widgetTabPadding() const override { return 5; }
    qreal dropButtonSize() const override { return 30; }
    qreal dropButtonSpace() const override { return 25; }

    void paintDockArea(QPainter *painter, DockArea *item) override;
    void paintDockContainer(QPainter *painter, DockContainer *item) override;
    void paintDropButton(QPainter *painter, Dock::Area area, const QRectF &rect, bool hot) override;
    void paintTabBar(QPainter *painter, DockTabBar *item) override;
    void paintTabButton(QPainter *painter, DockTabButton *item, Dock::ButtonStatus status) override;
    void paintWidgetButton(QPainter *painter, DockWidgetHeaderButton *item,
                           Dock::ButtonStatus status) override;
    void paintResizeHandler(QPainter *painter, DockAreaResizeHandler *item,
                            Dock::ButtonStatus status) override;
    void paintDockWidget(QPainter *painter, DockWidget *item) override;
    void paintDockWidgetHeader(QPainter *painter, DockWidgetHeader *item) override;
    void paintDockWidgetBackground(QPainter *painter, DockWidgetBackground *item) override;
    void paintDockTabBarArrowButton(QPainter *painter, DockTabBarArrorButton *item,
                                    Dock::ButtonStatus status) override;

public slots:
    // Writing the colour already held emits nothing. A new colour is stored before the signal goes
    // out, so a slot that reads the property back gets the new value.
    void setBackgroundColor(const QColor &color);
    void setMainColor(const QColor &color);
    void setBorderColor(const QColor &color);
    void setWidgetColor(const QColor &color);
    void setHoverColor(const QColor &color);
    void setPressColor(const QColor &color);
    void setTabAreaColor(const QColor &color);
    void setTextColor(const QColor &color);
    void setActiveTextColor(const QColor &color);

signals:
    // Each signal carries the colour just stored.
    void backgroundColorChanged(QColor backgroundColor);
    void mainColorChanged(QColor mainColor);
    void borderColorChanged(QColor borderColor);
    void widgetColorChanged(QColor widgetColor);
    void hoverColorChanged(QColor hoverColor);
    void pressColorChanged(QColor pressColor);
    void tabAreaColorChanged(QColor tabAreaColor);
    void textColorChanged(QColor textColor);
    void activeTextColorChanged(QColor activeTextColor);

private:
    // Leaves the painter with the icon font and the given colour as pen, so callers that draw text
    // afterwards must set their own.
    void drawGlyph(QPainter *painter, Dock::Icon icon, const QRectF &rect, const QColor &color);

    // Starting colours, in place before a subclass constructor body runs, so a colour it does not
    // set keeps the value here.
    QColor m_backgroundColor{"#e4e4e4"};
    QColor m_mainColor{"#4fc1e9"};
    // Starts equal to the main colour but is set on its own; changing one leaves the other.
    QColor m_borderColor{"#4fc1e9"};
    QColor m_widgetColor{Qt::white};
    QColor m_hoverColor{220, 220, 220};
    QColor m_pressColor{200, 200, 200};
    QColor m_tabAreaColor{Qt::white};
    QColor m_textColor{Qt::black};
    QColor m_activeTextColor{Qt::black};
};

#endif // DEFAULTSTYLE_H

/*
 * Declares the title bar, which owns no docking logic: it keeps the title and the move switch,
 * lays out its child items and passes clicks on to the widget given at construction.
 */
#ifndef DOCKWIDGETHEADER_H
#define DOCKWIDGETHEADER_H

#include <QQuickPaintedItem>

class DockWidget;
class DockWidgetHeaderButton;
class DockWidgetMoveHandler;

// The title bar of a dock widget: its title, pin and close buttons and the drag handle.
class DockWidgetHeader : public QQuickPaintedItem
{
    Q_OBJECT
public:
    explicit DockWidgetHeader(DockWidget *widget, QQuickItem *parent = nullptr);

    DockWidget *dockWidget() const { return m_widget; }
    QString title() const { return m_title; }
    DockWidgetHeaderButton *pinButton() const { return m_pinButton; }
    DockWidgetHeaderButton *closeButton() const { return m_closeButton; }
    DockWidgetMoveHandler *moveHandler() const { return m_moveHandler; }
    bool closeButtonVisible() const;
    void setCloseButtonVisible(bool visible);
    void setPinButtonVisible(bool visible);
    bool enableMove() const { return m_enableMove; }
    // Also enables or disables the move handler, which ignores presses and moves while disabled.
    void setEnableMove(bool enable);

    void paint(QPainter *painter) override;

public slots:
    void setTitle(const QString &title);

protected:
    void geometryChanged(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    // Set once by the constructor and not guarded, so the header must not use it after the widget
    // is gone.
    DockWidget *m_widget;
    QString m_title;
    // The header is the parent of these three children, which are deleted along with it.
    DockWidgetHeaderButton *m_pinButton;
    DockWidgetHeaderButton *m_closeButton;
    DockWidgetMoveHandler *m_moveHandler;
    bool m_enableMove = true;
};

#endif // DOCKWIDGETHEADER_H

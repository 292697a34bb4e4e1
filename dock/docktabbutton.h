#ifndef DOCKTABBUTTON_H
#define DOCKTABBUTTON_H

#include "dock.h"

#include <QQuickPaintedItem>

class DockTabBar;
class DockWidgetHeaderButton;

// One tab of a tabbed panel's tab bar, with an optional close button.
class DockTabButton : public QQuickPaintedItem
{
    Q_OBJECT
public:
    explicit DockTabButton(DockTabBar *tabBar, QQuickItem *parent = nullptr);

    DockTabBar *tabBar() const { return m_tabBar; }
    QString title() const { return m_title; }
    Dock::ButtonStatus status() const { return m_status; }
    bool showCloseButton() const { return m_showCloseButton; }
    DockWidgetHeaderButton *closeButton() const { return m_closeButton; }
    // The tab's width: the text's fit size plus room for the close button when it shows.
    qreal fitSize() const;

    void paint(QPainter *painter) override;

public slots:
    void setTitle(const QString &title);
    void setChecked(bool checked);
    void setFitSize(qreal fitSize);
    void setShowCloseButton(bool show);

signals:
    void clicked();
    void closeButtonClicked();

protected:
    void geometryChanged(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void hoverEnterEvent(QHoverEvent *event) override;
    void hoverLeaveEvent(QHoverEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void setStatus(Dock::ButtonStatus status);
    void placeCloseButton();

    DockTabBar *m_tabBar;
    QString m_title;
    Dock::ButtonStatus m_status = Dock::Normal;
    qreal m_fitSize = 0;
    bool m_showCloseButton = true;
    DockWidgetHeaderButton *m_closeButton;
};

#endif // DOCKTABBUTTON_H

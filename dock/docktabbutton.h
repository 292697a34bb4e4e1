#ifndef DOCKTABBUTTON_H
#define DOCKTABBUTTON_H

#include "abstractmouseresponsiveitem.h"

class DockTabBar;
class DockWidgetHeaderButton;

// One tab of a tabbed panel's tab bar, with an optional close button.
class DockTabButton : public AbstractMouseResponsiveItem
{
    Q_OBJECT
public:
    explicit DockTabButton(DockTabBar *tabBar, QQuickItem *parent = nullptr);

    DockTabBar *tabBar() const { return m_tabBar; }
    QString title() const { return m_title; }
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
    // A tab scrolled partly out of sight offers no close button: the button would close a pane
    // whose title is not seen. Its room stays, so the tab keeps its width.
    void setWhollyInView(bool inView);

signals:
    void clicked();
    void closeButtonClicked();

protected:
    void geometryChanged(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void placeCloseButton();

    DockTabBar *m_tabBar;
    QString m_title;
    qreal m_fitSize = 0;
    bool m_showCloseButton = true;
    bool m_whollyInView = true;
    DockWidgetHeaderButton *m_closeButton;
};

#endif // DOCKTABBUTTON_H

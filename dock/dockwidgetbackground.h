#ifndef DOCKWIDGETBACKGROUND_H
#define DOCKWIDGETBACKGROUND_H

#include <QQuickPaintedItem>

// A plain framed background a pane may put behind its content.
class DockWidgetBackground : public QQuickPaintedItem
{
    Q_OBJECT
public:
    explicit DockWidgetBackground(QQuickItem *parent = nullptr);
    void paint(QPainter *painter) override;
};

#endif // DOCKWIDGETBACKGROUND_H

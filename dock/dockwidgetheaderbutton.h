#ifndef DOCKWIDGETHEADERBUTTON_H
#define DOCKWIDGETHEADERBUTTON_H

#include "abstractbutton.h"

// The close and pin buttons of a widget header and of a tab.
class DockWidgetHeaderButton : public AbstractButton
{
    Q_OBJECT
public:
    explicit DockWidgetHeaderButton(QQuickItem *parent = nullptr);
    void paint(QPainter *painter) override;
};

#endif // DOCKWIDGETHEADERBUTTON_H

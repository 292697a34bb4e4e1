#ifndef DOCKTABBARARRORBUTTON_H
#define DOCKTABBARARRORBUTTON_H

#include "abstractbutton.h"

// The scroll arrows of a tab bar whose tabs do not fit.
class DockTabBarArrorButton : public AbstractButton
{
    Q_OBJECT
public:
    explicit DockTabBarArrorButton(QQuickItem *parent = nullptr);
    void paint(QPainter *painter) override;
};

#endif // DOCKTABBARARRORBUTTON_H

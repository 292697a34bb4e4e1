#ifndef VSLIGHTSTYLE_H
#define VSLIGHTSTYLE_H

#include "style/defaultstyle.h"

// A light look with the same geometry as the dark one.
class VSLightStyle : public DefaultStyle
{
    Q_OBJECT
public:
    explicit VSLightStyle(QObject *parent = nullptr);
};

#endif // VSLIGHTSTYLE_H

#ifndef VSDARKSTYLE_H
#define VSDARKSTYLE_H

#include "style/defaultstyle.h"

// The dark look the program installs at start-up.
class VSDarkStyle : public DefaultStyle
{
    Q_OBJECT
public:
    explicit VSDarkStyle(QObject *parent = nullptr);
};

#endif // VSDARKSTYLE_H

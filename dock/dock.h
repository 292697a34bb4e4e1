#ifndef DOCK_H
#define DOCK_H

#include <QObject>

// The enumerations shared by every item of the docking framework; QML reads them as Dock.Center,
// Dock.TabbedView and so on.
namespace Dock {
Q_NAMESPACE

enum Area
{
    NoArea = 0,
    Top = 1,
    Bottom = 2,
    Bottom2 = 128, // declared for completeness; nothing is ever placed there
    Left = 4,
    Right = 8,
    Float = 16,
    Detached = 32,
    Center = 64,
    AllSides = Top | Bottom | Left | Right,
    AllInsides = AllSides | Center | Float,
    AllAreas = AllSides | Float | Detached | Center
};
Q_ENUM_NS(Area)
Q_DECLARE_FLAGS(Areas, Area)
Q_FLAG_NS(Areas)

enum ButtonStatus
{
    Normal = 0,
    Hovered = 1,
    Pressed = 2,
    Checked = 3
};
Q_ENUM_NS(ButtonStatus)

enum DockWidgetDisplayType
{
    Hidden = 0,
    SplitView = 1,
    TabbedView = 2,
    StackedView = 3
};
Q_ENUM_NS(DockWidgetDisplayType)

enum Icon
{
    CloseIcon = 0,
    PinIcon,
    PopoutIcon,
    CenterDropIcon,
    LeftDropIcon,
    RightDropIcon,
    UpDropIcon,
    DownDropIcon,
    LeftArrowIcon,
    RightArrowIcon,
    UpArrowIcon,
    DownArrowIcon
};

// The five areas that own a panel, in the order the container creates and lays them out.
inline bool isPanelArea(int area)
{
    return area == Top || area == Bottom || area == Left || area == Right || area == Center;
}

} // namespace Dock

Q_DECLARE_OPERATORS_FOR_FLAGS(Dock::Areas)

#endif // DOCK_H

import QtQuick 2.15
import CusComp 1.0

// A plain area in the theme's background colour.
Rectangle {
    color: CusConfig.backgroundColor
}

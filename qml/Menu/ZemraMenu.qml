import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Window 2.15
import CusComp 1.0

// A menu or submenu in the look shared by every menu bar.
//
// A click on an entry closes the menus on its release. The second click of a double click then
// lands where the menu was a moment before and belongs to the menu as well: the place the menu
// covered takes the presses of one double-click interval after it closes, so that they reach no
// pane beneath it (the Library Navigator would choose and open the row there).
Menu {
    id: menu
    font.pixelSize: CusConfig.fontPixel
    font.family: CusConfig.fontFamily
    delegate: ZemraMenuItem {}
    background: Rectangle {
        implicitWidth: Screen.width * 0.104
        color: "#303030"
        border.color: "#d3d3d3"
        radius: 2
    }

    // The place the menu covered, in the window's overlay, while it takes the trailing presses.
    // A property, not a child: a child item of a menu would be one of its entries.
    property MouseArea trailingClickShield: MouseArea {
        objectName: "menuTrailingClickShield"
        visible: false
        // Under the popups of the overlay: a menu opened meanwhile takes its clicks.
        z: -1
        acceptedButtons: Qt.AllButtons
    }

    onAboutToHide: {
        var overlay = Overlay.overlay;
        if (!overlay || !background)
            return;
        var place = background.mapToItem(overlay, 0, 0, background.width, background.height);
        var shield = trailingClickShield;
        shield.parent = overlay;
        shield.x = place.x;
        shield.y = place.y;
        shield.width = place.width;
        shield.height = place.height;
        shield.visible = true;
        shieldTimer.restart();
    }

    Timer {
        id: shieldTimer
        interval: Qt.styleHints.mouseDoubleClickInterval
        onTriggered: {
            menu.trailingClickShield.visible = false;
            menu.trailingClickShield.parent = null;
        }
    }
}

import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Window 2.15
import CusComp 1.0

// A menu or submenu in the look shared by every menu bar.
//
// A click outside the open menu closes it and goes no further: the panes below the window's menu
// bar take no press while the menu is open (the Library Navigator would choose the row under the
// pointer). The bar's titles take theirs, so a click on another title opens that menu.
//
// A click on an entry closes the menus on its release. The second click of a double click then
// lands where the entry was a moment before and belongs to the menu as well: the place of the
// entry pressed last takes the left presses of one double-click interval after the menu closes,
// so that they reach no pane beneath it (the Library Navigator would choose and open the row
// there). Elsewhere, and with other buttons, the window takes clicks at once.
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

    // The entry of this menu pressed last while it is open (null when none).
    property Item pressedEntry: null

    // The place of the entry pressed last, in the window's overlay, while it takes the trailing
    // presses. A property, not a child: a child item of a menu would be one of its entries.
    property MouseArea trailingClickShield: MouseArea {
        objectName: "menuTrailingClickShield"
        visible: false
        // Under the popups of the overlay: a menu opened meanwhile takes its clicks.
        z: -1
        acceptedButtons: Qt.LeftButton
    }

    // Below the window's menu bar, under the popups of the overlay, while the menu is open: it
    // takes the press that closes the menu (the menu's own close policy closes it) and the
    // release after it. It goes once the menu is closed and no press is held on it.
    property MouseArea outsideShield: MouseArea {
        objectName: "menuOutsideShield"
        visible: false
        z: -1
        acceptedButtons: Qt.AllButtons
        onReleased: menu.dropOutsideShield()
        onCanceled: menu.dropOutsideShield()
    }
    function dropOutsideShield() {
        if (menu.visible || outsideShield.pressed)
            return;
        outsideShield.visible = false;
        outsideShield.parent = null;
    }

    onAboutToShow: {
        pressedEntry = null;
        var overlay = Overlay.overlay;
        if (!overlay)
            return;
        var bar = ApplicationWindow.menuBar;
        var top = bar && bar.visible ? Math.max(0, bar.mapToItem(overlay, 0, bar.height).y) : 0;
        var shield = outsideShield;
        shield.parent = overlay;
        shield.x = 0;
        shield.y = top;
        shield.width = overlay.width;
        shield.height = Math.max(0, overlay.height - top);
        shield.visible = true;
    }
    // Not at once: the press that closed the menu is still on its way to the shield.
    onClosed: Qt.callLater(dropOutsideShield)
    onAboutToHide: {
        var overlay = Overlay.overlay;
        var entry = pressedEntry;
        if (!overlay || !entry)
            return;
        var place = entry.mapToItem(overlay, 0, 0, entry.width, entry.height);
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

import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Window 2.15
import CusComp 1.0

// A menu bar built from an entry table. Each bar of the window is such a table; the look lives
// in ZemraMenu, ZemraMenuItem and ZemraMenuSeparator.
//
// Table rows:
//   { title: "File", items: [ ... ] }                          a menu or submenu
//   { text: "Open", icon: "file_open.png", shortcut: "Ctrl+o",
//     enabled: false, key: "openPrjMenu", action: function() {} } an entry
// A row's enabled is false (off until the window switches it on) or a function, which the entry
// follows as a binding. An entry without an action does nothing and is shown off, whatever its
// row says; so is a menu none of whose entries has an action, and its title with it.
//   { separator: true }                                        a separator
// A row's key names a property of the bar that receives the created menu or entry, so that the
// window can switch it on and off. A shortcut fires only while the bar is the one shown, and
// only an entry with an action has one.
// Object names, for finding them from outside: "bar:File" for a bar's title, "submenu:New" for
// an entry that opens a submenu (or stands for one that does nothing), "entry:Open" for an entry
// (its text up to the shortcut).
MenuBar {
    id: bar

    property var entries: []
    // True while this bar is the window's menu bar; its shortcuts work only then.
    property bool shown: false
    readonly property real menuwidth: Screen.width * 0.104
    readonly property real menuheight: Screen.height * 0.027
    // The shortcuts of the bar, in table order.
    property var shortcuts: []
    // Presses on the bar's titles so far.
    property int titlePresses: 0

    signal built

    font.pixelSize: CusConfig.fontPixel
    font.family: CusConfig.fontFamily

    delegate: MenuBarItem {
        id: barItem
        objectName: "bar:" + text
        font: bar.font
        enabled: menu === null || menu.enabled
        opacity: enabled ? 1 : 0.3
        onPressed: ++bar.titlePresses
        contentItem: Text {
            text: barItem.text
            font: barItem.font
            color: "white"
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        background: Rectangle {
            implicitHeight: bar.menuheight
            color: barItem.highlighted ? "#5855AC" : "transparent"
        }
    }

    background: Rectangle {
        implicitHeight: bar.menuheight
        color: "#303030"
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: "#d3d3d3"
        }
    }

    Component {
        id: menuComponent
        ZemraMenu {}
    }
    Component {
        id: entryComponent
        ZemraMenuItem {}
    }
    Component {
        id: separatorComponent
        ZemraMenuSeparator {}
    }
    Component {
        id: shortcutComponent
        Shortcut {
            context: Qt.WindowShortcut
        }
    }

    function remember(row, object) {
        if (row.key !== undefined)
            bar[row.key] = object;
    }

    // Whether any of the rows, or of their submenus' rows, has an action.
    function acts(rows) {
        for (var i = 0; i < rows.length; ++i) {
            var row = rows[i];
            if (row.action !== undefined || (row.items !== undefined && acts(row.items)))
                return true;
        }
        return false;
    }

    function makeMenu(row, parentObject) {
        var menu = menuComponent.createObject(parentObject, {
            "title": row.title
        });
        if (row.enabled === false || !acts(row.items))
            menu.enabled = false;
        fill(menu, row.items);
        if (parentObject === bar)
            menu.aboutToHide.connect(function () {
                settleAfterClose(menu);
            });
        remember(row, menu);
        return menu;
    }

    // A menu of the bar that closes while the mouse rests on its title: the bar then keeps
    // counting it open, so that the press on the title that closed it does not open it again on
    // its release. When the close came from anything but that press (Escape), nothing follows to
    // end the count: the next click on a title would close the menu counted open instead of
    // opening one, and menus would open on hover alone. The title's own trigger, the path a click
    // on an open menu's title takes, ends the count once the close is through.
    function settleAfterClose(menu) {
        var title = null;
        for (var i = 0; i < bar.count; ++i)
            if (bar.itemAt(i).menu === menu)
                title = bar.itemAt(i);
        if (title === null || !title.hovered || !title.highlighted)
            return;
        var presses = titlePresses;
        Qt.callLater(function () {
            if (titlePresses === presses && !menu.visible && title.highlighted)
                title.triggered();
        });
    }

    function makeEntry(row, menu) {
        var entry = entryComponent.createObject(menu.contentItem, {
            "objectName": "entry:" + row.text.split("   ")[0],
            "text": row.text,
            "iconName": row.icon === undefined ? "" : row.icon
        });
        if (row.enabled === false || row.action === undefined)
            entry.enabled = false;
        else if (typeof row.enabled === "function")
            entry.enabled = Qt.binding(row.enabled);
        if (row.action !== undefined)
            entry.triggered.connect(row.action);
        // An entry that does nothing takes no key: its shortcut would swallow the key window-wide
        // while the bar shows, before the focused pane (the Logs pane's Ctrl+C, the layer table's
        // copy and paste) sees it.
        if (row.shortcut !== undefined && row.action !== undefined) {
            var shortcut = shortcutComponent.createObject(bar, {
                "sequence": row.shortcut
            });
            shortcut.enabled = Qt.binding(function () {
                return bar.shown && entry.enabled && (menu.enabled === undefined || menu.enabled);
            });
            shortcut.activated.connect(row.action);
            var list = bar.shortcuts;
            list.push(shortcut);
            bar.shortcuts = list;
        }
        remember(row, entry);
        return entry;
    }

    // A submenu none of whose entries does anything: an entry that is off, with the submenu's
    // title and arrow. (A submenu that is off still opens when its entry is clicked.)
    function makeDeadSubmenu(row, menu) {
        var entry = entryComponent.createObject(menu.contentItem, {
            "objectName": "submenu:" + row.title,
            "text": row.title,
            "showsArrow": true
        });
        entry.enabled = false;
        remember(row, entry);
        return entry;
    }

    function fill(menu, rows) {
        for (var i = 0; i < rows.length; ++i) {
            var row = rows[i];
            if (row.separator === true)
                menu.addItem(separatorComponent.createObject(menu.contentItem));
            else if (row.items !== undefined && acts(row.items))
                menu.addMenu(makeMenu(row, menu));
            else if (row.items !== undefined)
                menu.addItem(makeDeadSubmenu(row, menu));
            else
                menu.addItem(makeEntry(row, menu));
        }
        // As wide as the widest entry, never narrower than the bar's menu width.
        var widest = bar.menuwidth;
        for (var j = 0; j < menu.count; ++j)
            widest = Math.max(widest, menu.itemAt(j).implicitWidth);
        menu.width = widest;
    }

    Component.onCompleted: {
        for (var i = 0; i < entries.length; ++i)
            bar.addMenu(makeMenu(entries[i], bar));
        built();
    }
}

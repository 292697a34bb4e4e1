import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Window 2.15
import CusComp 1.0

// One entry of a menu, in the look shared by every menu bar.
MenuItem {
    id: entry
    // File name of the entry's picture under qrc:/CusComp/Images/, empty for none.
    property string iconName: ""
    objectName: subMenu !== null ? "submenu:" + subMenu.title : ""
    // The submenu arrow; also on the entry standing for a submenu that does nothing (it opens
    // none).
    property bool showsArrow: subMenu !== null
    readonly property real menuwidth: Screen.width * 0.104
    readonly property real menuheight: Screen.height * 0.027

    // At least the bar's menu width; wider when the text needs it, so no entry is cut.
    implicitWidth: Math.max(menuwidth, contentItem.implicitWidth)
    implicitHeight: menuheight
    padding: 0
    opacity: enabled ? 1 : 0.3
    font.pixelSize: CusConfig.fontPixel
    font.family: CusConfig.fontFamily
    // The menu keeps the place of a pressed entry for the second click of a double click.
    onPressed: {
        if (entry.menu && entry.menu.pressedEntry !== undefined)
            entry.menu.pressedEntry = entry;
    }

    indicator: Item {
        x: 0
        width: entry.menuwidth * 0.15
        height: entry.height
        Image {
            anchors.centerIn: parent
            width: parent.width * 0.86
            height: Math.min(parent.height, parent.width) * 0.86
            fillMode: Image.PreserveAspectFit
            source: entry.iconName === "" ? "" : "qrc:/CusComp/Images/" + entry.iconName
            visible: entry.iconName !== ""
        }
    }

    arrow: Canvas {
        x: entry.width - width
        width: 40
        height: entry.height
        visible: entry.showsArrow
        onPaint: {
            var ctx = getContext("2d");
            ctx.clearRect(0, 0, width, height);
            ctx.fillStyle = "white";
            ctx.beginPath();
            ctx.moveTo(15, 11);
            ctx.lineTo(width - 15, height / 2);
            ctx.lineTo(15, height - 11);
            ctx.closePath();
            ctx.fill();
        }
    }

    contentItem: Text {
        leftPadding: entry.menuwidth * 0.15
        rightPadding: entry.arrow.width
        text: entry.text
        font: entry.font
        color: "white"
        horizontalAlignment: Text.AlignLeft
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    background: Rectangle {
        implicitWidth: entry.menuwidth
        implicitHeight: entry.menuheight
        color: entry.highlighted ? "#5855AC" : "transparent"
    }
}

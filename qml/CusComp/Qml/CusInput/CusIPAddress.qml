import QtQuick 2.15
import CusComp 1.0

// An IPv4 address in one bordered field: four number inputs of 0 to 255 joined by ".".
// A "." typed in an octet moves on to the next one.
Rectangle {
    id: root

    property int defaultW: 40
    readonly property string address: [o0.text, o1.text, o2.text, o3.text].join(".")
    readonly property bool acceptableInput: o0.acceptableInput && o1.acceptableInput
                                            && o2.acceptableInput && o3.acceptableInput
    readonly property bool editing: o0.activeFocus || o1.activeFocus || o2.activeFocus || o3.activeFocus

    // Fills the four octets from "a.b.c.d"; returns false (and changes nothing) for any other text.
    function setAddress(text) {
        const parts = String(text).split(".");
        if (parts.length !== 4 || parts.some(p => !/^\d{1,3}$/.test(p) || Number(p) > 255))
            return false;
        o0.text = parts[0];
        o1.text = parts[1];
        o2.text = parts[2];
        o3.text = parts[3];
        return true;
    }
    function octet(i) {
        return [o0, o1, o2, o3][i];
    }

    implicitWidth: row.implicitWidth + 8
    implicitHeight: CusConfig.fixedHeight
    radius: CusConfig.controlBorderRadius
    color: enabled ? CusConfig.controlColor : CusConfig.controlColor_disabled
    border.width: 1
    border.color: (hover.containsMouse || editing) && enabled ? CusConfig.controlBorderColor_hovered
                                                             : CusConfig.controlBorderColor

    MouseArea {
        id: hover
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.NoButton
    }

    component Octet: TextInput {
        property Item nextOctet: null
        width: root.defaultW
        height: root.height
        maximumLength: 3
        horizontalAlignment: TextInput.AlignHCenter
        verticalAlignment: TextInput.AlignVCenter
        selectByMouse: true
        font.family: CusConfig.fontFamily
        font.pixelSize: CusConfig.fontPixel
        color: root.enabled ? CusConfig.textColor : CusConfig.textColor_disabled
        selectionColor: CusConfig.controlColor_pressed
        selectedTextColor: CusConfig.textColor_pressed
        // 0 to 255, without leading zeros; a digit that would leave that range is refused.
        validator: RegularExpressionValidator { regularExpression: /25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9]/ }
        Keys.onPressed: (event) => {
            if (event.key === Qt.Key_Period && nextOctet) {
                nextOctet.forceActiveFocus();
                nextOctet.selectAll();
                event.accepted = true;
            }
        }
    }
    component Dot: Text {
        text: "."
        width: 6
        height: root.height
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.family: CusConfig.fontFamily
        font.pixelSize: CusConfig.fontPixel
        color: CusConfig.textColor
    }

    Row {
        id: row
        anchors.centerIn: parent
        Octet { id: o0; objectName: "octet0"; nextOctet: o1 }
        Dot { }
        Octet { id: o1; objectName: "octet1"; nextOctet: o2 }
        Dot { }
        Octet { id: o2; objectName: "octet2"; nextOctet: o3 }
        Dot { }
        Octet { id: o3; objectName: "octet3" }
    }
}

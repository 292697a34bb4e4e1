pragma Singleton
import QtQuick 2.15
import QtQuick.Window 2.15

// The look of every screen: font, sizes that follow the primary screen, and six colour
// themes. A theme is chosen by assigning currentTheme (0 to 5; other values are ignored).
QtObject {
    id: config
    objectName: "config"

    property string fontFamily: "微软雅黑"
    // A context object "trans" may supply a suffix for the translatable texts; without one
    // the suffix is empty. Read through typeof so a missing object throws nothing.
    property string transString: (typeof trans !== "undefined" && trans
                                  && trans.transString !== undefined && trans.transString !== null)
                                 ? String(trans.transString) : ""
    property int fontPixel: Screen.width * 0.007
    property int fixedHeight: Screen.height * 0.028
    property int maximumLength: 64
    property int controlBorderRadius: 4
    property int scrollBarRadius: 2
    property int scrollBarMinLen: Screen.width * 0.02
    property int scrollBarSize: Screen.width * 0.005
    property int scrollBarSize_Smaller: Screen.width * 0.002
    property int tipTextPixel: Screen.width * 0.006
    property string imagePathPrefix: "qrc:/CusComp/Images/"

    property color themeColor
    property color backgroundColor
    property color textColor
    Behavior on themeColor { ColorAnimation { duration: 400 } }
    Behavior on backgroundColor { ColorAnimation { duration: 400 } }
    Behavior on textColor { ColorAnimation { duration: 400 } }

    property color imageColor_hovered: Qt.darker(themeColor, 1.2)
    property color controlBorderColor_hovered: Qt.darker(themeColor, 1.2)
    property color controlColor_hovered: Qt.darker(themeColor, 1.2)
    property color imageColor_pressed: Qt.darker(themeColor, 1.4)
    property color controlBorderColor_pressed: Qt.darker(themeColor, 1.4)
    property color controlColor_pressed: Qt.darker(themeColor, 1.4)
    property color controlColor
    // A disabled control keeps nearly the face of an enabled one (an empty check box still
    // reads as empty); its dimmed text stays readable on it.
    property color controlColor_disabled: Qt.lighter(controlColor, 1.15)
    property color controlBorderColor_disabled: controlColor_disabled
    // A checked and a hovered row of a list: their text is the theme's text colour.
    property color rowColor_checked: Qt.tint(controlColor, "#594a7fd0")
    property color rowColor_hovered: Qt.lighter(controlColor, 1.3)

    property color splitLineColor
    property color invalidColor
    property color alterColor
    property color tipBackgroundColor
    property color tipBorderColor
    property color textColor_disabled
    // A text field's placeholder: a light grey in italics on every theme's field, so a hint such
    // as "127.0.0.1" never reads as a value typed in. Fields show it with font.italic while empty.
    readonly property color placeholderTextColor: "#a8a8a8"
    property color textColor_hovered
    property color textColor_pressed
    property color controlBorderColor
    property color imageColor
    property color imageColor_disabled
    property color scrollBarBackgroundColor
    property color scrollBarBackgroundColor_hovered

    property int currentTheme: -1

    // The theme whose colours are in place; -1 before completion.
    property int _appliedTheme: -1

    readonly property var _colourNames: [
        "themeColor", "backgroundColor", "textColor", "splitLineColor", "invalidColor",
        "alterColor", "tipBackgroundColor", "tipBorderColor", "textColor_disabled",
        "textColor_hovered", "textColor_pressed", "controlColor", "controlBorderColor",
        "imageColor", "imageColor_disabled", "scrollBarBackgroundColor",
        "scrollBarBackgroundColor_hovered"
    ]

    property ListModel themes: ListModel {
        ListElement {
            name: "Red"
            themeColor: "#ec4141"; backgroundColor: "#ffffff"; textColor: "#282828"
            splitLineColor: "#f38d8d"; invalidColor: "#e29696"; alterColor: "#8a8a9b"
            tipBackgroundColor: "#ffffff"; tipBorderColor: "#767676"
            textColor_disabled: "#9f9fcf"; textColor_hovered: "#686868"; textColor_pressed: "#212121"
            controlColor: "#f5f5f6"; controlBorderColor: "#cbcbcb"
            imageColor: "#373737"; imageColor_disabled: "#9f9fcf"
            scrollBarBackgroundColor: "#e0e0e0"; scrollBarBackgroundColor_hovered: "#cfcfd1"
        }
        ListElement {
            name: "Black"
            themeColor: "#222225"; backgroundColor: "#2b2b2b"; textColor: "#d0d0d0"
            splitLineColor: "#2d2d30"; invalidColor: "#782c2c"; alterColor: "#383838"
            tipBackgroundColor: "#ffffff"; tipBorderColor: "#767676"
            textColor_disabled: "#8c8c8c"; textColor_hovered: "#ffffff"; textColor_pressed: "#d2d2d2"
            controlColor: "#333333"; controlBorderColor: "#555555"
            imageColor: "#adafb2"; imageColor_disabled: "#989898"
            scrollBarBackgroundColor: "#3f3f3f"; scrollBarBackgroundColor_hovered: "#4a4a4a"
        }
        ListElement {
            name: "Pink"
            themeColor: "#faa0c5"; backgroundColor: "#ffffff"; textColor: "#5c5c5c"
            splitLineColor: "#fbb8d0"; invalidColor: "#e29696"; alterColor: "#8a8a9b"
            tipBackgroundColor: "#ffffff"; tipBorderColor: "#767676"
            textColor_disabled: "#9f9fcf"; textColor_hovered: "#181818"; textColor_pressed: "#000000"
            controlColor: "#f5f5f6"; controlBorderColor: "#cbcbcb"
            imageColor: "#373737"; imageColor_disabled: "#9f9fcf"
            scrollBarBackgroundColor: "#e0e0e0"; scrollBarBackgroundColor_hovered: "#cfcfd1"
        }
        ListElement {
            name: "Gold"
            themeColor: "#fed98f"; backgroundColor: "#ffffff"; textColor: "#5c5c5c"
            splitLineColor: "#f0c896"; invalidColor: "#e29696"; alterColor: "#8a8a9b"
            tipBackgroundColor: "#ffffff"; tipBorderColor: "#767676"
            textColor_disabled: "#9f9fcf"; textColor_hovered: "#181818"; textColor_pressed: "#000000"
            controlColor: "#f5f5f6"; controlBorderColor: "#cbcbcb"
            imageColor: "#373737"; imageColor_disabled: "#9f9fcf"
            scrollBarBackgroundColor: "#e0e0e0"; scrollBarBackgroundColor_hovered: "#cfcfd1"
        }
        ListElement {
            name: "Green"
            themeColor: "#58c979"; backgroundColor: "#ffffff"; textColor: "#5c5c5c"
            splitLineColor: "#89d3ad"; invalidColor: "#e29696"; alterColor: "#8a8a9b"
            tipBackgroundColor: "#ffffff"; tipBorderColor: "#767676"
            textColor_disabled: "#9f9fcf"; textColor_hovered: "#181818"; textColor_pressed: "#000000"
            controlColor: "#f5f5f6"; controlBorderColor: "#cbcbcb"
            imageColor: "#373737"; imageColor_disabled: "#9f9fcf"
            scrollBarBackgroundColor: "#e0e0e0"; scrollBarBackgroundColor_hovered: "#cfcfd1"
        }
        ListElement {
            name: "Blue"
            themeColor: "#67c1fd"; backgroundColor: "#ffffff"; textColor: "#5c5c5c"
            splitLineColor: "#92cefc"; invalidColor: "#e29696"; alterColor: "#8a8a9b"
            tipBackgroundColor: "#ffffff"; tipBorderColor: "#767676"
            textColor_disabled: "#9f9fcf"; textColor_hovered: "#181818"; textColor_pressed: "#000000"
            controlColor: "#f5f5f6"; controlBorderColor: "#cbcbcb"
            imageColor: "#373737"; imageColor_disabled: "#9f9fcf"
            scrollBarBackgroundColor: "#e0e0e0"; scrollBarBackgroundColor_hovered: "#cfcfd1"
        }
    }

    onCurrentThemeChanged: {
        if (currentTheme < 0 || currentTheme >= themes.count) {
            // Not a theme: keep the colours and the index of the one in place.
            if (currentTheme !== _appliedTheme)
                currentTheme = _appliedTheme
            return
        }
        var entry = themes.get(currentTheme)
        for (var i = 0; i < _colourNames.length; ++i)
            config[_colourNames[i]] = entry[_colourNames[i]]
        _appliedTheme = currentTheme
    }

    Component.onCompleted: currentTheme = 1
}

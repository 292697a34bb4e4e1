pragma Singleton
import QtQuick 2.15
import QtQuick.Window 2.15

// Column width bounds of every table: the check column and the range a column can be
// dragged to.
QtObject {
    readonly property int column0Width: Screen.width * 0.02
    readonly property int minWidth: Screen.width * 0.08
    readonly property int maxWidth: Screen.width * 0.4

    function bound(minValue, midValue, maxValue) {
        return Math.max(minValue, Math.min(midValue, maxValue))
    }
}

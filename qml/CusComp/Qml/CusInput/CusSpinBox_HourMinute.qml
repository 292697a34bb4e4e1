import QtQuick 2.15
import CusComp 1.0

// A time of day: an hour box (0 to 23) and a minute box (0 to 59), each shown with two digits.
Row {
    id: root
    property int hour: 0
    property int minute: 0
    property int defaultSpinWidth: 60
    spacing: 2

    function twoDigits(value) {
        return value < 10 ? "0" + value : "" + value
    }

    onHourChanged: hourBox.value = hour
    onMinuteChanged: minuteBox.value = minute

    CusSpinBox {
        id: hourBox
        objectName: "hourBox"
        width: root.defaultSpinWidth
        from: 0
        to: 23
        value: root.hour
        textFromValue: function(value) { return root.twoDigits(value) }
        valueFromText: function(text) { return parseInt(text, 10) }
        onValueChanged: root.hour = value
    }
    BasicText {
        height: hourBox.height
        text: ":"
    }
    CusSpinBox {
        id: minuteBox
        objectName: "minuteBox"
        width: root.defaultSpinWidth
        from: 0
        to: 59
        value: root.minute
        textFromValue: function(value) { return root.twoDigits(value) }
        valueFromText: function(text) { return parseInt(text, 10) }
        onValueChanged: root.minute = value
    }
}

import QtQuick 2.15
import QtQuick.Controls 2.15

// A status row. Not shown by the window.
Row {
    Label {
        text: "Status: Ready"
    }
}

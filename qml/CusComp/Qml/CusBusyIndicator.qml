import QtQuick 2.15
import QtQuick.Controls 2.15

BusyIndicator {
    property color busyColor: "#38a9e4"
}

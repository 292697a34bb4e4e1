import QtQuick 2.15
import QtQuick.Window 2.15
import QtQuick.Controls 2.15

ApplicationWindow {
    id: root
    objectName: "mainWindow"
    title: "Zemra EDA Librarian 2023.1"
    width: Screen.width * 0.8
    height: Screen.height * 0.8
    visible: true

    Label {
        anchors.centerIn: parent
        text: "Zemra EDA Librarian"
    }
}

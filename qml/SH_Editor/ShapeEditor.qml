import QtQuick 2.15
import QtQuick.Controls 2.15
import CusComp 1.0

// The shape editor pane: a sample of the library's controls.
Pane {
    id: pane
    objectName: "shapeEditor"

    property var dockGroup: null

    clip: true
    background: Rectangle {
        color: CusConfig.backgroundColor
    }

    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 10

        BasicText {
            text: "CheckBox"
        }
        Row {
            spacing: 10
            CusCheckBox {
                text: "unchecked"
            }
            CusCheckBox {
                text: "checked"
                checked: true
            }
            CusCheckBox {
                text: "disable"
                enabled: false
            }
            CusCheckBox {
                text: "disable & checked"
                enabled: false
                checked: true
            }
        }
        Row {
            spacing: 10
            CusSwitch {
                checked: false
            }
            CusSwitch {
                checked: true
            }
        }
        Item {
            width: 20
            height: 30
        }
        BasicText {
            text: "ComboBox"
        }
        Row {
            spacing: 10
            CusComboBox {
                width: 120
                model: 10
            }
            CusComboBox {
                width: 120
                model: ["Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"]
            }
            CusComboBox {
                width: 120
                height: 26
                font.pixelSize: 10
                textRole: "name"
                model: ListModel {
                    ListElement {
                        name: "Apple"
                        cost: 2.45
                    }
                    ListElement {
                        name: "Orange"
                        cost: 3.25
                    }
                    ListElement {
                        name: "Banana"
                        cost: 1.95
                    }
                }
            }
        }
        Item {
            width: 20
            height: 30
        }
        BasicText {
            text: "Slider"
        }
        CusSlider {
            width: 200
            from: 0
            to: 200
        }
        CusSlider_Spin {
            width: 200
            from: 0
            to: 100
        }
        CusSpinBox_HourMinute {
        }
        Item {
            width: 20
            height: 30
        }
        BasicText {
            text: "TextInput"
        }
        CusTextField {
            width: 200
        }
        CusTextField_Search {
            width: 200
        }
    }
}

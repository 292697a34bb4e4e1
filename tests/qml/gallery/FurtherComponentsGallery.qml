import QtQuick 2.15
import QtQuick.Controls 2.15
import CusComp 1.0

// A page that shows the further components of CusComp side by side: the transitions frozen
// half-way, page switches, popups, the guide wizard, layer-panel controls and the variants.
CusBackground {
    id: gallery
    width: 1900
    height: 1040

    // The half-way point at which the transitions are shown.
    property real frozenPercent: 55
    property alias transitionRepeater: transitions
    property alias switchRepeater: switches
    property alias wizard: demoWizard

    component Panel: Rectangle {
        property string title: ""
        default property alias content: body.data
        color: Qt.lighter(CusConfig.backgroundColor, 1.25)
        border.color: CusConfig.controlBorderColor
        radius: 4
        Text {
            x: 10; y: 6
            text: parent.title
            color: CusConfig.textColor
            font.pixelSize: 15
            font.bold: true
        }
        Item {
            id: body
            x: 10; y: 30
            width: parent.width - 20
            height: parent.height - 40
        }
    }

    // The sample page the transitions reveal.
    component SamplePage: Rectangle {
        property string label: ""
        gradient: Gradient {
            GradientStop { position: 0; color: "#3a7bd5" }
            GradientStop { position: 1; color: "#00d2a0" }
        }
        Text {
            anchors.centerIn: parent
            text: parent.label
            color: "white"
            font.pixelSize: 16
            font.bold: true
        }
    }

    Panel {
        id: transitionPanel
        title: "Shader transitions at " + gallery.frozenPercent + " %"
        x: 10; y: 10; width: 1880; height: 200
        Row {
            spacing: 10
            Repeater {
                id: transitions
                model: ["ABoard", "ACircle", "ACleavage", "ACross", "ADiagonal", "ADissolve",
                        "AGrad", "ALouver", "ARhombus", "ASector", "ASquare", "AWheel"]
                Item {
                    width: 145; height: 150
                    property Item effect: effectLoader.item
                    SamplePage { id: page; width: 145; height: 125; label: modelData }
                    ShaderEffectSource { id: pageSource; sourceItem: page; hideSource: true }
                    Loader {
                        id: effectLoader
                        width: 145; height: 125
                        source: "qrc:/CusComp/Qml/CusEffect/" + modelData + ".qml"
                        onLoaded: {
                            item.effectSource = pageSource;
                            item.percent = Qt.binding(() => gallery.frozenPercent);
                        }
                    }
                    Text {
                        y: 130
                        text: modelData
                        color: CusConfig.textColor
                        font.pixelSize: 13
                    }
                }
            }
        }
    }

    Panel {
        title: "Page switches (shown)"
        x: 10; y: 220; width: 620; height: 200
        Row {
            spacing: 10
            Repeater {
                id: switches
                model: ["SCircle", "SLouver", "SDissolve", "SFadeInOut"]
                Item {
                    width: 140; height: 150
                    property Item pageSwitch: switchLoader.item
                    Loader {
                        id: switchLoader
                        width: 140; height: 125
                        source: "qrc:/CusComp/Qml/CusPageSwitch/" + modelData + ".qml"
                        onLoaded: {
                            item.duration = 30;
                            item.sourceItem = pageComponent.createObject(null, { label: modelData });
                            item.state = "show";
                        }
                    }
                    Text { y: 130; text: modelData; color: CusConfig.textColor; font.pixelSize: 13 }
                }
            }
        }
        Component { id: pageComponent; SamplePage { } }
    }

    Panel {
        title: "Popups"
        x: 640; y: 220; width: 620; height: 200
        CusTriangleTipBorder {
            x: 0; y: 10; width: 150; height: 70
            trianglePos: 1
            Text { x: 10; y: 10; text: "Tip border, right"; color: CusConfig.textColor; font.pixelSize: 13 }
        }
        CusTriangleTipBorder {
            x: 0; y: 95; width: 150; height: 60
            trianglePos: 2
            triangleX: 30
            Text { x: 10; y: 22; text: "Tip border, top"; color: CusConfig.textColor; font.pixelSize: 13 }
        }
        CusButton {
            id: popupAnchor
            x: 240; y: 10; width: 140
            text: "CusPopup"
            CusPopup {
                id: popup
                backgroundWidth: 160
                backgroundHeight: 90
                verticalOffset: 10
                borderWidth: 1
                Text { text: "Popup content"; color: "#282828"; font.pixelSize: 13; x: 10; y: 10 }
            }
        }
        CusButton {
            x: 430; y: 120; width: 150
            text: "Triangle tool tip"
            CusToolTip_Triangle { text: "A tool tip"; tipVisible: true; delay: 0 }
        }
    }

    Panel {
        title: "Guide wizard"
        x: 1270; y: 220; width: 620; height: 400
        Item {
            anchors.fill: parent
            CusButton { objectName: "galleryOpen"; x: 20; y: 20; width: 100; text: "Open" }
            CusButton { objectName: "gallerySave"; x: 140; y: 20; width: 100; text: "Save" }
            CusTextField { x: 20; y: 70; width: 300; text: "A field" }
            CusWizard {
                id: demoWizard
                model: [
                    { targetObjectName: "gallerySave", wizardName: "Save the project",
                      wizardDescript: "Writes the open project to its file." },
                    { targetObjectName: "galleryOpen", wizardName: "Open a project",
                      wizardDescript: "Chooses a project file." }
                ]
            }
        }
    }

    Panel {
        title: "Layer panel"
        x: 10; y: 430; width: 620; height: 190
        Row {
            spacing: 14
            CustomLayButton { text: "Top"; image_url: CusConfig.imagePathPrefix + "particle.png" }
            CustomLayButton { text: "Bottom"; unpressedColor: "#dfe9f5" }
            CustomLayCheckBox { checked: true; height: 50; textColor: CusConfig.textColor }
            CustomLayCheckBox { text: "Silk"; height: 50; textColor: CusConfig.textColor }
            CustomLayScrollView {
                width: 200; height: 130
                Column {
                    Repeater {
                        model: 12
                        Text { text: "Layer " + (index + 1); color: CusConfig.textColor; font.pixelSize: 13; width: 260 }
                    }
                }
            }
        }
    }

    Panel {
        title: "Buttons"
        x: 640; y: 430; width: 620; height: 190
        Column {
            spacing: 12
            Row {
                spacing: 10
                CusButton_Gradient { width: 110; text: "Gradient" }
                CusButton_Red { width: 90; text: "Red" }
                CusButton_White { width: 90; text: "White" }
                CusButton_White { width: 90; text: "Disabled"; enabled: false }
                CusTextButton { text: "Text button" }
            }
            Row {
                Repeater {
                    model: ["Footprints", "Padstacks", "Pads"]
                    CusRoundTabButton {
                        width: 110
                        tabIndex: index
                        currentTabIndex: 1
                        isFirst: index === 0
                        isLast: index === 2
                        text: modelData
                    }
                }
            }
            Row {
                spacing: 10
                CusButton_ImageBackground { btnImgUr: CusConfig.imagePathPrefix + "particle.png"; tipText: "Image button" }
                CusToolButton { imgSource: CusConfig.imagePathPrefix + "particle.png"; toolTipText: "Tool button" }
                CusToolButton { imgSource: CusConfig.imagePathPrefix + "particle.png"; enabled: false }
                CusImage_Tip { source: CusConfig.imagePathPrefix + "particle.png"; tipText: "An image" }
            }
        }
    }

    Panel {
        title: "Inputs and labels"
        x: 10; y: 630; width: 620; height: 200
        Column {
            spacing: 10
            CusIPAddress { Component.onCompleted: setAddress("192.168.0.1") }
            CusTextField_Btn {
                width: 260
                text: "With a button"
                rightBtn: Component { CusButton { width: 50; height: 20; text: "..." } }
            }
            CusTextField_Valid { width: 260; text: "Invalid entry"; invalid: true }
            Row {
                spacing: 10
                Rectangle {
                    width: 140; height: 24; color: "transparent"; border.color: CusConfig.controlBorderColor
                    CusLabel_Center { anchors.fill: parent; text: "Centred" }
                }
                Rectangle {
                    width: 140; height: 24; color: "transparent"; border.color: CusConfig.controlBorderColor
                    CusLabel_Left { anchors.fill: parent; text: "Left" }
                }
            }
        }
    }

    Panel {
        title: "Shapes and list"
        x: 640; y: 630; width: 620; height: 200
        Row {
            spacing: 14
            RoundRectangle { width: 100; height: 60; radius: 14; color: "#58c979"; leftTopRound: true; rightTopRound: false; leftBottomRound: false; rightBottomRound: true }
            RoundRectangleShape { width: 100; height: 60; radius: 14 }
            RoundRectangleShape { width: 100; height: 60; radius: 14; color: "#67c1fd"; rightTopRound: false; leftBottomRound: false }
            CusListView {
                width: 220; height: 150
                model: ["Footprint SOT23", "Footprint QFN32", "Padstack r50", "Pad c30", "Pad s20"]
                delegate: BasicText {
                    width: 200; height: 24
                    horizontalAlignment: Text.AlignLeft
                    text: "  " + modelData
                }
            }
        }
    }

    Panel {
        title: "Utilities"
        x: 10; y: 840; width: 1250; height: 190
        Column {
            spacing: 40
            CusPageIndicator { pageCount: 24; Component.onCompleted: gotoIndex(9) }
            Row {
                spacing: 30
                CusFPS { }
                Rectangle {
                    id: framed
                    width: 140; height: 70
                    color: "#fed98f"
                    rotation: 8
                    Text { anchors.centerIn: parent; text: "Drag border"; font.pixelSize: 13 }
                    CusTemplateDragBorder { }
                }
                CusShaderToy { width: 220; height: 70; running: false }
            }
        }
    }

    Panel {
        title: "Effects"
        x: 1270; y: 630; width: 620; height: 400
        Rectangle {
            id: joggled
            x: 20; y: 20; width: 260; height: 100
            color: CusConfig.controlColor
            border.color: CusConfig.controlBorderColor
            TextInput { id: edit; x: 10; y: 10; text: "Typing here joggles the box"; color: CusConfig.textColor; font.pixelSize: 13 }
        }
        AtomJoggle { id: joggle; targetWin: joggled; targetEdit: edit }
        Item {
            id: clickArea
            x: 320; y: 20; width: 260; height: 200
            ClickShow { id: clicks; maxRadius: 60; ringDuration: 1500 }
        }
        Rectangle {
            id: risen
            x: 20; y: 150; width: 100; height: 60
            color: "#faa0c5"
        }
        ARiseSet { target: risen; riseX: 20; riseY: 150; riseW: 200; riseH: 120; Component.onCompleted: riseAnimation.start() }
    }

    function showEffects() {
        joggle.joggle(120, 6);
        clicks.show(60, 60, Qt.LeftButton);
        clicks.show(130, 90, Qt.RightButton);
        clicks.show(200, 130, Qt.MiddleButton);
    }
    function openPopups() {
        popup.show();
        demoWizard.visible = true;
    }
}

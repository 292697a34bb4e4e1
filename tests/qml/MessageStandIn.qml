import QtQuick 2.15

// Stands in for a message dialog: keeps what a flow set and counts the opens.
QtObject {
    property string title: ""
    property string text: ""
    property string detailedText: ""
    property int icon: 0
    property int standardButtons: 0
    property int opened: 0
    property bool visible: false
    function open() {
        opened += 1;
        visible = true;
    }
    function close() {
        visible = false;
    }
    function reset() {
        title = "";
        text = "";
        detailedText = "";
        icon = 0;
        standardButtons = 0;
        opened = 0;
        visible = false;
    }
    // The text as a dialog shows it: read as rich text when it looks like markup, as it stands
    // otherwise (the rule of a text item's automatic format); line breaks as "\n".
    function shownText() {
        return shown(text);
    }
    function shown(message) {
        renderer.text = message;
        return renderer.getText(0, renderer.length).replace(/[\u2028\u2029]/g, "\n");
    }
    property TextEdit renderer: TextEdit {
        textFormat: TextEdit.AutoText
        visible: false
    }
}

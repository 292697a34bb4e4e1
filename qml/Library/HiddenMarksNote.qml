import QtQuick 2.15
import CusComp 1.0
import "../Js/ZemraUtil.js" as ZemraUtil

// The line beside a list's Ok that says how many of its marks the search hides: Ok sends only
// the marks shown, so the hidden ones are told before the press. Empty while none is hidden.
CusLabel {
    // How many marks the search hides, and what they are: one and several ("marked decision",
    // "marked decisions").
    property int count: 0
    property string one: "mark"
    property string many: "marks"

    visible: count > 0
    text: ZemraUtil.hiddenMarksNote(count, one, many)
    font.bold: true
}

import QtQuick 2.15

// The shape editor pane.
Item {
}

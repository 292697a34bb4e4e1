import QtQuick 2.15

// An empty page nothing shows.
Item {
}

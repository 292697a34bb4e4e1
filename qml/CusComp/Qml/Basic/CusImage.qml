import QtQuick 2.15

// An image at the size of its source.
Image {
    smooth: true
    mipmap: true
}

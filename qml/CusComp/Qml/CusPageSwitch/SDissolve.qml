import QtQuick 2.15
import CusComp 1.0

// A page switch through ADissolve; dissolveImage is the grey-value image the page dissolves by.
PageSwitchBase {
    id: root
    property url dissolveImage: CusConfig.imagePathPrefix + "Dissolve_Noise.png"
    duration: 1400
    effect: ADissolve {
        dissolveSource: Image {
            source: root.dissolveImage
            visible: false
        }
    }
}

import QtQuick 2.15
import CusComp 1.0

// A dissolve: a pixel appears once progress passes the grey value of dissolveSource there.
TransitionEffect {
    property var dissolveSource: Image {
        source: CusConfig.imagePathPrefix + "Dissolve_Noise.png"
        visible: false
    }
    pattern: "
        uniform sampler2D dissolveSource;
        float cover(vec2 uv, float p) {
            return step(texture2D(dissolveSource, uv).r, p);
        }"
}

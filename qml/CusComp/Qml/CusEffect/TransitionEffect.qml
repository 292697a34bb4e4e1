import QtQuick 2.15
import CusComp 1.0

// The mechanism every transition shares: restart() runs percent from 0 to 100 over duration,
// and the fragment shader shows a pixel of effectSource where the type's pattern covers it.
// A type gives its pattern as GLSL text defining "float cover(vec2 uv, float p)", which
// returns 1.0 where the pixel at uv is shown at progress p (0..1).
ShaderEffect {
    id: effect

    property int duration: 1000
    property real percent: 0
    property var effectSource: null
    property string pattern: "float cover(vec2 uv, float p) { return 1.0; }"
    // Set while a renderer draws shaders; the software renderer draws none.
    readonly property bool shaderDrawn: GraphicsInfo.shaderType !== GraphicsInfo.UnknownShadingLanguage
    readonly property real progress: percent / 100
    readonly property real aspect: height > 0 ? width / height : 1

    function restart() {
        percentAnimation.restart();
    }

    // Set once the effect is in a window whose renderer has no shaders at all.
    readonly property bool shaderless: GraphicsInfo.api === GraphicsInfo.Software

    // Without a shader nothing would ever reveal the source, so it stays shown.
    function syncSourceHiding() {
        if (shaderless && effectSource && effectSource.hideSource !== undefined)
            effectSource.hideSource = false;
    }
    onEffectSourceChanged: syncSourceHiding()
    onShaderlessChanged: syncSourceHiding()

    opacity: percent > 0 ? 1 : 0
    blending: true

    NumberAnimation {
        id: percentAnimation
        target: effect
        property: "percent"
        from: 0
        to: 100
        duration: effect.duration
        alwaysRunToEnd: true
    }

    vertexShader: CusEffectCommon.fragmentShaderCommon + "
        uniform highp mat4 qt_Matrix;
        attribute highp vec4 qt_Vertex;
        attribute highp vec2 qt_MultiTexCoord0;
        varying highp vec2 qt_TexCoord0;
        void main() {
            qt_TexCoord0 = qt_MultiTexCoord0;
            gl_Position = qt_Matrix * qt_Vertex;
        }"

    // The shader text as a string (fragmentShader itself reads back as bytes).
    readonly property string fragmentText: CusEffectCommon.fragmentShaderCommon + "
        varying highp vec2 qt_TexCoord0;
        uniform sampler2D effectSource;
        uniform lowp float qt_Opacity;
        uniform highp float progress;
        uniform highp float aspect;
        " + pattern + "
        void main() {
            highp float m = 0.0;
            if (progress >= 1.0)
                m = 1.0;
            else if (progress > 0.0)
                m = clamp(cover(qt_TexCoord0, progress), 0.0, 1.0);
            gl_FragColor = texture2D(effectSource, qt_TexCoord0) * m * qt_Opacity;
        }"
    fragmentShader: fragmentText
}

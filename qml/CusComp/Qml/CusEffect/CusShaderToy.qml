import QtQuick 2.15

// Runs a pixel shader written against the usual shader-toy inputs. pixelShader holds the
// body: a function "void mainImage(out vec4 fragColor, in vec2 fragCoord)".
ShaderEffect {
    id: toy

    property string pixelShader: "void mainImage(out vec4 fragColor, in vec2 fragCoord) {
        vec2 uv = fragCoord / iResolution.xy;
        fragColor = vec4(0.5 + 0.5 * cos(iTime + uv.xyx + vec3(0.0, 2.0, 4.0)), 1.0);
    }"
    property bool running: true
    property bool hoverEnabled: false

    property vector3d iResolution: Qt.vector3d(width, height, 1)
    property real iTime: 0
    property real iTimeDelta: 0
    property int iFrame: 0
    property real iFrameRate: 60
    property vector4d iMouse: Qt.vector4d(0, 0, 0, 0)
    property var iChannel0: ShaderEffectSource { }
    property var iChannel1: ShaderEffectSource { }
    property var iChannel2: ShaderEffectSource { }
    property var iChannel3: ShaderEffectSource { }
    property var iChannelTime: [0, 0, 0, 0]
    property var iChannelResolution: [Qt.vector3d(0, 0, 0), Qt.vector3d(0, 0, 0),
                                      Qt.vector3d(0, 0, 0), Qt.vector3d(0, 0, 0)]
    property vector4d iDate: Qt.vector4d(0, 0, 0, 0)
    property real iSampleRate: 44100

    // One of four version lines: OpenGL ES 2, OpenGL ES 3, a core profile, anything else.
    readonly property string versionLine: {
        if (GraphicsInfo.renderableType === GraphicsInfo.SurfaceFormatOpenGLES)
            return GraphicsInfo.majorVersion >= 3 ? "#version 300 es" : "";
        if (GraphicsInfo.profile === GraphicsInfo.OpenGLCoreProfile)
            return "#version 150";
        return "#version 110";
    }
    readonly property bool modernGlsl: versionLine === "#version 300 es" || versionLine === "#version 150"

    property real startTime: 0
    property real lastFrameTime: 0

    function restart() {
        startTime = Date.now();
        lastFrameTime = startTime;
        iTime = 0;
        iTimeDelta = 0;
        iFrame = 0;
        updateDate();
    }

    function updateDate() {
        const d = new Date();
        iDate = Qt.vector4d(d.getFullYear(), d.getMonth(), d.getDate(),
                            d.getHours() * 3600 + d.getMinutes() * 60 + d.getSeconds()
                            + d.getMilliseconds() / 1000);
    }

    Component.onCompleted: restart()

    Timer {
        interval: 16
        repeat: true
        running: toy.running && toy.visible
        onTriggered: {
            const now = Date.now();
            toy.iTimeDelta = (now - toy.lastFrameTime) / 1000;
            toy.lastFrameTime = now;
            toy.iTime = (now - toy.startTime) / 1000;
            toy.iFrame += 1;
        }
    }
    Timer {
        interval: 1000
        repeat: true
        running: toy.running && toy.visible
        property int lastFrame: 0
        onTriggered: {
            toy.iFrameRate = toy.iFrame - lastFrame;
            lastFrame = toy.iFrame;
            toy.updateDate();
        }
    }

    MouseArea {
        anchors.fill: parent
        enabled: toy.hoverEnabled
        hoverEnabled: toy.hoverEnabled
        acceptedButtons: Qt.LeftButton
        onPositionChanged: (mouse) => {
            if (pressed)
                toy.iMouse = Qt.vector4d(mouse.x, toy.height - mouse.y, toy.iMouse.z, toy.iMouse.w);
        }
        onPressed: (mouse) => toy.iMouse = Qt.vector4d(mouse.x, toy.height - mouse.y, mouse.x, toy.height - mouse.y)
        onReleased: toy.iMouse = Qt.vector4d(toy.iMouse.x, toy.iMouse.y, -Math.abs(toy.iMouse.z), -Math.abs(toy.iMouse.w))
    }

    vertexShader: versionLine + "\n"
        + (modernGlsl ? "in highp vec4 qt_Vertex;\nin highp vec2 qt_MultiTexCoord0;\nout highp vec2 qt_TexCoord0;\n"
                      : "attribute highp vec4 qt_Vertex;\nattribute highp vec2 qt_MultiTexCoord0;\nvarying highp vec2 qt_TexCoord0;\n")
        + "uniform highp mat4 qt_Matrix;\n"
        + "void main() { qt_TexCoord0 = qt_MultiTexCoord0; gl_Position = qt_Matrix * qt_Vertex; }\n"

    fragmentShader: versionLine + "\n"
        + "#ifdef GL_ES\nprecision highp float;\n#endif\n"
        + (modernGlsl ? "in highp vec2 qt_TexCoord0;\nout vec4 toyColor;\n#define texture2D texture\n"
                      : "varying highp vec2 qt_TexCoord0;\n")
        + "uniform float qt_Opacity;\n"
        + "uniform vec3 iResolution;\nuniform float iTime;\nuniform float iTimeDelta;\n"
        + "uniform float iFrame;\nuniform float iFrameRate;\nuniform vec4 iMouse;\nuniform vec4 iDate;\n"
        + "uniform float iSampleRate;\n"
        + "uniform sampler2D iChannel0;\nuniform sampler2D iChannel1;\n"
        + "uniform sampler2D iChannel2;\nuniform sampler2D iChannel3;\n"
        + pixelShader + "\n"
        + "void main() {\n"
        + "    vec4 c = vec4(0.0);\n"
        + "    mainImage(c, vec2(qt_TexCoord0.x, 1.0 - qt_TexCoord0.y) * iResolution.xy);\n"
        + (modernGlsl ? "    toyColor = c * qt_Opacity;\n" : "    gl_FragColor = c * qt_Opacity;\n")
        + "}\n"
}

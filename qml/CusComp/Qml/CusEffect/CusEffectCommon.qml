pragma Singleton
import QtQuick 2.15

// Shared text of every fragment shader of the transitions: the version line and a prelude
// that makes the precision words work on desktop OpenGL and OpenGL ES alike.
Item {
    readonly property bool openGLES: GraphicsInfo.renderableType === GraphicsInfo.SurfaceFormatOpenGLES
                                     || Qt.platform.os === "android" || Qt.platform.os === "ios"
    // OpenGL ES 2 knows the language version only as "#version 100": a trailing "es" is an
    // error there (it belongs to 300 and later).
    readonly property string versionString: openGLES ? "#version 100" : "#version 130"
    readonly property string fragmentShaderCommon: versionString + "\n"
        + "#ifdef GL_ES\n"
        + "precision mediump float;\n"
        + "#else\n"
        + "#define lowp\n#define mediump\n#define highp\n"
        + "#endif\n"
}

import QtQuick 2.15

// A cross revealing the source.
TransitionEffect {
    // 0 grows from the inside, 1 from the outside.
    property int dir: 0
    pattern: "
        uniform int dir;
        float cover(vec2 uv, float p) {
            float a = min(abs(uv.x - 0.5), abs(uv.y - 0.5)) * 2.0;
            return float(dir) < 0.5 ? step(a, p) : step(1.0 - p, a);
        }"
}

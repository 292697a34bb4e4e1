import QtQuick 2.15

// Louvre slats opening on the source.
TransitionEffect {
    // 0 horizontal slats, 1 vertical, 2 and 3 the same opening the other way.
    property int dir: 0
    property int count: 4
    pattern: "
        uniform int dir;
        uniform int count;
        float cover(vec2 uv, float p) {
            bool vertical = (float(dir) > 0.5 && float(dir) < 1.5) || float(dir) > 2.5;
            float f = fract((vertical ? uv.x : uv.y) * max(float(count), 1.0));
            return float(dir) > 1.5 ? step(1.0 - p, f) : step(f, p);
        }"
}

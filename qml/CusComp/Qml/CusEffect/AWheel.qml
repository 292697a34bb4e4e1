import QtQuick 2.15

// Wheel spokes turning open on the source.
TransitionEffect {
    // 0 turns clockwise, 1 counter-clockwise.
    property int dir: 0
    property int spokes: 4
    pattern: "
        uniform int dir;
        uniform int spokes;
        float cover(vec2 uv, float p) {
            vec2 d = (uv - 0.5) * vec2(aspect, 1.0);
            float a = atan(d.x, -d.y) / 6.2831853 + 0.5;
            if (float(dir) > 0.5) a = 1.0 - a;
            return step(fract(a * max(float(spokes), 1.0)), p);
        }"
}

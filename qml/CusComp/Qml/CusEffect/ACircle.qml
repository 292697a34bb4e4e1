import QtQuick 2.15

// A circle revealing the source.
TransitionEffect {
    // 0 grows from the inside out, 1 closes in from the outside.
    property int dir: 0
    pattern: "
        uniform int dir;
        float cover(vec2 uv, float p) {
            vec2 d = (uv - 0.5) * vec2(aspect, 1.0);
            float r = length(d) / length(vec2(aspect, 1.0) * 0.5);
            return float(dir) < 0.5 ? step(r, p) : step(1.0 - p, r);
        }"
}

import QtQuick 2.15

// The source revealed by a split.
TransitionEffect {
    // 2 vertical towards the middle, 0 horizontal towards the middle,
    // 1 horizontal outwards, 3 vertical outwards.
    property int dir: 2
    pattern: "
        uniform int dir;
        float cover(vec2 uv, float p) {
            float d = float(dir);
            float a = d < 1.5 ? abs(uv.x - 0.5) : abs(uv.y - 0.5);
            bool outwards = (d > 0.5 && d < 1.5) || d > 2.5;
            return outwards ? step(a, 0.5 * p) : step(0.5 * (1.0 - p), a);
        }"
}

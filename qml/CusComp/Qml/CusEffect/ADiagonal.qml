import QtQuick 2.15

// A diagonal sweep revealing the source.
TransitionEffect {
    // 0 from the top left, 1 top right, 2 bottom left, 3 bottom right.
    property int dir: 0
    pattern: "
        uniform int dir;
        float cover(vec2 uv, float p) {
            float x = (float(dir) > 0.5 && float(dir) < 1.5) || float(dir) > 2.5 ? 1.0 - uv.x : uv.x;
            float y = float(dir) > 1.5 ? 1.0 - uv.y : uv.y;
            return step((x + y) * 0.5, p);
        }"
}

import QtQuick 2.15

// A sweep with a soft edge revealing the source.
TransitionEffect {
    // 0 from the left, 1 right, 2 top, 3 bottom.
    property int dir: 0
    pattern: "
        uniform int dir;
        float cover(vec2 uv, float p) {
            float t = uv.x;
            if (float(dir) > 0.5 && float(dir) < 1.5) t = 1.0 - uv.x;
            else if (float(dir) > 1.5 && float(dir) < 2.5) t = uv.y;
            else if (float(dir) > 2.5) t = 1.0 - uv.y;
            float soft = 0.25;
            return (p * (1.0 + soft) - t) / soft;
        }"
}

import QtQuick 2.15

// A sweep with a soft edge revealing the source.
TransitionEffect {
    // 0 from the left, 1 right, 2 top, 3 bottom.
    property int dir: 0
    pattern: "
        uniform highp float dir;
        float cover(vec2 uv, float p) {
            float t = uv.x;
            if (dir > 0.5 && dir < 1.5) t = 1.0 - uv.x;
            else if (dir > 1.5 && dir < 2.5) t = uv.y;
            else if (dir > 2.5) t = 1.0 - uv.y;
            float soft = 0.25;
            return (p * (1.0 + soft) - t) / soft;
        }"
}

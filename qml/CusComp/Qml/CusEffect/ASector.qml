import QtQuick 2.15

// A sector growing clockwise from twelve o'clock.
TransitionEffect {
    pattern: "
        float cover(vec2 uv, float p) {
            vec2 d = (uv - 0.5) * vec2(aspect, 1.0);
            float a = atan(d.x, -d.y) / 6.2831853 + 0.5;
            return step(a, p);
        }"
}

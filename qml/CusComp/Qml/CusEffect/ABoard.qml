import QtQuick 2.15

// A brick board of cells filling up, every other row (or column) offset by half a cell.
TransitionEffect {
    // 0 fills the cells to the right, 1 to the bottom.
    property int dir: 0
    property int rowCount: 10
    property int columnCount: 10
    pattern: "
        uniform int dir;
        uniform int rowCount;
        uniform int columnCount;
        float cover(vec2 uv, float p) {
            vec2 cells = vec2(max(float(columnCount), 1.0), max(float(rowCount), 1.0));
            if (float(dir) < 0.5) {
                float row = floor(uv.y * cells.y);
                float x = uv.x * cells.x + 0.5 * mod(row, 2.0);
                return step(fract(x), p);
            }
            float column = floor(uv.x * cells.x);
            float y = uv.y * cells.y + 0.5 * mod(column, 2.0);
            return step(fract(y), p);
        }"
}

#pragma once
// Shapes as signed distance fields: the distance in pixels from a point to the
// shape's edge, negative inside. Fields combine by min and max, and give the
// painter both the edge (for smooth, outlined silhouettes) and the depth below
// it (for the rounded shading of a painted surface).
#include <cstdint>
#include <functional>
#include <vector>

namespace zog::pictures {

struct Vec {
    float x = 0, y = 0;
};

inline Vec operator+(Vec a, Vec b) {
    return {a.x + b.x, a.y + b.y};
}
inline Vec operator-(Vec a, Vec b) {
    return {a.x - b.x, a.y - b.y};
}
inline Vec operator*(Vec a, float k) {
    return {a.x * k, a.y * k};
}

using Field = std::function<float(Vec)>;

Field circle(Vec centre, float radius);
Field ellipse(Vec centre, float rx, float ry);
// A stroke from a to b with round ends.
Field segment(Vec a, Vec b, float radius);
// A stroke along the points, with round joints.
Field polyline(std::vector<Vec> points, float radius);
Field rect(float x0, float y0, float x1, float y1, float round = 0);
Field polygon(std::vector<Vec> points);

Field unite(std::vector<Field> parts);
Field subtract(Field from, Field cut);
Field intersect(Field a, Field b);
Field grow(Field f, float by);
// The shape moved by `by`.
Field shifted(Field f, Vec by);
// An edge made uneven by noise of the given amplitude and feature size, as of
// hewn stone or foliage.
Field roughened(Field f, float amount, float scale, uint32_t seed);

}  // namespace zog::pictures

/*
 * Builds distance functions as closures: a call such as circle computes no distance but returns a
 * Field that holds copies of its arguments, so it may outlive them. Combining functions wrap other
 * Fields and call them for the point asked, which makes the cost of a shape grow with its parts.
 * The sign, negative inside, stays right through min and max, while the distance itself can be off
 * away from the edge.
 */
#include "shapes.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "noise.hpp"

namespace zog::pictures {

namespace {

float length(Vec v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}
float dot(Vec a, Vec b) {
    return a.x * b.x + a.y * b.y;
}

float segment_distance(Vec p, Vec a, Vec b) {
    const Vec pa = p - a, ba = b - a;
    const float len2 = dot(ba, ba);
    // Clamping keeps the nearest point on the stroke: from (0,0) to (10,0), point (13,4) gives h =
    // 1 and distance 5. Equal ends take h = 0 and act as a point.
    const float h = len2 > 0 ? std::clamp(dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
    return length(pa - ba * h);
}

}  // namespace

Field circle(Vec centre, float radius) {
    return [=](Vec p) { return length(p - centre) - radius; };
}

Field ellipse(Vec centre, float rx, float ry) {
    // Distance in the circle's space, scaled back by the gradient: close to the
    // true distance near the edge, which is all the painter looks at.
    return [=](Vec p) {
        const Vec q{(p.x - centre.x) / rx, (p.y - centre.y) / ry};
        const float k = length(q);
        if (k == 0) return -std::min(rx, ry);
        const Vec grad{q.x / (k * rx), q.y / (k * ry)};
        return (k - 1.0f) / length(grad);
    };
}

Field segment(Vec a, Vec b, float radius) {
    return [=](Vec p) { return segment_distance(p, a, b) - radius; };
}

Field polyline(std::vector<Vec> points, float radius) {
    return [points = std::move(points), radius](Vec p) {
        float d = 1e9f;
        for (size_t i = 1; i < points.size(); ++i)
            d = std::min(d, segment_distance(p, points[i - 1], points[i]));
        if (points.size() == 1) d = length(p - points[0]);
        return d - radius;
    };
}

Field rect(float x0, float y0, float x1, float y1, float round) {
    const Vec centre{(x0 + x1) / 2, (y0 + y1) / 2};
    // Shrinking by round here and subtracting it again below keeps the outer size at x0..x1 and
    // y0..y1.
    const Vec half{(x1 - x0) / 2 - round, (y1 - y0) / 2 - round};
    return [=](Vec p) {
        const Vec q{std::abs(p.x - centre.x) - half.x, std::abs(p.y - centre.y) - half.y};
        const Vec outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
        return length(outside) + std::min(std::max(q.x, q.y), 0.0f) - round;
    };
}

Field polygon(std::vector<Vec> points) {
    return [points = std::move(points)](Vec p) {
        float d = 1e9f;
        bool inside = false;
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const Vec a = points[j], b = points[i];
            d = std::min(d, segment_distance(p, a, b));
            // Counts edges crossed to the right of p; an odd count means inside. Comparing with >
            // on both ends counts a shared corner once and skips level edges, which would divide
            // by zero.
            if ((b.y > p.y) != (a.y > p.y) && p.x < (a.x - b.x) * (p.y - b.y) / (a.y - b.y) + b.x)
                inside = !inside;
        }
        return inside ? -d : d;
    };
}

// An empty list gives 1e9 everywhere, a shape with no inside.
Field unite(std::vector<Field> parts) {
    return [parts = std::move(parts)](Vec p) {
        float d = 1e9f;
        for (const Field& f : parts) d = std::min(d, f(p));
        return d;
    };
}

Field subtract(Field from, Field cut) {
    return [=](Vec p) { return std::max(from(p), -cut(p)); };
}

Field intersect(Field a, Field b) {
    return [=](Vec p) { return std::max(a(p), b(p)); };
}

Field grow(Field f, float by) {
    return [=](Vec p) { return f(p) - by; };
}

Field shifted(Field f, Vec by) {
    return [=](Vec p) { return f(p - by); };
}

Field roughened(Field f, float amount, float scale, uint32_t seed) {
    return [=](Vec p) {
        return f(p) + amount * (fractal_noise(p.x / scale, p.y / scale, seed, 3) * 2 - 1);
    };
}

}  // namespace zog::pictures

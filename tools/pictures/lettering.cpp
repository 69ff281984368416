/*
 * Lays out text as strokes and unites them into one field. Each glyph is a set of point lists on a
 * grid whose y runs down from 0 at the cap line to 6 at the foot. `word` scales these points to
 * pixels, gives every stroke its thickness through polyline and moves on by `advance`. word_width
 * adds up the same advances, which is what keeps the word centred.
 */
#include "lettering.hpp"

#include <cmath>
#include <numbers>
#include <vector>

namespace zog::pictures {

namespace {

using Stroke = std::vector<Vec>;

// `width` is that of the stroke centre lines in grid units, without the stroke's thickness; this
// is why 'I' has 0.
struct Glyph {
    char code;
    float width;
    std::vector<Stroke> strokes;
};

// Points on an ellipse from angle a0 to a1 in degrees, counter-clockwise as on
// paper (0 to the right, 90 up).
Stroke arc(float cx, float cy, float rx, float ry, float a0, float a1) {
    Stroke s;
    const int n = 16;
    for (int i = 0; i <= n; ++i) {
        // Going from 90 to -90 runs from the top over the right to the bottom, as in the bowl of
        // 'P'. The sine is subtracted below because y grows downwards.
        const float a = (a0 + (a1 - a0) * float(i) / n) * std::numbers::pi_v<float> / 180;
        s.push_back({cx + rx * std::cos(a), cy - ry * std::sin(a)});
    }
    return s;
}

Stroke join(Stroke a, const Stroke& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<Glyph> make_glyphs() {
    return {
        {'A', 4.4f, {{{0, 6}, {2.2f, 0}, {4.4f, 6}}, {{1.0f, 4.1f}, {3.4f, 4.1f}}}},
        {'D',
         4.2f,
         {join(join({{0, 6}, {0, 0}, {1.4f, 0}}, arc(1.4f, 3, 2.8f, 3, 90, -90)), {{0, 6}})}},
        {'E', 3.6f, {{{3.6f, 0}, {0, 0}, {0, 6}, {3.6f, 6}}, {{0, 3}, {2.9f, 3}}}},
        {'F', 3.6f, {{{3.6f, 0}, {0, 0}, {0, 6}}, {{0, 3}, {2.9f, 3}}}},
        {'H', 4.0f, {{{0, 0}, {0, 6}}, {{4, 0}, {4, 6}}, {{0, 3}, {4, 3}}}},
        {'I', 0.0f, {{{0, 0}, {0, 6}}}},
        {'K', 4.0f, {{{0, 0}, {0, 6}}, {{3.9f, 0}, {0.2f, 3.7f}}, {{1.4f, 2.5f}, {4, 6}}}},
        {'L', 3.5f, {{{0, 0}, {0, 6}, {3.5f, 6}}}},
        {'M', 5.2f, {{{0, 6}, {0, 0}, {2.6f, 4.2f}, {5.2f, 0}, {5.2f, 6}}}},
        {'N', 4.2f, {{{0, 6}, {0, 0}, {4.2f, 6}, {4.2f, 0}}}},
        {'O', 4.6f, {arc(2.3f, 3, 2.3f, 3, 0, 360)}},
        {'P',
         4.0f,
         {join(join({{0, 6}, {0, 0}, {2.3f, 0}}, arc(2.3f, 1.7f, 1.7f, 1.7f, 90, -90)),
               {{0, 3.4f}})}},
        {'R',
         4.0f,
         {join(join({{0, 6}, {0, 0}, {2.3f, 0}}, arc(2.3f, 1.7f, 1.7f, 1.7f, 90, -90)),
               {{0, 3.4f}}),
          {{2.0f, 3.4f}, {4.0f, 6}}}},
        {'S',
         4.0f,
         {join(arc(2, 1.55f, 1.95f, 1.55f, 25, 270), arc(2, 4.45f, 2.0f, 1.55f, 90, -155))}},
        {'T', 4.2f, {{{0, 0}, {4.2f, 0}}, {{2.1f, 0}, {2.1f, 6}}}},
        {'U', 4.2f, {join(join({{0, 0}}, arc(2.1f, 3.9f, 2.1f, 2.1f, 180, 360)), {{4.2f, 0}})}},
        {'V', 4.4f, {{{0, 0}, {2.2f, 6}, {4.4f, 0}}}},
        {'W', 5.6f, {{{0, 0}, {1.4f, 6}, {2.8f, 1.6f}, {4.2f, 6}, {5.6f, 0}}}},
        {'Y', 4.4f, {{{0, 0}, {2.2f, 3.1f}, {4.4f, 0}}, {{2.2f, 3.1f}, {2.2f, 6}}}},
        {'Z', 4.0f, {{{0, 0}, {4, 0}, {0, 6}, {4, 6}}}},
        {'2', 4.0f, {join(arc(2, 1.9f, 2, 1.9f, 165, -40), {{0, 6}, {4.0f, 6}})}},
        {' ', 2.0f, {}},
    };
}

// The result points into `glyphs`, so that vector must outlive it.
const Glyph* find(const std::vector<Glyph>& glyphs, char c) {
    for (const Glyph& g : glyphs)
        if (g.code == c) return &g;
    return nullptr;
}

// The pixel advance of one glyph: its body, both stroke ends and the spacing.
float advance(const Glyph& g, const Lettering& style) {
    return g.width * style.height / 6 + 2 * style.weight + style.spacing;
}

}  // namespace

float word_width(std::string_view text, const Lettering& style) {
    const std::vector<Glyph> glyphs = make_glyphs();
    // Each advance includes one spacing, but n letters have only n - 1 gaps. With height 12,
    // weight 2 and spacing 1, "I" gives -1 + 5 = 4, just its stroke.
    float w = -style.spacing;
    for (char c : text)
        if (const Glyph* g = find(glyphs, c)) w += advance(*g, style);
    return w;
}

Field word(std::string_view text, Vec centre, const Lettering& style) {
    const std::vector<Glyph> glyphs = make_glyphs();
    // Leaves room for the stroke radius above and below: at height 12 and weight 2 the centre
    // lines span 8 pixels, and the strokes bring that back to 12.
    const float unit = (style.height - 2 * style.weight) / 6;
    const float top = centre.y - style.height / 2 + style.weight;
    float x = centre.x - word_width(text, style) / 2 + style.weight;
    std::vector<Field> parts;
    for (char c : text) {
        const Glyph* g = find(glyphs, c);
        // Skipped without an advance, as in word_width, or the word would be off centre.
        if (!g) continue;
        // The body keeps its width at any weight; only its height yields to the strokes.
        const float sx = style.height / 6;
        for (const Stroke& s : g->strokes) {
            Stroke placed;
            for (Vec p : s) {
                const float py = top + p.y * unit;
                placed.push_back({x + p.x * sx, py});
            }
            parts.push_back(polyline(std::move(placed), style.weight));
        }
        x += advance(*g, style);
    }
    return unite(std::move(parts));
}

}  // namespace zog::pictures

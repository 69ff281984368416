/*
 * Paints the title picture's figures: a flying craft, people, a bird, a dinosaur, a tree and a
 * speech bubble. Shapes are given in a figure's own units, with y growing downwards; small helpers
 * send the points through Place::at and the sizes through Place::len and return Fields in canvas
 * pixels, which part or paint then colours. No state is kept between calls beyond the canvas.
 * Later shapes cover earlier ones, so the order of the calls inside a figure decides what lies in
 * front.
 */
#include "title_figures.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "lettering.hpp"
#include "materials.hpp"
#include "noise.hpp"
#include "paint.hpp"

namespace zog::pictures {

namespace {

const Rgb kInk = hex(0x140A06);
const Rgb kSkin = hex(0xE8A070);
const Rgb kSkinShade = hex(0xC07850);
const Rgb kWood = hex(0x9A6030);
const Rgb kHair = hex(0x4A2410);

// The figure's shapes in its own units.
Field seg(const Place& p, Vec a, Vec b, float r) {
    return segment(p.at(a.x, a.y), p.at(b.x, b.y), p.len(r));
}
Field line(const Place& p, std::initializer_list<Vec> pts, float r) {
    std::vector<Vec> placed;
    for (Vec v : pts) placed.push_back(p.at(v.x, v.y));
    return polyline(std::move(placed), p.len(r));
}
Field poly(const Place& p, std::initializer_list<Vec> pts) {
    std::vector<Vec> placed;
    for (Vec v : pts) placed.push_back(p.at(v.x, v.y));
    return polygon(std::move(placed));
}
Field oval(const Place& p, Vec c, float rx, float ry) {
    return ellipse(p.at(c.x, c.y), p.len(rx), p.len(ry));
}
Field disc(const Place& p, Vec c, float r) {
    return circle(p.at(c.x, c.y), p.len(r));
}
Field box(const Place& p, float x0, float y0, float x1, float y1, float round = 0) {
    const Vec a = p.at(x0, y0), b = p.at(x1, y1);
    return rect(a.x, a.y, b.x, b.y, p.len(round));
}
// A stroke narrowing from r0 to r1: a limb, a trunk, a leaf.
Field limb(const Place& p, std::initializer_list<Vec> pts, float r0, float r1) {
    const std::vector<Vec> v(pts);
    std::vector<Field> pieces;
    for (size_t i = 1; i < v.size(); ++i) {
        // One radius per segment, so the stroke narrows in steps: three points from 2.0 to 1.6
        // give segments of 2.0 and 1.8. With two points the whole limb has radius r0.
        const float t = float(i - 1) / float(v.size() - 1);
        pieces.push_back(seg(p, v[i - 1], v[i], r0 + (r1 - r0) * t));
    }
    return unite(std::move(pieces));
}

// Both the line and the bevel are in canvas pixels and don't grow with the figure.
Style inked(float bevel) {
    return {bevel, 1.0f, kInk};
}
void part(Canvas& c, const Field& f, Rgb colour, float bevel = 2.0f) {
    paint(c, f, colour, inked(bevel));
}
void dot(Canvas& c, const Place& p, Vec at, Rgb colour, float alpha = 1) {
    const Vec v = p.at(at.x, at.y);
    c.blend(int(v.x), int(v.y), colour, alpha);
}

// A lit-to-shaded blend between two colours by the fragment's light.
Shader shaded(Rgb dark, Rgb light) {
    // The lambda copies both colours, as it runs after this call has returned. On a flat face,
    // light 1, the mix is 0.55 of the way to the light colour; it is fully light from 1.45.
    return [=](const Fragment& f) {
        return mix(dark, light, std::clamp(f.light - 0.45f, 0.0f, 1.0f)) * std::min(f.light, 1.15f);
    };
}

Rgb leopard(const Fragment& f) {
    Rgb base = mix(hex(0xC06010), hex(0xF8B040), std::clamp(f.light - 0.5f, 0.0f, 1.0f));
    // The spots come from noise at the canvas position and replace the fur colour before the light
    // is applied, so the bevel shades them too.
    if (value_noise(f.p.x / 2.0f, f.p.y / 2.0f, 77) > 0.72f) base = hex(0x4A2008);
    return base * std::min(f.light, 1.2f);
}

Rgb planks(const Fragment& f) {
    Rgb b = mix(hex(0x6A3A18), hex(0xC88A48), std::clamp(f.light - 0.4f, 0.0f, 1.0f));
    b = b * (0.85f + 0.25f * fractal_noise(f.p.x / 6.0f, f.p.y / 1.5f, 301, 2));
    if (int(f.p.y) % 3 == 0) b = b * 0.75f;
    return b * std::min(f.light, 1.2f);
}

// Eye, brow and mouth of a head of radius 1 unit looking along `facing` (1 right, -1 left).
void paint_face(Canvas& c, const Place& p, Vec head, float facing) {
    // facing flips just the x offsets. The farthest mark lies 4.2 units out, which fits the heads
    // of radius 4.3 to 5 used here; the face has to be painted after the head and its hair.
    dot(c, p, {head.x + facing * 2.2f, head.y - 0.6f}, hex(0xFFFFFF));
    dot(c, p, {head.x + facing * 2.8f, head.y - 0.6f}, kInk);
    dot(c, p, {head.x + facing * 2.6f, head.y - 2.0f}, kInk, 0.8f);
    dot(c, p, {head.x + facing * 4.2f, head.y + 0.6f}, kSkinShade);
    dot(c, p, {head.x + facing * 2.6f, head.y + 2.4f}, hex(0x802818), 0.9f);
}

void paint_head(Canvas& c, const Place& p, Vec head, float r) {
    part(c, disc(p, head, r), kSkin, p.len(r * 0.6f));
}

}  // namespace

// Works from back to front: skids, tail, mast and rotor, then the pilot, and the hull after him,
// so that it hides his lower edge and he seems to sit inside.
void paint_craft(Canvas& c, const Place& p) {
    // Bone skids on two struts.
    part(c, unite({seg(p, {-12, 5}, {-14, 12}, 1.0f), seg(p, {11, 5}, {13, 12}, 1.0f)}), kWood, 1);
    part(c, line(p, {{-23, 9}, {-19, 13}, {19, 13}, {24, 9}}, 1.4f), hex(0xF0E8D0), 1.5f);
    // The tail: a hide sail on a stick.
    part(c, poly(p, {{-17, -4}, {-30, -17}, {-33, -15}, {-31, 1}, {-18, 2}}), hex(0xD8A860), 3);
    part(c, line(p, {{-17, -2}, {-31, -16}}, 0.6f), kWood, 0.5f);
    // Mast, belt and rotor: the pedals drive the blades through a leather belt.
    part(c, seg(p, {1, -4}, {1, -33}, 1.4f), kWood, 1.2f);
    // The belt's lower end is the centre of the gear painted on the hull further down, so the two
    // have to move together.
    part(c, line(p, {{-3, 3}, {0, -24}}, 0.5f), hex(0x3A2010), 0.5f);
    // A see-through disc without outline stands for the spinning blades; the one solid blade
    // reaches from x -31 to 1 and the hub covers its inner end.
    paint(c, oval(p, {1, -34}, 38, 4.2f), hex(0xF4E8D0), {.opacity = 0.35f});
    part(c, oval(p, {-15, -34}, 16, 2.4f), hex(0x58A030), 1.5f);
    part(c, disc(p, {1, -34}, 2.2f), hex(0xC83020), 1.5f);
    // The pilot, from the waist up in the hull, leaning on the bar: leather cap,
    // goggles pushed up, a shirt in the player's red.
    part(c, seg(p, {17, -3}, {17, -11}, 1.1f), kWood, 1);
    part(c, poly(p, {{0, -3}, {8, -3}, {10, -14}, {3, -16}}), hex(0xC83828), 3);
    part(c, limb(p, {{6, -14}, {12, -11}, {17, -11}}, 1.8f, 1.4f), kSkin);
    const Vec head{8, -21};
    part(c,
         line(p, {{head.x - 4, head.y - 1}, {head.x - 9, head.y - 3}, {head.x - 12, head.y}}, 0.8f),
         hex(0xF0E8D0), 0.5f);
    paint_head(c, p, head, 5.0f);
    // Cutting a disc slightly larger than the head with a box leaves just the part from 2.4 units
    // above the centre upwards: a cap. The hair on top of the other heads is made the same way.
    part(c,
         intersect(disc(p, {head.x - 0.5f, head.y - 0.5f}, 5.4f),
                   box(p, head.x - 7, head.y - 7, head.x + 7, head.y - 2.4f)),
         hex(0x7A4420), 2);
    part(c, disc(p, {head.x + 2.6f, head.y - 3.0f}, 1.5f), hex(0x98D8F8), 1);
    paint_face(c, p, {head.x + 0.6f, head.y + 0.6f}, 1);
    // The hull: a dug-out log with a painted band and the pedal gear on its side.
    part(c, poly(p, {{-21, -5}, {21, -5}, {17, 4}, {12, 7}, {-13, 7}, {-18, 3}}), hex(0x9A6030), 3);
    paint(c, poly(p, {{-21, -5}, {21, -5}, {17, 4}, {12, 7}, {-13, 7}, {-18, 3}}), planks, {3});
    part(c, box(p, -20, -6.5f, 21, -3.5f, 1.2f), hex(0xD8A060), 1);
    part(c, poly(p, {{-19, 0}, {19, 0}, {18, 2.5f}, {-18, 2.5f}}), hex(0xD03828), 1);
    part(c, disc(p, {-3, 3}, 3.2f), hex(0xE8C050), 2);
    part(c, line(p, {{-3, 3}, {-1, 7}}, 0.7f), hex(0x3A2010), 0.5f);
    dot(c, p, {-3, 3}, hex(0x3A2010));
}

// Stands with his feet at y 0. Body parts overlap on purpose: torso and pelt cover the tops of the
// legs and the left shoulder, while the raised arm is painted after them and lies in front.
void paint_man(Canvas& c, const Place& p) {
    part(c, limb(p, {{-2.5f, -11}, {-3.5f, -1.5f}}, 2.0f, 1.7f), kSkinShade);
    part(c, limb(p, {{2.5f, -11}, {3.5f, -1.5f}}, 2.0f, 1.7f), kSkin);
    part(c, oval(p, {-4.5f, -1}, 2.6f, 1.3f), hex(0x6A3A18), 1);
    part(c, oval(p, {4.5f, -1}, 2.6f, 1.3f), hex(0x6A3A18), 1);
    part(c, limb(p, {{-5, -20}, {-8, -13}, {-7, -9}}, 2.0f, 1.6f), kSkinShade);
    part(c, disc(p, {-7, -8.5f}, 1.9f), kSkinShade, 1);
    part(c, oval(p, {0, -18}, 6, 6.5f), kSkin, 3);
    // The roughness is in canvas pixels, not figure units, so the ragged edge keeps its grain at
    // any scale.
    paint(c,
          roughened(poly(p, {{-6.5f, -9}, {-5, -19}, {2, -23}, {6.5f, -17}, {6.5f, -8}}), 0.8f,
                    1.5f, 61),
          leopard, inked(2.5f));
    // The arm raised: calling the craft in.
    part(c, limb(p, {{5, -20}, {10, -26}, {10, -32}}, 2.0f, 1.6f), kSkin);
    part(c, disc(p, {10, -33}, 2.1f), kSkin, 1.5f);
    const Vec head{0, -28};
    paint_head(c, p, head, 4.8f);
    // The second disc is taken out at the front to bare the forehead. Roughening comes last, so
    // the cut edges are ragged too.
    paint(c,
          roughened(subtract(intersect(disc(p, {head.x - 0.6f, head.y - 1}, 5.8f),
                                       box(p, head.x - 7, head.y - 8, head.x + 7, head.y - 2.2f)),
                             disc(p, {head.x + 3.4f, head.y - 0.6f}, 2.8f)),
                    0.9f, 1.2f, 62),
          shaded(hex(0x2A1008), hex(0x7A4020)), inked(2));
    paint(c, roughened(oval(p, {head.x + 0.5f, head.y + 4}, 4, 2.6f), 0.6f, 1.2f, 63),
          shaded(hex(0x2A1008), hex(0x7A4020)), inked(1.5f));
    // The face goes over hair and beard: the mouth, 2.4 units below the centre, lies within the
    // beard and would vanish under it.
    paint_face(c, p, {head.x + 0.3f, head.y}, 1);
}

// Layers matter here: legs, back hair, left arm, dress, beads, right arm, head, top hair, and the
// face last. The dress hides the tops of the legs, and the head hides the upper part of the back
// hair.
void paint_lady(Canvas& c, const Place& p) {
    part(c, limb(p, {{-2, -9}, {-2.5f, -1.5f}}, 1.7f, 1.4f), kSkinShade);
    part(c, limb(p, {{2, -9}, {2.5f, -1.5f}}, 1.7f, 1.4f), kSkin);
    part(c, oval(p, {-3.5f, -1}, 2.2f, 1.2f), hex(0x6A3A18), 1);
    part(c, oval(p, {3.5f, -1}, 2.2f, 1.2f), hex(0x6A3A18), 1);
    const Vec head{0, -26};
    // Long hair falls behind her back.
    paint(c,
          roughened(poly(p, {{-5, -28}, {5, -29}, {5, -21}, {-7, -12}, {-8, -22}}), 0.7f, 1.5f, 71),
          shaded(hex(0x1A0A08), hex(0x5A2818)), inked(2));
    part(c, limb(p, {{-4, -19}, {-6, -13}, {-3.5f, -9.5f}}, 1.7f, 1.4f), kSkinShade);
    paint(
        c,
        roughened(
            poly(p, {{-4, -21}, {4, -21}, {7, -8}, {3, -9.5f}, {0, -7.5f}, {-3, -9.5f}, {-7, -8}}),
            0.5f, 1.2f, 72),
        shaded(hex(0x187058), hex(0x68D8A8)), inked(2.5f));
    for (int i = -2; i <= 2; ++i)
        dot(c, p, {float(i) * 1.4f, -20.0f + float(std::abs(i)) * 0.5f}, hex(0xFFFFF0));
    part(c, limb(p, {{4, -19}, {7, -14}, {4, -11}}, 1.6f, 1.4f), kSkin);
    paint_head(c, p, head, 4.5f);
    paint(c,
          roughened(intersect(disc(p, {head.x - 0.5f, head.y - 0.5f}, 5.3f),
                              box(p, head.x - 7, head.y - 7, head.x + 6, head.y - 1.8f)),
                    0.6f, 1.2f, 73),
          shaded(hex(0x1A0A08), hex(0x5A2818)), inked(2));
    part(c, disc(p, {head.x + 3.5f, head.y - 4.5f}, 1.6f), hex(0xF04848), 1);
    paint_face(c, p, {head.x, head.y}, -1);
}

// The stick comes first so that her hand, at (-7.5, -16.5), closes over its top at (-7.5, -17);
// moving one needs the other moved.
void paint_granny(Canvas& c, const Place& p) {
    // She leans on her stick with her hand forward.
    part(c, line(p, {{-8, 0}, {-8.5f, -10}, {-7.5f, -17}}, 1.0f), hex(0x6A4020), 1);
    part(c, limb(p, {{0, -8}, {-1, -1.5f}}, 1.7f, 1.4f), kSkinShade);
    part(c, limb(p, {{3.5f, -8}, {3.5f, -1.5f}}, 1.7f, 1.4f), kSkin);
    part(c, oval(p, {-2, -1}, 2.3f, 1.2f), hex(0x4A2A10), 1);
    part(c, oval(p, {2.5f, -1}, 2.3f, 1.2f), hex(0x4A2A10), 1);
    // A hunched back under a long striped shawl.
    paint(
        c, roughened(poly(p, {{-4, -16}, {1, -20}, {6, -17}, {7, -6}, {-5, -6}}), 0.5f, 1.2f, 81),
        [](const Fragment& f) {
            Rgb b = mix(hex(0x6A3068), hex(0xC080C0), std::clamp(f.light - 0.5f, 0.0f, 1.0f));
            // The stripes follow canvas rows, every third one darker, so they stay level and one
            // pixel thick at any scale.
            if (int(f.p.y) % 3 == 0) b = b * 0.82f;
            return b * std::min(f.light, 1.15f);
        },
        inked(2.5f));
    part(c, limb(p, {{-2, -16}, {-6, -14}, {-7.5f, -16}}, 1.6f, 1.4f), kSkin);
    part(c, disc(p, {-7.5f, -16.5f}, 1.8f), kSkin, 1);
    const Vec head{-3, -21};
    part(c, disc(p, {head.x + 3.5f, head.y - 4}, 2.6f), hex(0xD8D4D0), 1.5f);
    part(c, disc(p, head, 4.3f), hex(0xE0A888), 2.5f);
    paint(c,
          intersect(disc(p, head, 4.8f), box(p, head.x - 6, head.y - 6, head.x + 6, head.y - 1.8f)),
          shaded(hex(0x908C90), hex(0xF0F0F0)), inked(1.5f));
    paint_face(c, p, {head.x, head.y}, -1);
}

// Painted around the middle of the body with the beak to the right. The far wing comes first and
// the near wing last, so the body sits between them.
void paint_bird(Canvas& c, const Place& p) {
    const Rgb hide = hex(0x7A3A60), wing = hex(0xB06078), crest = hex(0xE04838);
    // The far wing, darker, raised behind the body.
    paint(c,
          subtract(poly(p, {{1, -3}, {6, -18}, {18, -32}, {16, -18}, {10, -1}}),
                   disc(p, {17, -10}, 4)),
          shaded(wing * 0.5f, wing * 0.75f), inked(2));
    part(c, line(p, {{-8, 1}, {-20, 4}}, 0.8f), hide, 0.5f);
    part(c, poly(p, {{-20, 2}, {-25, 4}, {-20, 7}, {-17, 4}}), crest, 1);
    part(c, limb(p, {{-2, 3}, {-6, 9}, {-4, 11}}, 1.2f, 0.8f), hex(0xE8C070), 1);
    part(c, oval(p, {0, 0}, 10, 4.5f), hide, 3);
    part(c, seg(p, {6, -1}, {13, -6}, 2.6f), hide, 2);
    part(c, poly(p, {{15, -10}, {1, -19}, {19, -9}}), crest, 2);
    part(c, oval(p, {16, -7}, 5, 3.4f), hide, 2.5f);
    paint(c, poly(p, {{19, -9}, {36, -4}, {19, -3.5f}}), shaded(hex(0xA87030), hex(0xF8D888)),
          inked(1.5f));
    dot(c, p, {17, -8.5f}, hex(0xFFE040));
    // The pupil is second, so it wins if both dots land on the same pixel.
    dot(c, p, {17.8f, -8.5f}, kInk);
    // The near wing, spread in the glide.
    // The skin between the fingers sags in scallops along the trailing edge.
    const Field membrane =
        subtract(poly(p, {{-4, -1},
                          {-10, -18},
                          {-24, -30},
                          {-44, -28},
                          {-32, -19},
                          {-24, -9},
                          {-14, -2},
                          {6, 2}}),
                 unite({disc(p, {-36, -17}, 5), disc(p, {-25, -5}, 5), disc(p, {-12, 4}, 4.5f)}));
    paint(c, membrane, shaded(wing * 0.8f, hex(0xF0A8A0)), inked(3));
    // The bone runs along the membrane's first three corners, so both lists must agree.
    part(c, line(p, {{-4, -1}, {-10, -18}, {-24, -30}}, 0.9f), hide, 0.5f);
    part(c, line(p, {{-10, -18}, {-30, -21}}, 0.4f), wing * 0.6f, 0.3f);
}

void paint_dinosaur(Canvas& c, const Place& p) {
    const Shader skin = [](const Fragment& f) {
        Rgb b = mix(hex(0x2A6A30), hex(0x98D868), std::clamp(f.light - 0.45f, 0.0f, 1.0f));
        if (value_noise(f.p.x / 1.8f, f.p.y / 1.8f, 351) > 0.75f) b = b * 0.8f;
        return b * std::min(f.light, 1.2f);
    };
    // The spines go down before the neck, which hides their roots; each sits 6 units higher than
    // the last.
    for (int i = 0; i < 3; ++i)
        part(c,
             poly(p, {{-3.5f + float(i) * 2.5f, -4 - float(i) * 6},
                      {-7 + float(i) * 2.5f, -7 - float(i) * 6},
                      {-2.5f + float(i) * 2.8f, -9 - float(i) * 6}}),
             hex(0xE8A030), 1);
    paint(c, limb(p, {{0, 6}, {1, -6}, {5, -15}, {10, -21}}, 5.5f, 3.8f), skin, inked(4));
    // United first, the two ovals share a single outline; painted one by one, a line would cross
    // the head.
    paint(c, unite({oval(p, {13, -23}, 6.5f, 4.6f), oval(p, {19, -21.5f}, 5.5f, 3.4f)}), skin,
          inked(3));
    part(c, limb(p, {{4.5f, 4}, {5.2f, -6}, {8.0f, -13}}, 2.0f, 1.4f), hex(0xE8E0A0), 1.5f);
    dot(c, p, {13, -25}, hex(0xFFFFFF));
    dot(c, p, {13.8f, -25}, kInk);
    dot(c, p, {23, -23}, kInk, 0.8f);
    part(c, line(p, {{15, -20}, {23, -20.5f}}, 0.35f), hex(0x1A4A20), 0.2f);
    // The breath: puffs of air blown at whatever comes near.
    for (int i = 0; i < 3; ++i)
        paint(c, disc(p, {29 + float(i) * 6.5f, -23 - float(i) * 1.2f}, 2.2f + float(i) * 1.0f),
              hex(0xF0F8FF), {1.5f, 0, {}, 0.55f - float(i) * 0.12f});
}

void paint_tree(Canvas& c, const Place& p) {
    paint(
        c, limb(p, {{0, 0}, {3, -14}, {2, -28}, {-2, -42}}, 3.8f, 2.4f),
        [](const Fragment& f) {
            Rgb b = mix(hex(0x5A3418), hex(0xA87040), std::clamp(f.light - 0.4f, 0.0f, 1.0f));
            if (int(f.p.y) % 4 == 0) b = b * 0.6f;
            return b;
        },
        inked(2.5f));
    const Vec crown{-2, -43};
    for (Vec fruit :
         {Vec{crown.x - 3, crown.y + 4}, Vec{crown.x + 3, crown.y + 5}, Vec{crown.x, crown.y + 7}})
        paint(
            c, disc(p, fruit, 2.6f),
            [](const Fragment& f) { return mix(hex(0xD02818), hex(0xFFB060), f.shine) * f.light; },
            inked(2));
    // Degrees, clockwise from the right because y grows downwards: -75 points almost straight up,
    // 20 slightly below the horizontal. Later leaves lie over earlier ones.
    const float angles[] = {-170, -140, -110, -75, -40, -10, 20, 200};
    for (size_t i = 0; i < std::size(angles); ++i) {
        const float a = angles[i] * 3.14159f / 180;
        const float len = 22 + hash01(int(i), 0, 91) * 8;
        std::vector<Vec> leaf;
        for (int k = 0; k <= 6; ++k) {
            const float t = float(k) / 6;
            // Out along the angle, drooping more towards the tip.
            leaf.push_back(p.at(crown.x + std::cos(a) * len * t,
                                crown.y + std::sin(a) * len * t + 14 * t * t));
        }
        // The points are already in canvas pixels, so segment is used directly; seg would place
        // them a second time. The radius falls from 3.4 to about 1.2 units at the tip.
        std::vector<Field> pieces;
        for (size_t k = 1; k < leaf.size(); ++k)
            pieces.push_back(segment(leaf[k - 1], leaf[k], p.len(3.4f - 2.6f * float(k - 1) / 6)));
        paint(c, roughened(unite(std::move(pieces)), 0.8f, 1.0f, 92 + uint32_t(i)),
              shaded(hex(0x1E6A20), hex(0x90D848)), inked(2.5f));
    }
}

// The tip of the tail is at the origin, so p marks the spot the bubble points to. The tail's base
// at y -7 reaches into the box, whose lower edge is -6, and the union gets one outline without a
// line between them.
void paint_bubble(Canvas& c, const Place& p, char digit) {
    const Field body = unite({box(p, -8, -22, 8, -6, 4), poly(p, {{-3, -7}, {0, 0}, {3, -7}})});
    paint(c, body, hex(0xFFF8E8), inked(2));
    paint(c, word(std::string(1, digit), p.at(0, -14), {p.len(11), p.len(1.5f)}), hex(0xC02010),
          {1});
}

}  // namespace zog::pictures

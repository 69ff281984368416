// Opening picture 4: the title. A cave lit from an opening in its roof, two
// platforms with passengers over the flood, the pedal craft between the bird
// and a dinosaur blowing from the water, and the name "ZOG!" in great stone
// letters. The figures are the game's own sprites, twice their size.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "materials.hpp"
#include "noise.hpp"
#include "paint.hpp"
#include "pictures.hpp"

namespace zog::pictures {

namespace {

// Rows from here down are overwritten by paint_water with a mirror of the rows above, so rock
// standing in the flood is drawn a few rows past this line and leaves no gap.
constexpr int kWaterLine = 168;
// Centre of the hole in the roof. The beam and the roots are measured from it too, so they follow
// when it moves, but the roof's edge points do not.
constexpr Vec kOpening{48, 8};
constexpr Vec kDinosaur{272, 169};  // where the dinosaur stands in the water
const Rgb kInk = hex(0x140A06);

// `shade` sets how dark a whole mass of rock is and multiplies only the base colour. The shine is
// mixed in afterwards, so highlights keep their strength even in dark rock.
Rgb cave_rock(const Fragment& f, float shade, uint32_t seed) {
    const float grain = fractal_noise(f.p.x / 14.0f, f.p.y / 9.0f, seed, 5);
    // The sine repeats about every 14 rows (2 pi / 0.45), and the noise added to its angle bends
    // the bands out of straight lines. Below it scales the brightness between 0.8 and 1.0.
    const float strata =
        std::sin(f.p.y * 0.45f + fractal_noise(f.p.x / 30.0f, f.p.y / 30.0f, seed + 7, 3) * 9);
    Rgb base = mix(hex(0x4A2E20), hex(0xA8764A), grain);
    base = base * (0.9f + 0.1f * strata);
    return mix(base * (f.light * shade), hex(0xFFE0B0), f.shine * 0.3f);
}

// Sets every pixel outright, so it has to be the first layer: anything painted before it would be
// lost.
void paint_wall(Canvas& c) {
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const float grain = fractal_noise(x / 22.0f, y / 14.0f, 401, 5);
            // The grain shifts the row that is looked up, which bends the layers. Dividing x by 60
            // but y by 6 makes them ten times longer than they are high.
            const float strata = fractal_noise(x / 60.0f, y / 6.0f + grain * 2, 402, 3);
            Rgb rock = mix(hex(0x2E1C1A), hex(0x7A5236), grain * 0.7f + strata * 0.3f);
            // Light falls in from the opening at the top left and fades into the depth.
            const float dx = (x - 120) / 200.0f, dy = (y - 70) / 150.0f;
            // Full light reaches only a small patch around (120, 70). At (220, 70) the distance is
            // 0.5 and lit is 1.1 - 0.7 = 0.4; at (320, 70) the sum is -0.3 and the floor of 0.15
            // keeps the rock faintly visible.
            const float lit = std::clamp(1.1f - std::sqrt(dx * dx + dy * dy) * 1.4f, 0.15f, 1.0f);
            c.at(x, y) = mix(hex(0x140C18), rock, lit);
        }
}

// A soft beam of daylight from the roof's opening, with dust in it.
void paint_beam(Canvas& c) {
    // The beam ends at the water line; below it, the light shows only through the reflection.
    for (int y = 0; y < kWaterLine; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const float along = float(y) / kWaterLine;
            // The right edge moves faster than the left, from 32 and 64 at the top to nearly 132
            // and 224 at the water, so the beam slants and widens. `half` starts at 16 and grows,
            // so the division below never meets zero.
            const float left = kOpening.x - 16 + along * 100, right = kOpening.x + 16 + along * 160;
            const float mid = (left + right) / 2, half = (right - left) / 2;
            const float across = std::abs(x - mid) / half;
            // Past the edge, 1 - across * across would turn negative and darken the wall instead
            // of lighting it.
            if (across >= 1) continue;
            const float dust = 0.7f + 0.3f * fractal_noise(x / 9.0f, y / 9.0f, 411, 3);
            const float t = (1 - across * across) * (1 - along * 0.7f) * dust;
            Rgb& p = c.at(x, y);
            // The light is added rather than mixed in, so the rock and the wall painting still
            // show through it.
            p = p + hex(0xFFE8B0) * (t * 0.22f);
        }
}

// Ridge, stalagmites, roof and side walls share this roughness; the seed gives each outline its
// own irregularities.
Field rock_mass(std::vector<Vec> outline, uint32_t seed) {
    return roughened(polygon(std::move(outline)), 2.2f, 5, seed);
}

void paint_background_rocks(Canvas& c) {
    // Far stalagmites standing in the flood, dimmed by the distance.
    const auto far = [](const Fragment& f) { return cave_rock(f, 0.45f, 420) * hex(0xA0A0C8); };
    // Each entry holds the middle x, the top y and half the width at the foot: the first spire
    // stands on x 119 to 137 and narrows to four pixels at row 128.
    for (const auto& [x, top, w] :
         std::vector<std::array<float, 3>>{{128, 128, 9}, {205, 140, 7}, {250, 150, 8}}) {
        // The foot lies two rows under the water line, and x goes into the seed so that the spires
        // get different edges.
        const Field spire = rock_mass({{x - w, float(kWaterLine + 2)},
                                       {x - 2, top},
                                       {x + 2, top},
                                       {x + w, float(kWaterLine + 2)}},
                                      421 + uint32_t(x));
        paint(c, spire, far, {4, 1, hex(0x100810)});
    }
    // Painted after the spires, so it covers their lower parts where they overlap.
    const Field ridge = rock_mass({{60, 172},
                                   {70, 150},
                                   {100, 146},
                                   {118, 156},
                                   {150, 154},
                                   {175, 160},
                                   {215, 152},
                                   {240, 158},
                                   {260, 172}},
                                  430);
    paint(c, ridge, [&](const Fragment& f) { return cave_rock(f, 0.55f, 431) * hex(0xB0A8C0); },
          {6, 1, hex(0x100810)});
}

void paint_ceiling(Canvas& c) {
    // The outline runs outside the picture at the top and sides, so that only the hanging edge
    // shows as a border.
    std::vector<Vec> edge{{-4, -4}, {-4, 26}};
    // The roof's edge with hanging points; the daylight comes through a hole in it.
    const float points[][3] = {{8, 20, 14},   {18, 14, 6},   {86, 22, 10},  {100, 14, 24},
                               {118, 18, 12}, {136, 12, 30}, {152, 16, 8},  {174, 14, 26},
                               {190, 18, 12}, {206, 12, 34}, {224, 18, 14}, {242, 14, 22},
                               {262, 20, 10}, {278, 16, 28}, {298, 22, 16}, {314, 18, 8}};
    // A triple is the middle x, the row where the point leaves the roof, and its length: {8, 20,
    // 14} becomes (2, 20), (8, 34), (14, 20). No point hangs between x 24 and 80, which leaves
    // room for the opening at 31 to 65.
    for (const auto& p : points) {
        edge.push_back({p[0] - 6, p[1]});
        edge.push_back({p[0], p[1] + p[2]});
        edge.push_back({p[0] + 6, p[1]});
    }
    edge.push_back({324, 26});
    edge.push_back({324, -4});
    // The same field is cut from the roof and then filled with sky, so both share one rough rim
    // and no gap appears between them.
    const Field hole = roughened(ellipse(kOpening, 17, 4.5f), 1.2f, 3, 442);
    const Field roof = subtract(rock_mass(edge, 440), hole);
    // The shadow goes down before the roof, which then covers the part of it that lies underneath.
    cast_shadow(c, roof, {3, 4}, 5, 0.6f);
    paint(c, roof, [](const Fragment& f) { return cave_rock(f, 0.9f, 441); }, {6, 1.2f, kInk});
    // Daylight through the opening, and roots hanging from its rim.
    paint(c, hole, [](const Fragment& f) {
        return mix(hex(0xA8D8F8), hex(0xFFFFF0), std::clamp(f.depth / 3.5f, 0.0f, 1.0f));
    });
    glow(c, hole, hex(0x806040), 14, 0.5f);
    for (int i = 0; i < 5; ++i) {
        // The five roots start at x 34, 41, 48, 55 and 62, within the opening's half width of 17,
        // and the hash varies their length.
        const float x = kOpening.x - 14 + float(i) * 7, len = 8 + hash01(i, 0, 443) * 14;
        paint(c,
              polyline({{x, kOpening.y + 3},
                        {x + 1.5f, kOpening.y + len * 0.5f},
                        {x - 0.5f, kOpening.y + len}},
                       0.7f),
              hex(0x4A7A28), {0.6f, 0.8f, kInk});
    }
}

// The two platforms: stone slabs on the cave's side walls.
void paint_sides(Canvas& c) {
    const auto rock = [](const Fragment& f) { return cave_rock(f, 0.75f, 451); };
    // Both walls reach down to row 172, so paint_water cuts them off cleanly at the flood.
    const Field left = rock_mass({{-4, 20},
                                  {30, 24},
                                  {40, 50},
                                  {32, 78},
                                  {42, 104},
                                  {46, 126},
                                  {40, 150},
                                  {46, 172},
                                  {-4, 172}},
                                 450);
    const Field right = rock_mass({{324, 22},
                                   {290, 26},
                                   {282, 52},
                                   {292, 80},
                                   {280, 108},
                                   {286, 140},
                                   {278, 172},
                                   {324, 172}},
                                  452);
    paint(c, left, rock, {8, 1.2f, kInk});
    paint(c, right, rock, {8, 1.2f, kInk});
    // A doorway in the left wall: the passengers' way in and out.
    const Field door = unite({rect(13, 106, 31, 127), ellipse({22, 106}, 9, 9)});
    // The frame is the door's shape grown by two and painted first; the dark doorway laid over it
    // leaves a rim of that width.
    paint(c, grow(door, 2), [](const Fragment& f) { return cave_rock(f, 0.9f, 455); },
          {2, 1, kInk});
    paint(c, door, [](const Fragment& f) {
        return mix(hex(0x050304), hex(0x2A1810), std::clamp(f.depth / 8, 0.0f, 1.0f) * 0.4f);
    });

    const auto slab = [](const Fragment& f) {
        return stone(f, hex(0x6A5A4A), hex(0xC8B49A), 461, 5);
    };
    // The left slab's top, row 127, is also the door's foot. Painting the slab after the door
    // hides the bottom of the frame, so the doorway seems to stand on the platform.
    const Field left_slab = roughened(rect(-6, 127, 98, 137, 3), 0.8f, 3, 462);
    const Field right_slab = roughened(rect(220, 113, 326, 123, 3), 0.8f, 3, 463);
    for (const Field& s : {left_slab, right_slab}) {
        cast_shadow(c, s, {2, 5}, 5, 0.7f);
        paint(c, s, slab, {4, 1.2f, kInk});
    }
}

// Crystals growing from the rock, catching the light.
void paint_crystals(Canvas& c, Vec base, uint32_t seed) {
    // Tilts are angles in radians from upright, negative to the left; the lengths are in pixels
    // before the random variation.
    const float tilts[] = {-0.5f, -0.15f, 0.2f, 0.55f};
    const float lengths[] = {9, 15, 12, 7};
    // The glow comes first, so it lies behind the crystals and lights the rock around them.
    glow(c, circle({base.x, base.y - 6}, 6), hex(0x5030A0), 16, 0.5f);
    for (size_t i = 0; i < 4; ++i) {
        const float a = tilts[i], len = lengths[i] * (0.9f + 0.2f * hash01(int(i), 0, seed));
        // The feet are spread evenly about the base, at -5.25, -1.75, 1.75 and 5.25.
        const Vec foot{base.x + (float(i) - 1.5f) * 3.5f, base.y};
        // y grows downwards, so a tilt of 0 gives dir (0, -1), straight up. `side` is at right
        // angles to it and 2.2 long, half the crystal's width.
        const Vec dir{std::sin(a), -std::cos(a)}, side{std::cos(a) * 2.2f, std::sin(a) * 2.2f};
        // The sides run parallel up to the shoulder, and the last 3.5 pixels taper to the tip.
        const Vec tip = foot + dir * len, shoulder = foot + dir * (len - 3.5f);
        // The two halves meet along the line from foot through shoulder to tip; a light left and a
        // dark right half make the crystal look faceted.
        const Field lit = polygon({foot - side, shoulder - side, tip, shoulder, foot});
        const Field dark = polygon({foot, shoulder, tip, shoulder + side, foot + side});
        paint(c, lit, [](const Fragment& f) { return mix(hex(0xB890F8), hex(0xF0E8FF), f.shine); },
              {1, 0.9f, kInk});
        paint(c, dark, hex(0x5830A8), {0, 0.9f, kInk});
    }
}

// A hunter's picture in red earth on the back wall.
void paint_wall_painting(Canvas& c, Vec at) {
    // Everything is placed relative to `at`, so the picture moves as one. At (118, 80) it covers
    // about x 96 to 132, inside the beam at that height.
    const Rgb ochre = hex(0xB04020);
    const Style daub{0, 0, {}, 0.6f};
    paint(c, ellipse(at, 8, 4), ochre, daub);
    paint(c, polyline({{at.x + 6, at.y - 2}, {at.x + 11, at.y - 9}, {at.x + 14, at.y - 8}}, 1.2f),
          ochre, daub);
    for (float dx : {-5.0f, -2.0f, 3.0f, 6.0f})
        paint(c, segment({at.x + dx, at.y + 2}, {at.x + dx, at.y + 7}, 0.8f), ochre, daub);
    paint(c, polyline({{at.x - 9, at.y - 2}, {at.x - 14, at.y - 5}}, 0.6f), ochre, daub);
    paint(c, polyline({{at.x - 20, at.y + 7}, {at.x - 20, at.y - 1}, {at.x - 15, at.y - 5}}, 0.8f),
          ochre, daub);
    paint(c, circle({at.x - 20, at.y - 3}, 1.6f), ochre, daub);
    paint(c, segment({at.x - 22, at.y + 7}, {at.x - 20, at.y + 2}, 0.7f), ochre, daub);
    paint(c, segment({at.x - 18, at.y + 7}, {at.x - 20, at.y + 2}, 0.7f), ochre, daub);
}

// Builds the whole name as one field from `at`, its top left corner. The letters stand 5 pixels
// apart and the name is 180 wide: Z takes 0 to 46, O 51 to 103, G 108 to 160, the exclamation mark
// 165 to 180.
Field zog_letters(Vec at) {
    const float h = 56;
    auto place = [](std::vector<Vec> pts, Vec o) {
        for (Vec& p : pts) p = p + o;
        return polygon(std::move(pts));
    };
    const Field z = place({{0, 0},
                           {46, 0},
                           {46, 11},
                           {17, 45},
                           {46, 45},
                           {46, 56},
                           {0, 56},
                           {0, 45},
                           {29, 11},
                           {0, 11}},
                          {at.x, at.y});
    // The O sits 2 pixels lower than the Z's middle and the G 1 pixel higher, so the letters do
    // not stand in a strict row.
    const Vec o{at.x + 51 + 26, at.y + h / 2 + 2};
    const Field ring = subtract(ellipse(o, 26, 28), ellipse(o, 11, 15));
    const Vec g{at.x + 51 + 57 + 26, at.y + h / 2 - 1};
    // The rectangle reaches past the ring's outer edge at 26, so it cuts right through and opens
    // the G on its upper right.
    const Field g_ring = subtract(subtract(ellipse(g, 26, 28), ellipse(g, 11, 15)),
                                  rect(g.x + 4, g.y - 15, g.x + 30, g.y - 1));
    // Clipped to the outer ellipse, so the bar ends flush with the G's curve instead of sticking
    // out.
    const Field g_bar = intersect(rect(g.x + 1, g.y - 1, g.x + 30, g.y + 10), ellipse(g, 26, 28));
    const float bx = at.x + 51 + 57 + 57;
    const Field bang = unite({place({{0, 0}, {15, 0}, {11.5f, 38}, {3.5f, 38}}, {bx, at.y + 1}),
                              rect(bx + 1, at.y + 44, bx + 14, at.y + 57, 3)});
    // Roughened after joining, so the seams between ring and bar get no ragged edges of their own.
    return roughened(unite({z, ring, g_ring, g_bar, bang}), 0.6f, 3, 470);
}

void paint_title(Canvas& c) {
    const Vec at{70, 7};
    const Field letters = zog_letters(at);
    cast_shadow(c, letters, {5, 6}, 5, 0.75f);
    const Rgb ramp[] = {hex(0xFFF4C8), hex(0xFFD848), hex(0xFC9A20), hex(0xD03010), hex(0x701008)};
    paint(c, letters,
          [&](const Fragment& f) {
              // The colours run by picture row, from 9 to 65, not by letter, so the gradient lines
              // up across the whole name.
              Rgb base = vertical_blend(f.p.y, at.y + 2, at.y + 58, ramp, 5);
              const float grain = fractal_noise(f.p.x / 5.0f, f.p.y / 5.0f, 471, 3);
              base = base * (0.9f + 0.2f * grain);
              // The cap keeps strongly lit edges from burning out the colour; the white shine is
              // mixed in after it.
              return mix(base * std::min(f.light, 1.4f), hex(0xFFFFFF), f.shine * 0.8f);
          },
          {6, 3, hex(0x1A0804)});
}

void paint_water(Canvas& c) {
    // The reflection reads from this copy, taken before the first water pixel is written.
    const Canvas above = c;
    for (int y = kWaterLine; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const float depth = float(y - kWaterLine);
            // The sideways sway grows from 1 pixel at the surface as the depth increases; the
            // clamp keeps the lookup inside the row.
            const int sx = std::clamp(
                int(std::lround(x + std::sin(depth * 0.8f + x * 0.04f) * (1 + depth * 0.08f))), 0,
                kWidth - 1);
            // Mirrors about the water line: row 168 shows row 167, and row 178 shows row 157.
            const int sy = std::clamp(2 * kWaterLine - y - 1, 0, kHeight - 1);
            const Rgb water = mix(hex(0x186070), hex(0x08202C), std::clamp(depth / 32, 0.0f, 1.0f));
            // The water's own colour takes over with depth: its share is 0.45 at the surface and
            // 0.81 thirty rows down.
            Rgb p = mix(above.at(sx, sy) * hex(0x90C0D0), water, 0.45f + depth * 0.012f);
            const float ripple = value_noise(x / 10.0f, depth * 0.9f, 481);
            // Only the peaks of the noise become glints: a ripple of 0.9 adds about 0.26 of the
            // colour.
            if (ripple > 0.78f) p = p + hex(0x70B0C0) * ((ripple - 0.78f) * 2.2f);
            c.at(x, y) = p;
        }
    // The foam is laid on after the reflection, which would overwrite it. The first row is at
    // least half covered and so unbroken; the second can fade out entirely.
    for (int x = 0; x < kWidth; ++x) {
        const float foam = value_noise(x / 4.0f, 0, 482);
        c.blend(x, kWaterLine, hex(0xD0F0F0), 0.5f + foam * 0.5f);
        c.blend(x, kWaterLine + 1, hex(0x80C8D0), foam * 0.6f);
    }
}

// Darkens the edges a little, to hold the eye in the middle.
void vignette(Canvas& c) {
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // Nothing changes until dx * dx + dy * dy passes 0.35. The darkening is full from 1.35
            // on, so the corners, at about 2, keep 0.72 of their brightness.
            const float dx = (x - 160) / 160.0f, dy = (y - 100) / 100.0f;
            c.at(x, y) =
                c.at(x, y) * (1 - 0.28f * std::clamp(dx * dx + dy * dy - 0.35f, 0.0f, 1.0f));
        }
}

}  // namespace

// Layers go from back to front, and the order matters: the beam has to fall on the wall painting,
// the roof covers the tops of beam and walls, and the water must follow all that it mirrors. The
// sprites come after it and so have no reflection.
Canvas paint_title_picture(const GameArt& art) {
    Canvas c;
    paint_wall(c);
    paint_background_rocks(c);
    paint_wall_painting(c, {118, 80});
    paint_beam(c);
    paint_sides(c);
    paint_crystals(c, {298, 166}, 495);
    paint_crystals(c, {22, 168}, 496);
    paint_ceiling(c);
    paint_title(c);
    paint_water(c);
    vignette(c);
    const Stamp cast[] = {
        {230, 258, 66},                         // the apple tree
        {298, 206, 86},                         // the lady
        {503, 232, 94},                         // the granny, shaking her stick
        {269, 226, 56},                         // asking for platform 2
        {382, 44, 108},                         // the man, calling
        {544, 78, 106},                         // the stone
        {217, 134, 92},                         // the craft
        {266, 18, 40},                          // the bird
        {279, 226, 136, 2, false, kWaterLine},  // the dinosaur in the flood, blowing
    };
    // Runs before the stamps, so it works on the painted scene alone.
    in_game_colours(c, art);
    // Stamped in list order, so a later figure covers an earlier one where they meet.
    for (const Stamp& s : cast) stamp_sprite(c, art, s);
    // Rings on the water round the dinosaur's neck.
    const Vec ring{kDinosaur.x, kDinosaur.y - 1};
    // Drawn last, so the ring lies over the dinosaur's sprite; its centre, (272, 168), is on the
    // water line.
    paint(c, subtract(ellipse(ring, 14, 2.6f), ellipse(ring, 10, 1.4f)), hex(0xC8F0F0),
          {.opacity = 0.7f});
    return c;
}

}  // namespace zog::pictures

/*
 * Reduces a painted canvas to palette indices and 6-bit colours, working in floats on the DAC's
 * 0..63 scale until the end. The canvas is first boiled down to distinct colours with pixel
 * counts; median_cut picks starting colours from these, refine moves them to better averages, and
 * the result is rounded, sorted and given black at index 0. A second pass over the canvas then
 * dithers the pixels and looks them up in that final palette, so the palette must be complete
 * before it starts.
 */
#include "palette_reduction.hpp"

#include <algorithm>
#include <cmath>
#include <map>

#include "pc/dac.hpp"

namespace zog::pictures {

namespace {

// A colour in 6-bit steps as floats, the DAC's own scale.
struct Dac {
    float r = 0, g = 0, b = 0;
};

// Green weighs most and blue least, roughly as the eye sees differences.
float distance2(const Dac& a, const Dac& b) {
    // The result is squared and stays so, as nearest compares it with nothing but other results:
    // one step of green counts 4, one of blue 2.
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
    return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}

Dac to_dac(Rgb c) {
    c = clamped(c);
    return {c.r * 63, c.g * 63, c.b * 63};
}

struct Entry {
    Dac colour;
    float weight;
};

// Median cut: splits the box of the widest spread at its weighted median.
std::vector<Dac> median_cut(std::vector<Entry> entries, int wanted) {
    // A half-open range of entries. The boxes share no entry and together cover them all, so
    // sorting inside one leaves the bounds of the others valid.
    struct Box {
        size_t begin, end;
    };
    std::vector<Box> boxes{{0, entries.size()}};
    auto spread = [&](const Box& b, int& axis) {
        Dac lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
        float weight = 0;
        for (size_t i = b.begin; i < b.end; ++i) {
            const Dac& c = entries[i].colour;
            lo = {std::min(lo.r, c.r), std::min(lo.g, c.g), std::min(lo.b, c.b)};
            hi = {std::max(hi.r, c.r), std::max(hi.g, c.g), std::max(hi.b, c.b)};
            weight += entries[i].weight;
        }
        // The factors are close to the square roots of the 3, 4 and 2 in distance2, so a box is
        // judged by nearly the same measure.
        const float sr = (hi.r - lo.r) * 1.7f, sg = (hi.g - lo.g) * 2.0f, sb = (hi.b - lo.b) * 1.4f;
        axis = sr >= sg && sr >= sb ? 0 : (sg >= sb ? 1 : 2);
        return std::max({sr, sg, sb}) * std::sqrt(weight);
    };
    while (int(boxes.size()) < wanted) {
        size_t best = boxes.size();
        float best_score = 0;
        int best_axis = 0;
        for (size_t i = 0; i < boxes.size(); ++i) {
            if (boxes[i].end - boxes[i].begin < 2) continue;
            int axis = 0;
            const float s = spread(boxes[i], axis);
            if (s > best_score) best = i, best_score = s, best_axis = axis;
        }
        // With fewer distinct colours than wanted, every box ends up with one entry and the
        // palette just stays shorter.
        if (best == boxes.size()) break;
        const Box b = boxes[best];
        auto key = [best_axis](const Entry& e) {
            return best_axis == 0 ? e.colour.r : best_axis == 1 ? e.colour.g : e.colour.b;
        };
        std::sort(entries.begin() + long(b.begin), entries.begin() + long(b.end),
                  [&](const Entry& x, const Entry& y) { return key(x) < key(y); });
        float total = 0;
        for (size_t i = b.begin; i < b.end; ++i) total += entries[i].weight;
        float run = 0;
        size_t cut = b.begin + 1;
        // Stopping short of the last entry leaves at least one for the right half, even if that
        // one outweighs the rest: weights 1, 1, 6 run to 2 of 8 and are cut before the 6.
        for (size_t i = b.begin; i < b.end - 1; ++i) {
            run += entries[i].weight;
            cut = i + 1;
            if (run >= total / 2) break;
        }
        boxes[best] = {b.begin, cut};
        boxes.push_back({cut, b.end});
    }
    std::vector<Dac> colours;
    for (const Box& b : boxes) {
        Dac sum;
        float w = 0;
        for (size_t i = b.begin; i < b.end; ++i) {
            const Entry& e = entries[i];
            sum = {sum.r + e.colour.r * e.weight, sum.g + e.colour.g * e.weight,
                   sum.b + e.colour.b * e.weight};
            w += e.weight;
        }
        colours.push_back({sum.r / w, sum.g / w, sum.b / w});
    }
    return colours;
}

size_t nearest(const std::vector<Dac>& colours, const Dac& c) {
    size_t best = 0;
    float best_d = 1e30f;
    for (size_t i = 0; i < colours.size(); ++i) {
        const float d = distance2(colours[i], c);
        if (d < best_d) best = i, best_d = d;
    }
    return best;
}

// Lloyd's refinement of the median cut's colours over the picture's own colours.
void refine(std::vector<Dac>& colours, const std::vector<Entry>& entries, int rounds) {
    for (int round = 0; round < rounds; ++round) {
        std::vector<Dac> sum(colours.size());
        std::vector<float> weight(colours.size());
        for (const Entry& e : entries) {
            const size_t k = nearest(colours, e.colour);
            sum[k] = {sum[k].r + e.colour.r * e.weight, sum[k].g + e.colour.g * e.weight,
                      sum[k].b + e.colour.b * e.weight};
            weight[k] += e.weight;
        }
        // A colour that no entry chose has weight 0 and keeps its place, which avoids a division
        // by zero.
        for (size_t k = 0; k < colours.size(); ++k)
            if (weight[k] > 0)
                colours[k] = {sum[k].r / weight[k], sum[k].g / weight[k], sum[k].b / weight[k]};
    }
}

constexpr std::array<int, 16> kBayer{0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5};

}  // namespace

IndexedPicture reduce_colours(const Canvas& canvas, float dither) {
    // The picture's colours, rounded to half DAC steps and counted.
    std::map<std::array<int, 3>, float> counts;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const Dac c = to_dac(canvas.at(x, y));
            // A red of 10.3 steps becomes key 21, read back below as 10.5.
            counts[{int(std::lround(c.r * 2)), int(std::lround(c.g * 2)),
                    int(std::lround(c.b * 2))}] += 1;
        }
    std::vector<Entry> entries;
    for (const auto& [key, n] : counts)
        entries.push_back({{key[0] / 2.0f, key[1] / 2.0f, key[2] / 2.0f}, n});

    // One colour fewer than the limit, as black is added afterwards.
    std::vector<Dac> colours = median_cut(entries, kPictureColours - 1);
    refine(colours, entries, 8);
    std::vector<Dac> dac;
    for (Dac c : colours)
        dac.push_back({std::round(std::clamp(c.r, 0.0f, 63.0f)),
                       std::round(std::clamp(c.g, 0.0f, 63.0f)),
                       std::round(std::clamp(c.b, 0.0f, 63.0f))});
    // Sorting must come before black goes in, so that black stays at index 0; the order runs from
    // dark to light by distance2's channel weights.
    std::sort(dac.begin(), dac.end(), [](const Dac& a, const Dac& b) {
        return 3 * a.r + 4 * a.g + 2 * a.b < 3 * b.r + 4 * b.g + 2 * b.b;
    });
    dac.insert(dac.begin(), Dac{});

    IndexedPicture out;
    out.pixels.resize(size_t(kWidth) * kHeight);
    out.palette.fill(0);
    for (size_t i = 0; i < dac.size(); ++i) {
        out.palette[i * 3] = uint8_t(dac[i].r);
        out.palette[i * 3 + 1] = uint8_t(dac[i].g);
        out.palette[i * 3 + 2] = uint8_t(dac[i].b);
    }
    // The pattern moves a pixel by up to about one palette step towards a neighbour.
    const float amplitude = dither * 3.0f;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            Dac c = to_dac(canvas.at(x, y));
            // The offsets run from -0.47 to 0.47 and cancel out over a 4x4 tile. With dither 0.6
            // the amplitude is 1.8, so a channel moves by at most 0.84 steps.
            const float t = (float(kBayer[size_t((y & 3) * 4 + (x & 3))]) + 0.5f) / 16.0f - 0.5f;
            c = {c.r + t * amplitude, c.g + t * amplitude, c.b + t * amplitude};
            out.pixels[size_t(y) * kWidth + size_t(x)] = uint8_t(nearest(dac, c));
        }
    return out;
}

std::vector<uint8_t> picture_bytes(const IndexedPicture& picture) {
    std::vector<uint8_t> bytes(picture.pixels);
    bytes.insert(bytes.end(), picture.palette.begin(), picture.palette.end());
    return bytes;
}

std::vector<uint8_t> picture_rgb(const IndexedPicture& picture) {
    std::vector<uint8_t> rgb;
    rgb.reserve(picture.pixels.size() * 3);
    // The largest index, 255, reads entries 765 to 767, the last of the palette.
    for (uint8_t index : picture.pixels)
        for (size_t k = 0; k < 3; ++k) rgb.push_back(dac_level(picture.palette[index * 3u + k]));
    return rgb;
}

}  // namespace zog::pictures

#pragma once
// The painting surface of the opening pictures: full-colour pixels, painted in
// layers, before the picture is reduced to its own palette.
#include <cstddef>
#include <vector>

namespace zog::pictures {

constexpr int kWidth = 320;
constexpr int kHeight = 200;

// A colour with components 0..1.
struct Rgb {
    float r = 0, g = 0, b = 0;
};

inline Rgb operator+(Rgb a, Rgb b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b};
}
inline Rgb operator-(Rgb a, Rgb b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b};
}
inline Rgb operator*(Rgb a, float k) {
    return {a.r * k, a.g * k, a.b * k};
}
inline Rgb operator*(Rgb a, Rgb b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b};
}
inline Rgb mix(Rgb a, Rgb b, float t) {
    return a + (b - a) * t;
}
// A colour written as 0xRRGGBB.
Rgb hex(unsigned rgb);
Rgb clamped(Rgb c);

class Canvas {
  public:
    Canvas() : pixels_(size_t(kWidth) * kHeight) {}
    Rgb& at(int x, int y) { return pixels_[size_t(y) * kWidth + size_t(x)]; }
    Rgb at(int x, int y) const { return pixels_[size_t(y) * kWidth + size_t(x)]; }
    // Lays `c` over the pixel with coverage `alpha` (0..1); outside pixels are ignored.
    void blend(int x, int y, Rgb c, float alpha);

  private:
    std::vector<Rgb> pixels_;
};

}  // namespace zog::pictures

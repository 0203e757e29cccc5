#pragma once

#include <cstdint>

namespace assetgen {

// Straight (not premultiplied) colour, components in 0..1.
struct Rgba {
  float r = 0, g = 0, b = 0, a = 1;

  static constexpr Rgba hex(std::uint32_t rgb, float alpha = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
            static_cast<float>(rgb & 0xff) / 255.0f, alpha};
  }
  constexpr Rgba withAlpha(float alpha) const { return {r, g, b, alpha}; }
  // Mix towards another colour by t in 0..1.
  constexpr Rgba mix(Rgba o, float t) const {
    return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
  }
  constexpr Rgba darker(float t) const { return mix({0, 0, 0, a}, t); }
  constexpr Rgba lighter(float t) const { return mix({1, 1, 1, a}, t); }
};

}  // namespace assetgen

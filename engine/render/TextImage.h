// TextImage: a piece of text and the raster it was last drawn from. The
// text is rasterised (white, anti-aliased) only when the text or its
// style changes; colour and alpha come from the draw's tint, so fades and
// colour changes cost nothing. Measuring works without a renderer.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/core/Math.h"

namespace engine {

enum class TextAlign { Left, Center, Right };
// Names for content files ("alignment": "Center").
inline std::span<const char* const> EnumNames(TextAlign) {
  static const char* const names[] = {"Left", "Center", "Right"};
  return names;
}

struct TextStyle {
  std::string font;                   // asset path "fonts/X.ttf"; empty: the bundled DejaVu Sans
  int size = 24;                      // pixel height of the font
  int wrapWidth = 0;                  // wraps lines at this many pixels; 0: no wrapping (newlines still break)
  TextAlign align = TextAlign::Left;  // of the lines within the raster
  bool operator==(const TextStyle&) const = default;
};

class TextImage {
 public:
  TextImage();
  ~TextImage();
  TextImage(TextImage&&) noexcept;
  TextImage& operator=(TextImage&&) noexcept;
  TextImage(const TextImage&) = delete;
  TextImage& operator=(const TextImage&) = delete;

  // Cheap when nothing changed.
  void Set(const std::string& text, const TextStyle& style);
  const std::string& text() const;
  const TextStyle& style() const;

  // Size of the raster in pixels; (0, 0) for empty text. Rasterises if needed.
  Vec2 size();
  // How many times this text was rasterised (tests and benchmarks watch the cache).
  uint64_t rasterCount() const;

  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine

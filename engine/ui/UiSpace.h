// UiSpace: the coordinates the UI lays itself out in. UI objects live in
// their Transforms like everything else, with world units equal to logical
// screen pixels, y up and the origin at the screen's bottom-left corner
// (a canvas places and scales its root accordingly). Input and the
// renderer use screen pixels with the origin top-left and y down; these
// two functions convert between them.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/Screen.h"

namespace engine {

inline Vec2 UiToScreen(Vec2 ui) { return {ui.x, static_cast<float>(Screen::height()) - ui.y}; }
inline Vec2 ScreenToUi(Vec2 screen) { return {screen.x, static_cast<float>(Screen::height()) - screen.y}; }

// A rectangle in an element's own space (pivot at the origin, y up).
struct UiRect {
  float x = 0, y = 0, width = 0, height = 0;
  Vec2 min() const { return {x, y}; }
  Vec2 max() const { return {x + width, y + height}; }
  Vec2 size() const { return {width, height}; }
  Vec2 center() const { return {x + width / 2, y + height / 2}; }
  bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
};

}  // namespace engine

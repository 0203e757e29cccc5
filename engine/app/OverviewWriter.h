// OverviewWriter: `storeys --overview DIR` — one picture of each level,
// every floor seen whole: the scene loaded (nothing run yet) and its world
// drawn offscreen as the game draws it, through a view over all its tile
// layers, with the game's marks and legend on top; into DIR/<Name>.png.
// The same scene and build give the same picture, byte for byte.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/WorldView.h"

namespace engine {

class Scene;

class OverviewWriter {
 public:
  // Which scenes of the build order are pictured (the game: its levels).
  static inline std::function<bool(const Scene&)> wants;
  // Draws the game's marks over the world and its legend into `legend`.
  static inline std::function<void(Scene&, const WorldView&, Renderer&, const ScreenRect& legend)> mark;

  static constexpr float kPixelsPerUnit = 32;
  static constexpr int kLegendWidth = 320;
  static constexpr int kMaxSide = 4096;

  // Every wanted scene of the build order, or only `scene` when given (then
  // it must be wanted); a line per picture written to `out`, problems to
  // `err`. Returns the exit status: 0 when every picture was written.
  static int WriteAll(const std::string& dir, const std::string& scene, std::ostream& out, std::ostream& err);
  // One loaded scene into `file`; false with `error` set.
  static bool Write(Scene& scene, const std::string& file, std::string& error);
};

}  // namespace engine

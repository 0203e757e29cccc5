// Camera: an orthographic view of the x–y plane, placed and rolled by its
// object's transform. `orthographicSize` is half the visible height in
// world units; the width follows the screen's aspect. Screen points are
// logical pixels, origin top-left, y down (as Input reports them).
#pragma once

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/WorldView.h"

namespace engine {

class Renderer;

class Camera : public Component {
 public:
  float orthographicSize = 5;
  Rgba backgroundColor{0.08f, 0.08f, 0.1f, 1};

  void Describe(Fields& f) override {
    f("orthographicSize", orthographicSize, Range{0.01, 1e4});
    f("backgroundColor", backgroundColor);
  }

  Vec3 ScreenToWorldPoint(Vec2 screen) const;
  Vec2 WorldToScreenPoint(Vec3 world) const;
  // The view on the current screen, drawing with `renderer` if given.
  WorldView View(Renderer* renderer = nullptr) const;

  // The first enabled camera on an active object of the active scene; nullptr if none.
  static Camera* main();
  // The same within one scene.
  static Camera* MainOf(const Scene& scene);
};

}  // namespace engine

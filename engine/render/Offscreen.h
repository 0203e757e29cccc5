// Offscreen: a software render target in memory with exact pixel readback
// — screenshots (`--headless --screenshot`), tests and benchmarks. Needs no
// display and no video driver.
//
//   auto target = Offscreen::Create(320, 180, error);
//   target->Render(scene);                // the world through the main camera, then the overlays
//   EXPECT_EQ(target->At(160, 90), (Pixel{255, 0, 0, 255}));
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/WorldView.h"

namespace engine {

class Renderer;
class Scene;

struct Pixel {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Pixel&) const = default;
};

class Offscreen {
 public:
  // Also sets Screen's size to (width, height).
  static std::unique_ptr<Offscreen> Create(int width, int height, std::string& error);
  ~Offscreen();
  Offscreen(const Offscreen&) = delete;
  Offscreen& operator=(const Offscreen&) = delete;

  Renderer& renderer();
  // Draws one frame of the scene (nullptr: just the clear colour).
  void Render(Scene* scene);
  // The scene's world alone (no overlays) seen from `centre`, `halfHeight`
  // world units above and below it, on the main camera's background; then
  // `over` draws on top through the same view.
  void RenderWorld(Scene& scene, Vec2 centre, float halfHeight, const std::function<void(const WorldView&)>& over);
  // A pixel of the last frame; transparent black outside the target.
  Pixel At(int x, int y) const;
  bool SavePng(const std::string& path, std::string& error) const;

  struct Impl;

 private:
  explicit Offscreen(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine

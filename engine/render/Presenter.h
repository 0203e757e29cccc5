// Presenter: the window (or offscreen target) the loop shows frames in.
// The render module installs the factory; without one the loop runs
// headless and cannot take screenshots.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

class Scene;

struct DisplayOptions {
  bool headless = false;
  bool fullscreen = false;
  int width = 1280;
  int height = 720;
  std::string title = "Storeys";
  std::string renderer;  // a renderer by SDL's name ("software", "opengl", …); empty: the best that works
  bool vsync = true;
  bool verbose = false;  // print which renderer draws
};

class Presenter {
 public:
  virtual ~Presenter() = default;
  // Feeds window and device events to Input; false once the player closed the window.
  virtual bool PumpEvents() = 0;
  // Draws the scene and shows it.
  virtual void Present(Scene* scene) = 0;
  virtual bool SaveScreenshot(Scene* scene, const std::string& path, std::string& error) = 0;
  // True when showing a frame waits for the display's refresh (the loop then needs no frame cap).
  virtual bool vsync() const { return false; }

  using Factory = std::function<std::unique_ptr<Presenter>(const DisplayOptions&, std::string& error)>;
  static void SetFactory(Factory factory) { factory_() = std::move(factory); }
  static bool hasFactory() { return static_cast<bool>(factory_()); }
  static std::unique_ptr<Presenter> Create(const DisplayOptions& options, std::string& error) {
    if (!factory_()) {
      error = "no renderer is built in";
      return nullptr;
    }
    return factory_()(options, error);
  }

 private:
  static Factory& factory_() {
    static Factory f;
    return f;
  }
};

}  // namespace engine

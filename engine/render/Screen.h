// Screen: the size of the game's logical screen in pixels. The presenter
// scales it to the window (letterboxed), so the game looks the same at any
// window size and pixel density; input positions, the camera and the UI
// all work in these pixels. Headless runs keep the default.
#pragma once

namespace engine {

class Screen {
 public:
  static constexpr int kDefaultWidth = 1280;
  static constexpr int kDefaultHeight = 720;

  static int width() { return width_; }
  static int height() { return height_; }
  static float aspect() { return static_cast<float>(width_) / static_cast<float>(height_); }
  // Set by the presenter (and offscreen targets) when they open.
  static void SetSize(int w, int h) {
    width_ = w > 0 ? w : kDefaultWidth;
    height_ = h > 0 ? h : kDefaultHeight;
  }

 private:
  static inline int width_ = kDefaultWidth;
  static inline int height_ = kDefaultHeight;
};

}  // namespace engine

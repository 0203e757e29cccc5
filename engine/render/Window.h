// Window: what the game may ask of the desktop window — fullscreen or not,
// its size — and whether it has the input focus. Requests are kept until
// the window applies them at its next event pump (or when it opens);
// without a window (headless) they only change what is reported here.
#pragma once

#include <optional>
#include <utility>

namespace engine {

struct WindowSize {
  int width = 1280;
  int height = 720;
  bool operator==(const WindowSize&) const = default;
};

class Window {
 public:
  static void SetFullscreen(bool on) {
    fullscreen_ = on;
    fullscreenRequest_ = on;
  }
  static bool fullscreen() { return fullscreen_; }
  static void SetSize(WindowSize size) {
    size_ = size;
    sizeRequest_ = size;
  }
  static WindowSize size() { return size_; }
  static bool focused() { return focused_; }
  // When set, the game's time stands still while the window is in the background.
  static void SetPauseWhenUnfocused(bool on) { pauseWhenUnfocused_ = on; }
  static bool pauseWhenUnfocused() { return pauseWhenUnfocused_; }

  // For the window itself: the requests not yet applied, and what it reports.
  static std::optional<bool> TakeFullscreenRequest() { return std::exchange(fullscreenRequest_, std::nullopt); }
  static std::optional<WindowSize> TakeSizeRequest() { return std::exchange(sizeRequest_, std::nullopt); }
  static void NoteFullscreen(bool on) { fullscreen_ = on; }
  static void NoteFocus(bool on) { focused_ = on; }

  static void Reset() {
    fullscreen_ = false;
    size_ = {};
    focused_ = true;
    pauseWhenUnfocused_ = false;
    fullscreenRequest_.reset();
    sizeRequest_.reset();
  }

 private:
  static inline bool fullscreen_ = false;
  static inline WindowSize size_{};
  static inline bool focused_ = true;
  static inline bool pauseWhenUnfocused_ = false;
  static inline std::optional<bool> fullscreenRequest_;
  static inline std::optional<WindowSize> sizeRequest_;
};

}  // namespace engine

// FocusPause: stops the game's time while the window is in the background,
// when the player asked for it (Window::pauseWhenUnfocused), and gives the
// time scale it had back on return — unless something set another scale
// meanwhile. The loop updates it after each event pump.
#pragma once

namespace engine {

class FocusPause {
 public:
  void Update();
  bool paused() const { return paused_; }

 private:
  bool paused_ = false;
  float before_ = 1;
};

}  // namespace engine

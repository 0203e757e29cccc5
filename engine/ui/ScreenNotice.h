// ScreenNotice: one line of text at the bottom of the screen for a moment,
// over everything the scene draws (the screenshot key's "saved" line). It
// lives on an object of its own, which it removes when its time is up; it
// counts real time, so it also goes away while the game is paused. A second
// notice replaces the first.
#pragma once

#include <string>

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/render/TextImage.h"

namespace engine {

class Renderer;
class Scene;

class ScreenNotice : public Component {
 public:
  static constexpr const char* kObjectName = "ScreenNotice";
  std::string text;
  float seconds = 2.5f;  // left to show

  static ScreenNotice& Show(Scene& scene, const std::string& text, float seconds = 2.5f);

  void Describe(Fields& f) override {
    f("text", text);
    f("seconds", seconds);
  }
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

 private:
  void Draw(Renderer& renderer);

  TextImage image_;
  int overlayId_ = 0;
};

}  // namespace engine

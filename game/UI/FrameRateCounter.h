// FrameRateCounter: shows the rate of the current frame once a second; on
// PC, F3 shows and hides the label.
#pragma once

#include <string>

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"

namespace game {

class FrameRateCounter : public engine::Component {
 public:
  engine::Ref<engine::Text> text;

  void Describe(engine::Fields& f) override { f("text", text); }
  void OnStart() override;
  void OnFrame() override;

  // Shows 1 ÷ the current frame's delta; a frame without time (0 or less)
  // has no rate, and the last value stays.
  void ShowFrameRate();
  // The rate rounded to the nearest integer, halves to the even neighbour.
  static std::string RateText(double framesPerSecond);

 private:
  engine::Routine EverySecond();
};

}  // namespace game

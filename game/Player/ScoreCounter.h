// ScoreCounter: adds each kill's points times a combo multiplier that grows
// with every kill and falls back to 1 when no kill comes for a while; shows
// the score, red while a combo runs, and a floating label per kill.
#pragma once

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"

namespace game {

class ScoreTextObject;

class ScoreCounter : public engine::Component {
 public:
  engine::Ref<engine::Text> scoreText;
  float comboDuration = 2;
  engine::Ref<ScoreTextObject> scoreTextObject;
  int comboPercListNumber = 6;
  int currentScore = 0;
  int comboMultiplier = 1;
  int countersActive = 0;

  static inline engine::Ref<ScoreCounter> instance;

  static int Score();
  static void AddScore(int score, engine::Vec2 position);
  static void LoadScore(int score);

  void Describe(engine::Fields& f) override;
  void OnCreate() override;

 private:
  engine::Routine ComboTimer();
  void ShowScore();
};

}  // namespace game

/*
 * Keeps the running score and its combo. AddScore works through the static instance, multiplies
 * the points by the present multiplier and starts a ComboTimer for the kill. That timer raises the
 * multiplier and countersActive, waits comboDuration, then lowers the count again; the timer that
 * brings it to zero ends the combo.
 */
#include "game/Player/ScoreCounter.h"

#include "engine/content/Statics.h"
#include "engine/core/Registration.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "game/UI/MainMenu/SavesManager.h"
#include "game/UI/ScoreTextObject.h"

namespace game {

void ScoreCounter::Describe(engine::Fields& f) {
  f("scoreText", scoreText);
  f("comboDuration", comboDuration, engine::Range{0, 3600});
  f("scoreTextObject", scoreTextObject);
  f("comboPercListNumber", comboPercListNumber);
  f("currentScore", currentScore);
  f("comboMultiplier", comboMultiplier);
  f("countersActive", countersActive);
}

void ScoreCounter::OnCreate() {
  instance = this;
  comboMultiplier = 1;
  countersActive = 0;
  if (engine::Text* t = scoreText.Get()) t->SetText("0");
  // The perk's figure replaces the value comboDuration held until now.
  comboDuration = SavesManager::PerkStat(comboPercListNumber);
}

int ScoreCounter::Score() {
  ScoreCounter* counter = instance.Get();
  return counter ? counter->currentScore : 0;
}

void ScoreCounter::ShowScore() {
  if (engine::Text* t = scoreText.Get()) t->SetText(std::to_string(currentScore));
}

void ScoreCounter::AddScore(int score, engine::Vec2 position) {
  ScoreCounter* counter = instance.Get();
  if (!counter) return;
  // The multiplier is read before this kill's own timer raises it: three quick kills worth 10
  // each, from a fresh start, give 10, 20 and 30.
  int points = score * counter->comboMultiplier;
  counter->currentScore += points;
  if (ScoreTextObject* label = counter->scoreTextObject.Get()) {
    engine::GameObject& copy = counter->scene().Instantiate(label->gameObject());
    if (auto* floating = copy.GetComponent<ScoreTextObject>()) floating->Setup(position, points);
  }
  counter->StartRoutine(counter->ComboTimer());
  counter->ShowScore();
}

void ScoreCounter::LoadScore(int score) {
  ScoreCounter* counter = instance.Get();
  if (!counter) return;
  counter->currentScore = score;
  counter->comboMultiplier = 1;
  counter->countersActive = 0;
  counter->ShowScore();
}

engine::Routine ScoreCounter::ComboTimer() {
  comboMultiplier += 1;
  countersActive += 1;
  if (engine::Text* t = scoreText.Get()) t->SetColor(engine::Rgba{1, 0, 0, 1});
  co_await engine::WaitSeconds(comboDuration);
  countersActive -= 1;
  // Timers overlap, so one that ends while a later kill's timer still waits must leave the combo
  // running.
  if (countersActive <= 0) {
    comboMultiplier = 1;
    if (engine::Text* t = scoreText.Get()) t->SetColor(engine::Rgba{1, 1, 1, 1});
  }
}

namespace {
const engine::Registration registration("game", [] {
  engine::TypeRegistry::Register<ScoreCounter>("ScoreCounter");
  engine::Statics::RegisterProperty("ScoreCounter.Score", [] { return engine::JsonValue(ScoreCounter::Score()); });
  engine::Statics::Register("ScoreCounter.instance", ScoreCounter::instance);
});
}  // namespace

}  // namespace game

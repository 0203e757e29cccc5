// TweenRunner: the scene service that advances the scene's tweens once per
// frame in game time (a time scale of 0 holds them), after routines resumed.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/SceneService.h"
#include "engine/tween/Tween.h"

namespace engine {

class TweenRunner final : public SceneService {
 public:
  explicit TweenRunner(Scene& scene) : SceneService(scene) {}
  ~TweenRunner() override;

  // Takes a new tween into the run; it first moves in the next advance.
  Tween Add(std::shared_ptr<TweenState> state);
  // Kills every tween on `target` (see Tween::Kill); returns how many.
  int KillTarget(const Object& target, bool complete = false);
  int activeCount() const;

  void AdvanceTweens(float dt) override;

  // One tween's step and end, shared with Tween::Kill.
  static void Advance(TweenState& t, float dt);
  static void End(TweenState& t, bool complete);

 private:
  std::vector<std::shared_ptr<TweenState>> tweens_;
};

}  // namespace engine

// LevelTaskManager: drives one level — counts kills and tasks against the
// current floor's requirements, moves on to the next floor, restarts or
// finishes the level, records the high score and pays for it. Its statics
// carry the checkpoint over a reload of the level scene.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/render/Animator.h"
#include "engine/ui/Text.h"
#include "game/Other/FloorRequirements.h"

namespace game {

class Weapon;

class LevelTaskManager : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Transform>> spawns;
  engine::Ref<engine::Animator> fadeAnimator;
  std::vector<FloorRequirements> floors;
  engine::Ref<engine::AudioSource> levelMusic;
  engine::Ref<engine::GameObject> finishMenu;
  engine::Ref<engine::Text> paycheckText;
  engine::Ref<engine::Text> scoreText;  // shows the score that earned the paycheck
  engine::Ref<engine::Text> descriptionText;
  std::string levelEndDescription;
  FloorRequirements currentFloor;
  int enemiesKilled = 0;
  int tasksDone = 0;
  int oldMoneyCount = 0;
  int walletPercListNumber = 4;

  // Carry-over state: outlives reloads of the level scene.
  static inline std::optional<std::string> savedWeapon;
  static inline int floor = 0;
  static inline int score = 0;
  static inline int bullets = 0;
  static inline float musicTime = 0;
  static inline bool shouldStartDialog = true;
  static inline engine::Ref<LevelTaskManager> Instance;

  engine::AudioSource* LevelMusic() const { return levelMusic.Get(); }

  void Describe(engine::Fields& f) override;
  // Every floor has its spawn point, and no floor lists an empty enemy entry.
  void CheckContent(std::vector<std::string>& problems) const override;
  void OnCreate() override;
  void OnStart() override;
  void OnQuit() override;

  void AddKillScore();
  void AddTaskScore();
  void MoveNextLevel();
  void RestartLevel();
  static void ResetFloorSaves();
  void FinishLevel();
  void LoadMainMenu();
  void RecordScore();

  // A way out of the playing level (restart, exit, checkpoint) begins: true
  // for the first only; later ones are ignored until the scene changes.
  static bool BeginLeaving();
  // A way out is under way, or the level is finished: nothing is left to pause.
  static bool IsEnding();
  // The level was finished, and its run reported and paid.
  static bool IsFinished();
  // RecordScore, once per scene: a restart or exit after a finish, or a quit
  // after a way out, pays no second time for the same run.
  void RecordScoreOnce();

 private:
  engine::Routine LoadScene(std::string name);
  Weapon* GetWeapon(const std::string& name) const;
  void RestoreWeapon();
  void RemoveClearedFloors();
  engine::Routine FinishGame();
  const FloorRequirements* FloorAt(int index) const;
};

}  // namespace game

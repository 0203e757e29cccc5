// LevelSelector: the main menu's levels in chapters. The arrows page the
// levels of the current chapter (left, right) and the chapters (up, down);
// the title shows the centred level's name and high score, and the play
// button starts that level when it is unlocked.
//
// Wiring: `levels` in level-number order (entry n is level n, a chapter's
// levels consecutive), one panel per chapter in `chapters`, the six
// position markers, the arrows' buttons to ChangeLevel(-1 / 1) and
// ChangeChapter(-1 / 1), the play button to StartLevel (see
// assets/templates/LevelSelector.json).
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/render/Animator.h"
#include "engine/ui/Text.h"
#include "game/UI/MainMenu/Level.h"

namespace game {

class LevelSelector : public engine::Component {
 public:
  std::vector<Level> levels;
  std::vector<engine::Ref<engine::Transform>> chapters;
  engine::Ref<engine::Text> highScoreText;
  engine::Ref<engine::AudioSource> falseSound;
  engine::Ref<engine::AudioSource> okSound;
  engine::Ref<engine::Transform> leftPosition;
  engine::Ref<engine::Transform> rightPosition;
  engine::Ref<engine::Transform> centralPosition;
  engine::Ref<engine::Transform> upperPosition;
  engine::Ref<engine::Transform> lowerPosition;
  engine::Ref<engine::Transform> centralChapterPosition;
  engine::Ref<engine::GameObject> fadeObject;
  engine::Ref<engine::Animator> fadeAnimator;
  int currentIndex = 0;
  int currentChapterIndex = 0;
  int currentChapterLevel = 0;
  int currentLevel = 0;

  // The selector's levels, published for the tiles; written only by the selector.
  static inline std::vector<Level> Levels;
  // Menu input is blocked; written only by the selector.
  static inline bool isCoolDown = false;

  void Describe(engine::Fields& f) override;
  void CheckContent(std::vector<std::string>& problems) const override;

  void OnCreate() override;
  void OnStart() override;

  void ChangeLevel(int i);
  void ChangeChapter(int i);
  void StartLevel();

  // "CurrentLevel" (default 0), kept within the selector's levels.
  static int UnlockedLevelClamped();

 private:
  engine::Routine CoolDown();
  engine::Routine SceneLoadCooldown(std::string scene);
  void SetupChapter();
  bool HasLevel(int index) const;
  void ShowTitle();
  void MoveTile(int index, const engine::Ref<engine::Transform>& marker, float duration);
  void MoveChapter(int index, const engine::Ref<engine::Transform>& marker, float duration);
};

}  // namespace game

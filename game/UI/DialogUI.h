// DialogUI: the scene's dialogue window. It holds the player, hides the
// on-screen controls and types the lines of a dialogue one character at a
// time, each with its speaker's portrait and its own camera target. A tap,
// Space or the pad's A completes the line being typed, then moves on; after
// the last line the window closes and the player gets control back. While
// a dialogue runs the on-screen sticks ignore touches and enemies hold fire.
#pragma once

#include <vector>

#include "engine/content/Fields.h"
#include "engine/content/SceneEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/render/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/UI/DialogLine.h"

namespace game {

class DialogCollider;

class DialogUI : public engine::Component {
 public:
  engine::Ref<engine::CanvasGroup> mobileControls;
  engine::Ref<engine::Text> dialogText;
  engine::Ref<engine::Image> portraitImage;
  float printCooldown = 0.03f;
  bool windowOpen = false;

  static inline bool isDialogActive = false;

  void Describe(engine::Fields& f) override {
    f("mobileControls", mobileControls);
    f("dialogText", dialogText, engine::Field::Required);
    f("portraitImage", portraitImage, engine::Field::Required);
    f("printCooldown", printCooldown, engine::Range{0, 10});
  }

  // Opens the window and runs the dialogue of `lines`; ignored while a
  // dialogue runs. An empty list ends the dialogue at once.
  void StartDialog(const std::vector<DialogLine>& lines, DialogCollider* trigger, const engine::SceneEvent& onEndEvent);

  // The window background's animator: that of the window's first child.
  static engine::Animator* BackgroundAnimator(const engine::GameObject& window);

  void OnCreate() override { isDialogActive = false; }
  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;

 private:
  engine::Routine StartCooldown();
  engine::Routine ShowLine(DialogLine line);
  static bool AdvancePressed();
  void CompleteLine();
  void NextLine();
  void EndDialog();
  void ShowControls(bool on);

  engine::Ref<engine::Animator> textBG_animator;
  std::vector<DialogLine> dialogLines;
  int currentLine = 0;
  bool isCoroutineActive = false;
  engine::Ref<DialogCollider> dialogCollider;
  engine::SceneEvent onEnd;
  engine::RoutineHandle typing_;  // the typing of the current line; stopped when the line is skipped
  bool running_ = false;          // this window runs the dialogue that set isDialogActive
};

}  // namespace game

/*
 * Runs a dialogue as a state machine spread over routines and frame input. StartDialog copies the
 * lines, holds the player and starts a one-second wait, after which the first line is typed.
 * OnFrame then turns a press into completing the line or moving to the next, and EndDialog
 * releases the hold and raises the end event. `windowOpen` gates input, and `isCoroutineActive`
 * tells a line being typed from a finished one.
 */
#include "game/UI/DialogUI.h"

#include "engine/content/Statics.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registration.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Bindings.h"
#include "engine/input/Input.h"
#include "game/Camera/CameraPositionManager.h"
#include "game/Events/DialogCollider.h"
#include "game/Other/GameBindings.h"
#include "game/Other/LinkHolder.h"
#include "game/Player/PlayerController.h"

namespace game {

using engine::Input;

namespace {
void Show(engine::Image* image, bool on) {
  if (image) image->gameObject().SetActive(on);
}
void SetText(engine::Text* label, const std::string& text) {
  if (label) label->SetText(text);
}
// Where the UTF-8 character that starts at `from` ends; 0 at the end of the
// text. A character is typed whole, never as part of its bytes.
size_t NextCharacterEnd(const std::string& text, size_t from) {
  // A real end is at least 1, so 0 is free to mean that no character is left.
  if (from >= text.size()) return 0;
  // UTF-8 continuation bytes have the form 10xxxxxx and are stepped over. For "é" (C3 A9) from 0,
  // `end` starts at 1, A9 & C0 is 80, and the result is 2.
  size_t end = from + 1;
  while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  return end;
}
}  // namespace

// A window without children gives null, and EndDialog then plays no closing animation.
engine::Animator* DialogUI::BackgroundAnimator(const engine::GameObject& window) {
  const engine::Transform& root = window.transform();
  if (root.childCount() == 0) return nullptr;
  return root.GetChild(0).gameObject().GetComponent<engine::Animator>();
}

void DialogUI::OnStart() { textBG_animator = BackgroundAnimator(gameObject()); }

// `running_` limits this to the window whose dialogue is on, so destroying an idle window leaves
// the shared flag alone.
void DialogUI::OnDestroy() {
  // A scene left in mid-dialogue must not leave the next one's sticks dead.
  if (running_) isDialogActive = false;
}

void DialogUI::StartDialog(const std::vector<DialogLine>& lines, DialogCollider* trigger,
                           const engine::SceneEvent& onEndEvent) {
  if (isDialogActive) return;
  dialogCollider = trigger;
  onEnd = onEndEvent;
  isDialogActive = true;
  running_ = true;
  // Kept as a copy, since the routines and OnFrame read the lines long after this call returns.
  dialogLines = lines;
  isCoroutineActive = false;
  PlayerController::canMove = false;
  if (PlayerController* player = PlayerController::Instance.Get()) player->SetVelocityToZero();
  ShowControls(false);
  currentLine = 0;
  // StartCooldown reads the first line without a check, so an empty list has to end here.
  // EndDialog also undoes the hold set above and still raises the end event.
  if (dialogLines.empty()) {
    EndDialog();
    return;
  }
  StartRoutine(StartCooldown());
}

engine::Routine DialogUI::StartCooldown() {
  // The opening animation plays meanwhile; input is ignored until the window is open.
  co_await engine::WaitSeconds(1);
  windowOpen = true;
  Show(portraitImage.Get(), true);
  typing_ = StartRoutine(ShowLine(dialogLines[static_cast<size_t>(currentLine)]));
}

// `line` is taken by value: the routine's own copy outlives its waits, whatever happens to
// `dialogLines` meanwhile.
engine::Routine DialogUI::ShowLine(DialogLine line) {
  if (!windowOpen) co_await engine::WaitSeconds(0.25);
  windowOpen = true;
  isCoroutineActive = true;
  SetText(dialogText.Get(), "");
  if (engine::Image* portrait = portraitImage.Get()) portrait->SetSprite(line.portrait);
  engine::Transform* target = line.cameraTargetPosition.Get();
  // A line without a target sends the camera back to the player, so the previous line's target
  // doesn't linger.
  CameraPositionManager::SetTargetPosition(target ? target : LinkHolder::PlayerPosition.Get());
  // Each pass shows the text up to the next character's end. At the default 0.03, "Abc" appears as
  // "A", "Ab", "Abc" with a wait after each, so a press just after the last character still counts
  // as completing the line.
  for (size_t end = NextCharacterEnd(line.text, 0); end > 0; end = NextCharacterEnd(line.text, end)) {
    if (!isCoroutineActive) break;
    SetText(dialogText.Get(), line.text.substr(0, end));
    co_await engine::WaitSeconds(printCooldown);
  }
  isCoroutineActive = false;
}

bool DialogUI::AdvancePressed() {
  if (Input::touchCount() > 0 && Input::GetTouch(0).phase == engine::TouchPhase::Began) return true;
  return engine::Bindings::Pressed(GameBindings::kAdvanceDialogue);
}

// One press does one thing: it completes a line still being typed, and only a later press moves
// on.
void DialogUI::OnFrame() {
  if (!windowOpen || !AdvancePressed()) return;
  if (isCoroutineActive) {
    CompleteLine();
    return;
  }
  NextLine();
}

void DialogUI::CompleteLine() {
  // The skipped line's typing stops here, so it can touch no later line.
  StopRoutine(typing_);
  isCoroutineActive = false;
  SetText(dialogText.Get(), dialogLines[static_cast<size_t>(currentLine)].text);
}

// With 3 lines the index goes to 1, then 2; the next press makes it 3, which is past the list and
// ends the dialogue.
void DialogUI::NextLine() {
  currentLine += 1;
  if (currentLine < static_cast<int>(dialogLines.size())) {
    typing_ = StartRoutine(ShowLine(dialogLines[static_cast<size_t>(currentLine)]));
    return;
  }
  EndDialog();
}

void DialogUI::EndDialog() {
  CameraPositionManager::SetTargetPosition(LinkHolder::PlayerPosition.Get());
  Show(portraitImage.Get(), false);
  SetText(dialogText.Get(), "");
  if (engine::Animator* background = textBG_animator.Get()) background->Play("textBG_close");
  windowOpen = false;
  ShowControls(true);
  // Cleared before the end event is raised, because StartDialog returns at once while this is set
  // and a handler could then start no dialogue.
  isDialogActive = false;
  running_ = false;
  // Taken out first: a handler of the end may start the next dialogue, which replaces both.
  engine::SceneEvent ended = std::move(onEnd);
  engine::Ref<DialogCollider> zone = dialogCollider;
  onEnd = {};
  dialogCollider = {};
  ended.Invoke();
  if (DialogCollider* used = zone.Get(); used && used->destroyAfterUse()) scene().Destroy(used->gameObject());
  if (isDialogActive) return;  // the end started another dialogue, which holds the player
  // A player who died during the dialogue stays held.
  PlayerController* player = PlayerController::Instance.Get();
  if (player && !player->isDeath) PlayerController::canMove = true;
}

void DialogUI::ShowControls(bool on) {
  engine::CanvasGroup* controls = mobileControls.Get();
  if (!controls) return;
  controls->SetAlpha(on ? 1 : 0);
  controls->SetInteractable(on);
}

namespace {
const engine::Registration registration("game", [] {
  engine::TypeRegistry::Register<DialogUI>("DialogUI");
  engine::Statics::Register("DialogUI.isDialogActive", DialogUI::isDialogActive);
});
}  // namespace

}  // namespace game

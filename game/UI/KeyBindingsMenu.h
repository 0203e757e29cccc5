// KeyBindingsMenu: the key bindings page of the options panel. Lists every
// action with its bindings, a page of rows at a time; choosing a row waits
// for the next key, mouse button or pad press, which becomes the action's
// binding on that device (Escape cancels). A binding another action of the
// same context had is taken from it, and the message says which. Every
// change is stored at once; "Reset to defaults" brings all of them back.
//
// Wiring: row i's button calls `KeyBindingsMenu.Choose` with i; the page
// buttons `PreviousPage` and `NextPage`; the reset button `ResetDefaults`.
// `capture` is shown while a press is awaited (it covers the page so a
// click meant as a binding presses nothing under it).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace game {

class KeyBindingsMenu : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Text>> rowTexts;
  engine::Ref<engine::Text> pageText;
  engine::Ref<engine::Text> messageText;
  engine::Ref<engine::GameObject> capture;
  engine::Ref<engine::Text> captureText;

  void Describe(engine::Fields& f) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

  void Choose(int row);
  void PreviousPage();
  void NextPage();
  void ResetDefaults();

  // The actions in the order the page lists them: play first, menus last.
  static std::vector<std::string> ListedActions();
  // "Fire: Mouse left / Right trigger"
  static std::string RowText(const std::string& action);

 private:
  int PageCount() const;
  void ShowPage();
  void EndCapture();
  void Say(const std::string& message);

  int page_ = 0;
  std::string capturing_;  // the action awaiting a press, or ""
  uint64_t captureFrame_ = 0;
};

}  // namespace game

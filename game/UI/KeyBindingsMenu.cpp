/*
 * Pages through the bindable actions and turns the next press into a binding. ShowPage and Choose
 * both work out an action's index from `page_` and the row, over the same ListedActions order, so
 * a button's row number means the action shown there. Choose opens a capture, and OnFrame waits
 * for the press, closes the capture, assigns, stores and redraws. EndCapture also runs when the
 * page opens or closes, so no capture outlives the page.
 */
#include "game/UI/KeyBindingsMenu.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Bindings.h"
#include "game/Other/GameBindings.h"

namespace game {

using engine::Bindings;

namespace {
// Lower ranks are listed first; a context not named here falls between play and everywhere.
int ContextRank(const std::string& context) {
  if (context == Bindings::kPlay) return 0;
  if (context == Bindings::kMenu) return 3;
  if (context == Bindings::kEverywhere) return 2;
  return 1;  // dialogue, death
}

// Hiding the parent takes the whole row away, not just its text; a text without a parent stands
// for its own row.
engine::GameObject* RowObject(engine::Text& text) {
  engine::Transform* parent = text.transform().parent();
  return parent ? &parent->gameObject() : &text.gameObject();
}
}  // namespace

void KeyBindingsMenu::Describe(engine::Fields& f) {
  f("rowTexts", rowTexts);
  f("pageText", pageText);
  f("messageText", messageText);
  f("capture", capture);
  f("captureText", captureText);
}

std::vector<std::string> KeyBindingsMenu::ListedActions() {
  std::vector<const Bindings::Action*> actions;
  for (const Bindings::Action& a : Bindings::Actions()) actions.push_back(&a);
  // The sort has to be stable: actions of equal rank keep the order in which Bindings lists them.
  std::stable_sort(actions.begin(), actions.end(), [](const Bindings::Action* a, const Bindings::Action* b) {
    return ContextRank(a->context) < ContextRank(b->context);
  });
  std::vector<std::string> names;
  for (const Bindings::Action* a : actions) names.push_back(a->name);
  return names;
}

// An unknown action shows its raw name, and one without bindings shows "(none)".
std::string KeyBindingsMenu::RowText(const std::string& action) {
  const Bindings::Action* a = Bindings::Find(action);
  if (!a) return action;
  std::string bound = Bindings::DescribeAll(action);
  return a->label + ": " + (bound.empty() ? "(none)" : bound);
}

int KeyBindingsMenu::PageCount() const {
  // At least 1, as the count divides below.
  int rows = std::max(1, static_cast<int>(rowTexts.size()));
  int actions = static_cast<int>(ListedActions().size());
  // Rounds up: 17 actions on 5 rows give (17 + 4) / 5 = 4 pages. With no actions there is still
  // one page.
  return std::max(1, (actions + rows - 1) / rows);
}

void KeyBindingsMenu::OnEnable() {
  page_ = 0;
  EndCapture();
  Say("");
  ShowPage();
}

void KeyBindingsMenu::OnDisable() { EndCapture(); }

void KeyBindingsMenu::ShowPage() {
  std::vector<std::string> actions = ListedActions();
  page_ = std::clamp(page_, 0, PageCount() - 1);
  for (size_t i = 0; i < rowTexts.size(); ++i) {
    engine::Text* text = rowTexts[i].Get();
    if (!text) continue;
    // With 5 rows, row 3 of `page_` 2 is action 13. On the last page of 17 actions the indices run
    // from 15 to 19, so the last three rows are hidden.
    size_t index = static_cast<size_t>(page_) * rowTexts.size() + i;
    bool used = index < actions.size();
    RowObject(*text)->SetActive(used);
    if (used) text->SetText(RowText(actions[index]));
  }
  if (engine::Text* t = pageText.Get())
    t->SetText("Page " + std::to_string(page_ + 1) + " of " + std::to_string(PageCount()));
}

void KeyBindingsMenu::Say(const std::string& message) {
  if (engine::Text* t = messageText.Get()) t->SetText(message);
}

void KeyBindingsMenu::Choose(int row) {
  std::vector<std::string> actions = ListedActions();
  // A negative row is raised to 0 only so that the cast can't wrap to a huge index; the next line
  // still rejects it.
  size_t index = static_cast<size_t>(page_) * rowTexts.size() + static_cast<size_t>(std::max(row, 0));
  if (row < 0 || index >= actions.size()) return;
  capturing_ = actions[index];
  captureFrame_ = engine::Time::frameCount();
  Bindings::SetCapturing(true);
  const Bindings::Action* a = Bindings::Find(capturing_);
  if (engine::Text* t = captureText.Get())
    t->SetText(std::string("Press a key for ") + (a ? a->label : capturing_) + "…\n(Esc cancels)");
  if (engine::GameObject* c = capture.Get()) c->SetActive(true);
}

void KeyBindingsMenu::EndCapture() {
  // Capture mode is switched off only if this page had a capture open; otherwise the call just
  // hides the overlay.
  if (!capturing_.empty()) Bindings::SetCapturing(false);
  capturing_.clear();
  if (engine::GameObject* c = capture.Get()) c->SetActive(false);
}

void KeyBindingsMenu::OnFrame() {
  // The press that chose the row is no binding.
  if (capturing_.empty() || engine::Time::frameCount() == captureFrame_) return;
  std::optional<engine::Binding> pressed = Bindings::PressedNow();
  if (!pressed) return;
  // Copied first, because EndCapture clears `capturing_` and the name is needed below.
  const std::string action = capturing_;
  EndCapture();
  // Escape is caught before Assign, so it cancels and can't be bound from this page.
  if (pressed->kind == engine::Binding::Kind::Key && pressed->key == engine::Key::Escape) {
    Say("Nothing changed");
    return;
  }
  std::vector<std::string> lost = Bindings::Assign(action, *pressed);
  GameBindings::Store(action);
  std::string message = Bindings::Find(action)->label + ": " + BindingLabel(*pressed);
  // Actions that lost the binding changed as well, so they are stored along with the chosen one.
  for (const std::string& other : lost) {
    GameBindings::Store(other);
    message += "; taken from " + Bindings::Find(other)->label;
  }
  Say(message);
  ShowPage();
}

void KeyBindingsMenu::PreviousPage() {
  // Adding PageCount() - 1 steps back without going negative: from page 0 of 4, 3 % 4 wraps to the
  // last page, whereas -1 % 4 would be -1 in C++.
  page_ = (page_ + PageCount() - 1) % PageCount();
  ShowPage();
}

void KeyBindingsMenu::NextPage() {
  page_ = (page_ + 1) % PageCount();
  ShowPage();
}

void KeyBindingsMenu::ResetDefaults() {
  GameBindings::ResetAll();
  Say("Every binding is back to its default");
  // The page number is kept; only the row texts need to catch up with the restored bindings.
  ShowPage();
}

namespace {
const engine::Registration registration("game", [] {
  engine::TypeRegistry::Register<KeyBindingsMenu>("KeyBindingsMenu", [](engine::Operations<KeyBindingsMenu>& ops) {
    ops("Choose", &KeyBindingsMenu::Choose);
    ops("PreviousPage", &KeyBindingsMenu::PreviousPage);
    ops("NextPage", &KeyBindingsMenu::NextPage);
    ops("ResetDefaults", &KeyBindingsMenu::ResetDefaults);
  });
});
}  // namespace

}  // namespace game

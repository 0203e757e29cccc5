// FocusNavigator: lets a menu be used without a mouse. Placed on a canvas
// or a panel, it keeps a focus on one of the interactable Selectables
// below it (shown with their `highlightedColor`), moves it to the nearest
// control in the direction of the menu actions' bindings (by default the
// arrows, WASD, the pad's d-pad or left stick), presses it on confirm
// (Enter, Space or the pad's A), and fires `onBack` on back (Escape or the
// pad's B). Sliders take left and right as a change of their
// value by `sliderStep` of their range.
//
// Panels over panels: of the active navigators in a scene that have a
// control to focus, the one enabled last takes the input, and a navigator
// leaves out the controls below another navigator, so a panel that opens
// with a navigator of its own holds the focus until it closes. The focus hides when the mouse or a
// touch goes down; the next key shows it again (and does nothing else).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/content/Fields.h"
#include "engine/content/SceneEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/ui/Selectable.h"

namespace engine {

class FocusNavigator final : public Component {
 public:
  // The control focused first (and again whenever the focus is lost);
  // none: the top-left one.
  Ref<Selectable> firstSelected;
  float sliderStep = 0.1f;
  SceneEvent onBack;

  void Describe(Fields& f) override {
    f("firstSelected", firstSelected);
    f("sliderStep", sliderStep, Range{0, 1});
    f("onBack", onBack);
  }
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

  // The control with the focus now, or nullptr.
  Selectable* focused() const { return focused_.Get(); }
  void Focus(Selectable* selectable);
  // True for the active navigator of the scene that takes the input now.
  bool isTopmost() const;
  // True when a navigator acted on a key this frame (others reading the
  // same keys, such as a pause key, leave it alone).
  static bool TookKeyThisFrame() { return handledFrame_ == Time::frameCount(); }
  // Whether the focus is shown (no pointer went down since the last key).
  bool isShowingFocus() const { return showing_; }

 private:
  enum class Move { None, Left, Right, Up, Down };
  Move ReadMove();
  std::vector<Selectable*> Candidates() const;
  bool Owns(const Selectable& selectable) const;
  Selectable* Nearest(const std::vector<Selectable*>& candidates, Move move) const;
  Selectable* TopLeft(const std::vector<Selectable*>& candidates) const;
  void Press(Selectable& selectable);
  void ShowFocus(bool on);

  Ref<Selectable> focused_;
  uint64_t enabledOrder_ = 0;
  uint64_t enabledFrame_ = 0;
  bool showing_ = true;
  static inline uint64_t nextOrder_ = 0;
  // The frame whose key a navigator took: a key that opened or closed a
  // panel must not act again in the panel's navigator of the same frame.
  static inline uint64_t handledFrame_ = UINT64_MAX;
};

}  // namespace engine

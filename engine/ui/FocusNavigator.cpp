/*
 * Runs keyboard and pad focus for a menu, one step per frame: read the keys, stand back unless
 * topmost, repair the focus against a fresh candidate list, then spend at most one key. Back comes
 * first, then showing a hidden focus, confirm, and last a slider change or a move. All navigators
 * share two static values: a counter that ranks them by when they were enabled, and the frame in
 * which a key was last taken, so that one press acts in one navigator only.
 */
#include "engine/ui/FocusNavigator.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Registration.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Bindings.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace engine {

namespace {

Vec2 CenterOf(Selectable& s) {
  auto* rect = s.gameObject().GetComponent<RectTransform>();
  // Candidates leaves out controls without a RectTransform, but Focus can be handed one by a
  // caller.
  if (!rect) return {};
  ScreenRect r = rect->ScreenBounds();
  return {r.x + r.w / 2, r.y + r.h / 2};
}
}  // namespace

void FocusNavigator::OnEnable() {
  // Enabling a navigator again gives it a higher number, which puts it in front.
  enabledOrder_ = ++nextOrder_;
  enabledFrame_ = Time::frameCount();
}

// Clears the highlight and forgets the control, so a reopened panel starts again from
// firstSelected or the top left.
void FocusNavigator::OnDisable() { Focus(nullptr); }

bool FocusNavigator::isTopmost() const {
  // A navigator with nothing to focus (a window whose buttons are gone) stands aside.
  for (FocusNavigator* other : scene().FindAll<FocusNavigator>())
    if (other != this && other->isActiveAndEnabled() && other->enabledOrder_ > enabledOrder_ &&
        !other->Candidates().empty())
      return false;
  // This navigator's own candidates are not tested, so an empty one and one beneath it can both
  // pass in the same frame. handledFrame_ then gives the key to whichever acts first.
  return isActiveAndEnabled();
}

bool FocusNavigator::Owns(const Selectable& selectable) const {
  // The nearest navigator above the control is the one it belongs to.
  for (const Transform* t = &selectable.transform(); t; t = t->parent())
    if (auto* navigator = t->gameObject().GetComponent<FocusNavigator>()) return navigator == this;
  return false;
}

std::vector<Selectable*> FocusNavigator::Candidates() const {
  std::vector<Selectable*> out;
  for (Selectable* s : gameObject().GetComponentsInChildren<Selectable>()) {
    if (!s->enabled() || !s->IsInteractableInGroups() || !Owns(*s)) continue;
    if (!s->gameObject().GetComponent<RectTransform>()) continue;
    // Only the groups' alpha counts here, not the colour of the control's own graphic.
    if (CanvasGroup::EffectOn(s->gameObject()).alpha <= 0) continue;
    out.push_back(s);
  }
  return out;
}

Selectable* FocusNavigator::TopLeft(const std::vector<Selectable*>& candidates) const {
  Selectable* best = nullptr;
  Vec2 bestAt{};
  for (Selectable* s : candidates) {
    Vec2 at = CenterOf(*s);
    // Centres within one pixel in height count as one row. With (300, 100) as best, (100, 100.5)
    // wins because it lies further left. No candidates gives nullptr, which Focus accepts.
    if (!best || at.y < bestAt.y - 1 || (std::abs(at.y - bestAt.y) <= 1 && at.x < bestAt.x)) {
      best = s;
      bestAt = at;
    }
  }
  return best;
}

Selectable* FocusNavigator::Nearest(const std::vector<Selectable*>& candidates, Move move) const {
  Selectable* from = focused_.Get();
  if (!from) return nullptr;
  // Screen space: y grows downwards.
  Vec2 direction = move == Move::Left    ? Vec2{-1, 0}
                   : move == Move::Right ? Vec2{1, 0}
                   : move == Move::Up    ? Vec2{0, -1}
                                         : Vec2{0, 1};
  Vec2 origin = CenterOf(*from);
  // Controls within 45° of the direction come first; only when there are
  // none does anything on that side do.
  Selectable* best[2] = {nullptr, nullptr};
  float bestScore[2] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  for (Selectable* s : candidates) {
    if (s == from) continue;
    Vec2 d = CenterOf(*s) - origin;
    float forward = d.x * direction.x + d.y * direction.y;
    // Drops what lies behind or level with the focused control, with a pixel of tolerance.
    if (forward <= 1) continue;
    float sideways = std::abs(d.x * direction.y - d.y * direction.x);
    int band = sideways <= forward ? 0 : 1;
    // Straight ahead wins over nearer controls off to the side.
    float score = forward + 2 * sideways;
    // Moving right, an offset of (100, 30) scores 160 and beats (60, 55) with 170. An offset of
    // (20, 30) scores only 80 but falls in the second band, so it loses to both. On a tie the
    // earlier candidate stays.
    if (score < bestScore[band]) {
      bestScore[band] = score;
      best[band] = s;
    }
  }
  return best[0] ? best[0] : best[1];
}

// Keys pressed in the same frame do not combine: the first in this order wins.
FocusNavigator::Move FocusNavigator::ReadMove() {
  if (Bindings::Pressed(Bindings::kMenuLeft)) return Move::Left;
  if (Bindings::Pressed(Bindings::kMenuRight)) return Move::Right;
  if (Bindings::Pressed(Bindings::kMenuUp)) return Move::Up;
  if (Bindings::Pressed(Bindings::kMenuDown)) return Move::Down;
  return Move::None;
}

void FocusNavigator::Focus(Selectable* selectable) {
  if (Selectable* old = focused_.Get(); old && old != selectable) old->SetFocused(false);
  focused_ = selectable;
  if (selectable) selectable->SetFocused(showing_);
}

void FocusNavigator::ShowFocus(bool on) {
  showing_ = on;
  if (Selectable* s = focused_.Get()) s->SetFocused(on);
}

// A control that is neither a Button nor a Toggle does nothing on confirm, though the key is
// already marked as taken.
void FocusNavigator::Press(Selectable& selectable) {
  if (auto* button = dynamic_cast<Button*>(&selectable)) button->Click();
  else if (auto* toggle = dynamic_cast<Toggle*>(&selectable)) toggle->SetIsOn(!toggle->isOn);
}

void FocusNavigator::OnFrame() {
  Move move = ReadMove();
  if (!isTopmost()) {
    // The highlight goes but focused_ stays, so the place is kept for when the panel on top
    // closes.
    if (Selectable* s = focused_.Get()) s->SetFocused(false);
    return;
  }
  if (Input::GetMouseButtonDown(0) || (Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began))
    ShowFocus(false);

  std::vector<Selectable*> candidates = Candidates();
  Selectable* current = focused_.Get();
  bool stillThere = false;
  // A null focus matches no candidate, so a control that was destroyed, disabled or faded out
  // leads to a new choice below.
  for (Selectable* s : candidates) stillThere = stillThere || s == current;
  if (!stillThere) {
    Selectable* first = firstSelected.Get();
    bool firstThere = false;
    for (Selectable* s : candidates) firstThere = firstThere || s == first;
    Focus(firstThere ? first : TopLeft(candidates));
  } else {
    // Applied every frame, because the highlight may have been cleared while another navigator was
    // topmost.
    current->SetFocused(showing_);
  }

  bool confirm = Bindings::Pressed(Bindings::kMenuConfirm);
  bool back = Bindings::Pressed(Bindings::kMenuBack);
  // A back key with nothing wired is left to whoever else reads it.
  if (back && onBack.empty()) back = false;
  if (move == Move::None && !confirm && !back) return;
  uint64_t frame = Time::frameCount();
  if (frame == enabledFrame_ || frame == handledFrame_) return;
  // Marked before acting, since the handlers run below may enable other navigators or ask
  // TookKeyThisFrame.
  handledFrame_ = frame;

  // Back works even while the focus is hidden, and wins over confirm.
  if (back) {
    onBack.Invoke();
    return;
  }
  if (!showing_) {
    // After a pointer, the first key only shows where the focus is.
    ShowFocus(true);
    return;
  }
  Selectable* target = focused_.Get();
  if (!target) return;
  if (confirm) {
    Press(*target);
    return;
  }
  if (auto* slider = dynamic_cast<Slider*>(target); slider && (move == Move::Left || move == Move::Right)) {
    // A range of 0 to 10 with a sliderStep of 0.1 moves by 1. The slider keeps left and right even
    // at its ends, so only up and down leave it.
    float step = (slider->maxValue - slider->minValue) * sliderStep;
    slider->SetValue(slider->value + (move == Move::Left ? -step : step));
    return;
  }
  if (Selectable* next = Nearest(candidates, move)) Focus(next);
}

namespace {
const Registration registration("engine", [] { TypeRegistry::Register<FocusNavigator>("FocusNavigator"); });
}  // namespace

}  // namespace engine

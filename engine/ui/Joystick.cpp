/*
 * Turns a held pointer into a stick vector. Down and drag measure the offset, HandleInput limits
 * it, and the handle is placed from the result; release and disabling reset everything. Snapping
 * happens only on reading and leaves input_ as it is.
 */
#include "engine/ui/Joystick.h"

#include <cmath>

#include "engine/core/Registration.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void Joystick::OnStart() {
  handleRange = std::fabs(handleRange);
  deadZone = std::fabs(deadZone);
  if (RectTransform* bg = background.Get()) {
    bg->pivot = {0.5f, 0.5f};
    bg->Sync();
  }
  if (RectTransform* h = handle.Get()) {
    // Centred anchors and pivot make position zero the rest position that ResetInput returns to.
    h->anchorMin = h->anchorMax = h->pivot = {0.5f, 0.5f};
    h->SetAnchoredPosition({});
  }
}

// A stick disabled while held would otherwise keep its last input.
void Joystick::OnDisable() { ResetInput(); }

void Joystick::OnPointerDown(PointerEventData& e) {
  // Must come before OnDrag, which ignores a stick that is not held.
  held_ = true;
  OnDrag(e);
}

void Joystick::OnDrag(PointerEventData& e) {
  if (!held_) return;  // a derived stick declined the pointer's down
  RectTransform& bg = *background;
  Vec2 centre = bg.ScreenCenter();
  Vec2 radius = bg.rect().size() / 2;  // in the background's own units
  Vec3 scale = bg.transform().lossyScale();
  // At scale 2 a radius of 50 units is 100 pixels: a finger 60 pixels to the right reads 0.6, and
  // with handleRange 1 the handle moves 30 units.
  Vec2 radiusPixels{radius.x * std::fabs(scale.x), radius.y * std::fabs(scale.y)};
  if (radiusPixels.x <= 0 || radiusPixels.y <= 0) {
    input_ = {};
    return;
  }
  // Offset from the centre in radii, y up.
  input_ = {(e.position.x - centre.x) / radiusPixels.x, (centre.y - e.position.y) / radiusPixels.y};
  // Dropped before the length is taken, so the unused axis counts towards neither the dead zone
  // nor the limit.
  if (axisOptions == AxisOptions::Horizontal) input_.y = 0;
  if (axisOptions == AxisOptions::Vertical) input_.x = 0;
  HandleInput(input_.Length(), input_.Normalized());
  if (RectTransform* h = handle.Get())
    h->SetAnchoredPosition({input_.x * radius.x * handleRange, input_.y * radius.y * handleRange});
}

void Joystick::OnPointerUp(PointerEventData&) { ResetInput(); }

void Joystick::HandleInput(float magnitude, Vec2 normalised) {
  // Input is not rescaled past the dead zone: at 0.2, a length of 0.2 reads zero and 0.21 stays
  // 0.21.
  if (magnitude <= deadZone) input_ = {};
  else if (magnitude > 1) input_ = normalised;
}

void Joystick::ResetInput() {
  held_ = false;
  input_ = {};
  if (RectTransform* h = handle.Get()) h->SetAnchoredPosition({});
}

float Joystick::Snap(float value, AxisOptions axis) const {
  if (value == 0) return 0;
  float sign = value > 0 ? 1.0f : -1.0f;
  if (axisOptions != AxisOptions::Both) return sign;
  // Angle from straight up, 0..180°: an axis reads zero in the 45° sectors
  // around the other axis, so the eight directions come out clean.
  float angle = std::acos(std::fmax(-1.0f, std::fmin(1.0f, input_.Normalized().y))) * kRad2Deg;
  // At 30° from straight up both axes read; at 20° only the vertical one does.
  if (axis == AxisOptions::Horizontal) return (angle < 22.5f || angle > 157.5f) ? 0 : sign;
  return (angle > 67.5f && angle < 112.5f) ? 0 : sign;
}

float Joystick::Horizontal() const { return snapX ? Snap(input_.x, AxisOptions::Horizontal) : input_.x; }
float Joystick::Vertical() const { return snapY ? Snap(input_.y, AxisOptions::Vertical) : input_.y; }

Vec2 Joystick::ScreenPointToAnchoredPosition(Vec2 screen) const {
  return background->ScreenPointToAnchoredPosition(screen);
}

namespace {
const Registration registration("engine", [] { TypeRegistry::Register<Joystick>("Joystick"); });
}  // namespace

}  // namespace engine

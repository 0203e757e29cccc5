/*
 * Keeps the table of actions with their default and current bindings, and answers whether an
 * action is pressed or how far it is held. A read by name goes through Of to the action's list and
 * asks Input about its bindings, with pad axes turned into presses by a threshold. Edits through
 * Define, Set and Assign go into that same table, which the engine's own actions fill on first
 * use. The capture state is shared too: it silences Pressed by name, while PressedNow still sees
 * the raw input for the code that is capturing.
 */
#include "engine/input/Bindings.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace engine {

namespace {
// Empty parts and unknown names are dropped without a report, so "F,,Foo" gives only F. Unlike
// Parse, it keeps duplicates.
std::vector<Binding> ParseKnown(const std::string& text) {
  std::string ignored;
  std::vector<Binding> out;
  size_t start = 0;
  while (start <= text.size()) {
    size_t comma = text.find(',', start);
    std::string part = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (auto b = BindingFromName(part)) out.push_back(*b);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return out;
}

std::vector<Bindings::Action> EngineActions() {
  std::vector<Bindings::Action> actions;
  auto add = [&actions](const char* name, const char* context, const char* label, const char* defaults) {
    std::vector<Binding> d = ParseKnown(defaults);
    actions.push_back({name, context, label, d, d});
  };
  add(Bindings::kWalkUp, Bindings::kPlay, "Walk up", "W,Up,PadLeftY+");
  add(Bindings::kWalkDown, Bindings::kPlay, "Walk down", "S,Down,PadLeftY-");
  add(Bindings::kWalkLeft, Bindings::kPlay, "Walk left", "A,Left,PadLeftX-");
  add(Bindings::kWalkRight, Bindings::kPlay, "Walk right", "D,Right,PadLeftX+");
  add(Bindings::kMenuUp, Bindings::kMenu, "Menu up", "Up,W,GamepadUp,PadLeftY+");
  add(Bindings::kMenuDown, Bindings::kMenu, "Menu down", "Down,S,GamepadDown,PadLeftY-");
  add(Bindings::kMenuLeft, Bindings::kMenu, "Menu left", "Left,A,GamepadLeft,PadLeftX-");
  add(Bindings::kMenuRight, Bindings::kMenu, "Menu right", "Right,D,GamepadRight,PadLeftX+");
  add(Bindings::kMenuConfirm, Bindings::kMenu, "Menu confirm", "Enter,Space,GamepadA");
  add(Bindings::kMenuBack, Bindings::kMenu, "Menu back", "Escape,GamepadB");
  add(Bindings::kScreenshot, Bindings::kEverywhere, "Screenshot", "F12");
  return actions;
}

// Built on the first call, so a Define that runs during static initialisation still finds the
// engine's actions in place. A later push_back may move the actions, so pointers and references
// from Find or Of must not be kept across a Define.
std::vector<Bindings::Action>& table() {
  static std::vector<Bindings::Action> actions = EngineActions();
  return actions;
}

bool capturing = false;
// No frame has this number, so nothing reads as capturing before the first capture.
uint64_t captureEndedFrame = UINT64_MAX;

// A stick at -0.8 gives 0.8 for sign -1 and 0 for sign 1, so the two directions of one axis are
// never both above zero.
float PadValue(const Binding& b, bool before) {
  float v = before ? Input::gamepadAxisBefore(b.index) : Input::gamepadAxis(b.index);
  return std::clamp(v * static_cast<float>(b.sign), 0.0f, 1.0f);
}

const std::vector<Binding> kNone;
}  // namespace

void Bindings::Define(const std::string& name, const std::string& context, const std::string& label,
                      const std::string& defaults) {
  std::vector<Binding> d = ParseKnown(defaults);
  // A redefined action keeps its place in the table, but its current bindings become the new
  // defaults, so stored bindings have to be Set after Define.
  if (Action* a = FindMutable(name)) {
    *a = {name, context, label, d, d};
    return;
  }
  table().push_back({name, context, label, d, d});
}

const std::vector<Bindings::Action>& Bindings::Actions() { return table(); }

Bindings::Action* Bindings::FindMutable(const std::string& name) {
  for (Action& a : table())
    if (a.name == name) return &a;
  return nullptr;
}

const Bindings::Action* Bindings::Find(const std::string& name) { return FindMutable(name); }

const std::vector<Binding>& Bindings::Of(const std::string& name) {
  const Action* a = Find(name);
  return a ? a->bindings : kNone;
}

// Does not look for clashes, as Assign does; an unknown name is ignored.
void Bindings::Set(const std::string& name, std::vector<Binding> bindings) {
  if (Action* a = FindMutable(name)) a->bindings = std::move(bindings);
}

bool Bindings::Clash(const std::string& a, const std::string& b) {
  return a == b || a == kEverywhere || b == kEverywhere;
}

// With the engine's defaults, giving W to Screenshot takes it from WalkUp and MenuUp, since
// Everywhere clashes with both contexts, and returns those two names. Giving Up to WalkUp leaves
// MenuUp alone, because Play and Menu do not clash.
std::vector<std::string> Bindings::Assign(const std::string& name, const Binding& binding) {
  Action* target = FindMutable(name);
  if (!target) return {};
  std::vector<std::string> lost;
  for (Action& other : table()) {
    if (&other == target || !Clash(other.context, target->context)) continue;
    auto& list = other.bindings;
    if (std::erase(list, binding) > 0) lost.push_back(other.name);
  }
  // Only bindings on the same side, pad or not, are cleared: WalkUp with W, Up and PadLeftY+
  // becomes F and PadLeftY+ after F is assigned. The new one goes in front, where Describe finds
  // it first.
  std::erase_if(target->bindings, [&binding](const Binding& b) { return b.OnPad() == binding.OnPad(); });
  target->bindings.insert(target->bindings.begin(), binding);
  return lost;
}

void Bindings::ResetToDefaults() {
  for (Action& a : table()) a.bindings = a.defaults;
}

float Bindings::Value(const Binding& b) {
  switch (b.kind) {
    case Binding::Kind::Key:
      return Input::GetKey(b.key) ? 1.0f : 0.0f;
    case Binding::Kind::Mouse:
      return Input::GetMouseButton(b.index) ? 1.0f : 0.0f;
    case Binding::Kind::PadAxis:
      return PadValue(b, false);
  }
  return 0;
}

bool Bindings::Pressed(const Binding& b) {
  switch (b.kind) {
    case Binding::Kind::Key:
      return Input::GetKeyDown(b.key);
    case Binding::Kind::Mouse:
      return Input::GetMouseButtonDown(b.index);
    case Binding::Kind::PadAxis:
      // A press is the frame in which the axis crosses the threshold: 0.3 before and 0.6 now
      // counts, 0.6 and then 0.9 does not.
      return PadValue(b, false) >= kPressed && PadValue(b, true) < kPressed;
  }
  return false;
}

bool Bindings::Released(const Binding& b) {
  switch (b.kind) {
    case Binding::Kind::Key:
      return Input::GetKeyUp(b.key);
    case Binding::Kind::Mouse:
      return Input::GetMouseButtonUp(b.index);
    case Binding::Kind::PadAxis:
      return PadValue(b, false) < kPressed && PadValue(b, true) >= kPressed;
  }
  return false;
}

float Bindings::Value(const std::string& name) {
  float v = 0;
  for (const Binding& b : Of(name)) v = std::max(v, Value(b));
  return v;
}

bool Bindings::Pressed(const std::string& name) {
  if (IsCapturing()) return false;
  const std::vector<Binding>& list = Of(name);
  return std::any_of(list.begin(), list.end(), [](const Binding& b) { return Pressed(b); });
}

// Pad buttons and mouse buttons count as digital here, along with keys. Opposite ones held
// together cancel to 0, and then the stick decides.
float Bindings::Axis(const std::string& negative, const std::string& positive) {
  auto part = [](const std::string& name, bool digital) {
    float v = 0;
    for (const Binding& b : Of(name))
      if ((b.kind != Binding::Kind::PadAxis) == digital) v = std::max(v, Value(b));
    return v;
  };
  float keys = part(positive, true) - part(negative, true);
  if (keys != 0) return keys;
  return std::clamp(part(positive, false) - part(negative, false), -1.0f, 1.0f);
}

void Bindings::SetCapturing(bool on) {
  // Only a change from on to off marks the frame, so repeated calls with false do not prolong the
  // silence.
  if (capturing && !on) captureEndedFrame = Time::frameCount();
  capturing = on;
}

bool Bindings::IsCapturing() { return capturing || captureEndedFrame == Time::frameCount(); }

std::optional<Binding> Bindings::PressedNow() {
  // The pad's buttons first: its A also reads as the F key.
  for (int k = static_cast<int>(Key::GamepadA); k < static_cast<int>(Key::Count); ++k)
    if (Input::GetKeyDown(static_cast<Key>(k))) return Binding::OfKey(static_cast<Key>(k));
  // Starts at 1 to pass over Key::None.
  for (int k = 1; k < static_cast<int>(Key::GamepadA); ++k)
    if (Input::GetKeyDown(static_cast<Key>(k))) return Binding::OfKey(static_cast<Key>(k));
  for (int button = 0; button < 3; ++button)
    if (Input::GetMouseButtonDown(button)) return Binding::OfMouse(button);
  for (int axis = 0; axis < Input::kPadAxes; ++axis)
    for (int sign : {-1, 1})
      if (Binding b = Binding::OfPadAxis(axis, sign); BindingName(b) != "None" && Pressed(b)) return b;
  return std::nullopt;
}

std::string Bindings::Describe(const std::string& name) {
  const std::vector<Binding>& list = Of(name);
  for (const Binding& b : list)
    if (!b.OnPad()) return BindingLabel(b);
  return list.empty() ? "" : BindingLabel(list.front());
}

std::string Bindings::DescribeAll(const std::string& name) {
  std::string out;
  for (const Binding& b : Of(name)) out += (out.empty() ? "" : " / ") + BindingLabel(b);
  return out;
}

std::string Bindings::Format(const std::vector<Binding>& bindings) {
  std::string out;
  for (const Binding& b : bindings) out += (out.empty() ? "" : ",") + BindingName(b);
  return out;
}

// Strict where ParseKnown is lenient: one unknown or empty part, such as the end of "F,", rejects
// the whole text. Repeats are dropped, so "F,F" gives one binding.
std::optional<std::vector<Binding>> Bindings::Parse(const std::string& text, std::string& error) {
  std::vector<Binding> out;
  if (text.empty()) return out;
  size_t start = 0;
  while (true) {
    size_t comma = text.find(',', start);
    std::string part = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    auto b = BindingFromName(part);
    if (!b) {
      error = "'" + part + "' is no key, mouse button or pad axis";
      return std::nullopt;
    }
    if (std::find(out.begin(), out.end(), *b) == out.end()) out.push_back(*b);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return out;
}

}  // namespace engine

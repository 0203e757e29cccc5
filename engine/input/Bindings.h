// Bindings: what the player presses for each action. An action has a name,
// a context (actions of one context must not share a binding; those of the
// context "Everywhere" share none with any), a label for the options, its
// default bindings and the current ones. The engine defines the actions it
// reads itself — walking and menu navigation — and the game defines the
// rest at start. Actions are read as held (a value 0..1, a stick's
// deflection), or as pressed this frame; while a binding is being captured
// no action reads as pressed, so a key meant for the capture acts nowhere
// else.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/input/Binding.h"

namespace engine {

class Bindings {
 public:
  // The engine's own actions.
  static constexpr const char* kWalkLeft = "WalkLeft";
  static constexpr const char* kWalkRight = "WalkRight";
  static constexpr const char* kWalkUp = "WalkUp";
  static constexpr const char* kWalkDown = "WalkDown";
  static constexpr const char* kMenuUp = "MenuUp";
  static constexpr const char* kMenuDown = "MenuDown";
  static constexpr const char* kMenuLeft = "MenuLeft";
  static constexpr const char* kMenuRight = "MenuRight";
  static constexpr const char* kMenuConfirm = "MenuConfirm";
  static constexpr const char* kMenuBack = "MenuBack";
  static constexpr const char* kScreenshot = "Screenshot";  // the picture key, F12 by default
  // Contexts.
  static constexpr const char* kPlay = "Play";
  static constexpr const char* kMenu = "Menu";
  static constexpr const char* kEverywhere = "Everywhere";

  struct Action {
    std::string name, context, label;
    std::vector<Binding> defaults, bindings;
  };

  // Adds an action (or redefines one of that name) bound to its defaults,
  // written as in the store ("F,GamepadA"); unknown names in them are left out.
  static void Define(const std::string& name, const std::string& context, const std::string& label,
                     const std::string& defaults);
  // Every action, in the order defined.
  static const std::vector<Action>& Actions();
  static const Action* Find(const std::string& name);
  // The action's bindings now; none for an unknown action.
  static const std::vector<Binding>& Of(const std::string& name);
  static void Set(const std::string& name, std::vector<Binding> bindings);
  // Makes `binding` the action's binding on its device (it replaces those
  // of the action on the pad, or on keyboard and mouse); actions whose
  // context clashes lose it. Returns the names of those that lost it.
  static std::vector<std::string> Assign(const std::string& name, const Binding& binding);
  static void ResetToDefaults();

  static float Value(const Binding& binding);
  static bool Pressed(const Binding& binding);
  static bool Released(const Binding& binding);
  // The strongest of the action's bindings (0..1).
  static float Value(const std::string& name);
  static bool Held(const std::string& name) { return Value(name) >= kPressed; }
  static bool Pressed(const std::string& name);
  // Positive minus negative action; a key (full press) wins over a stick.
  static float Axis(const std::string& negative, const std::string& positive);

  // While on, no action reads as pressed (through the frame it ends in).
  static void SetCapturing(bool on);
  static bool IsCapturing();
  // The first binding pressed this frame, whatever it is bound to.
  static std::optional<Binding> PressedNow();

  // The label of the action's first binding off the pad (for PC hints), or
  // of its first binding at all; "" when it has none.
  static std::string Describe(const std::string& name);
  // Every binding's label, joined by " / ".
  static std::string DescribeAll(const std::string& name);

  // Stored form: binding names joined by commas; "" for none.
  static std::string Format(const std::vector<Binding>& bindings);
  // nullopt, with `error` naming the bad part, for text that is not that.
  static std::optional<std::vector<Binding>> Parse(const std::string& text, std::string& error);

  // How far a stick or trigger goes before it counts as a press.
  static constexpr float kPressed = 0.5f;

 private:
  static Action* FindMutable(const std::string& name);
  static bool Clash(const std::string& a, const std::string& b);
};

}  // namespace engine

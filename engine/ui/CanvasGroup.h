// CanvasGroup: a group of UI elements (its object and everything below it)
// shown and enabled together. `alpha` multiplies the alpha of every
// graphic in the group (nested groups multiply); a group that is not
// `interactable`, or does not `blocksRaycasts`, lets pointers through to
// whatever lies below it, and its elements take none.
#pragma once

#include <vector>

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;

class CanvasGroup final : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;  // this group's settings replace its parents' instead of combining

  void Describe(Fields& f) override {
    f("alpha", alpha, Range{0, 1});
    f("interactable", interactable);
    f("blocksRaycasts", blocksRaycasts);
    f("ignoreParentGroups", ignoreParentGroups);
  }

  void SetAlpha(float a) { alpha = a; }
  void SetInteractable(bool on) { interactable = on; }

  // What the groups above (and on) an object make of it.
  struct Effect {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  static Effect EffectOn(const GameObject& object) { return EffectOf(GroupsAbove(object)); }
  // The groups on an object and above it, nearest first, enabled or not:
  // what EffectOn finds, for a caller that keeps it between frames.
  static std::vector<Ref<CanvasGroup>> GroupsAbove(const GameObject& object);
  static Effect EffectOf(const std::vector<Ref<CanvasGroup>>& groups);
};

}  // namespace engine

/*
 * Folds the canvas groups on an object and its ancestors into one effect. Gathering the list
 * depends only on the hierarchy and its components, while the fold reads the groups' settings
 * afresh, so a kept list still follows changes of alpha or of the enabled state.
 */
#include "engine/ui/CanvasGroup.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Registration.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

std::vector<Ref<CanvasGroup>> CanvasGroup::GroupsAbove(const GameObject& object) {
  std::vector<Ref<CanvasGroup>> groups;
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (CanvasGroup* g = t->gameObject().GetComponent<CanvasGroup>()) groups.emplace_back(g);
  return groups;
}

CanvasGroup::Effect CanvasGroup::EffectOf(const std::vector<Ref<CanvasGroup>>& groups) {
  // Enabled groups from the object upwards, up to one that ignores its
  // parents, applied from the top down.
  std::vector<const CanvasGroup*> applied;
  for (const Ref<CanvasGroup>& ref : groups) {
    const CanvasGroup* g = ref.Get();
    // A disabled group is skipped before its ignoreParentGroups is read, so it cannot cut off the
    // groups above it.
    if (!g || !g->enabled()) continue;
    applied.push_back(g);
    if (g->ignoreParentGroups) break;
  }
  Effect e;
  for (auto it = applied.rbegin(); it != applied.rend(); ++it) {
    // Nested alphas of 0.5 and 0.4 give 0.2.
    e.alpha *= (*it)->alpha;
    e.interactable = e.interactable && (*it)->interactable;
    e.blocksRaycasts = e.blocksRaycasts && (*it)->blocksRaycasts;
  }
  return e;
}

namespace {
const Registration registration("engine", [] {
  TypeRegistry::Register<CanvasGroup>("CanvasGroup", [](Operations<CanvasGroup>& ops) {
    ops("SetAlpha", &CanvasGroup::SetAlpha);
    ops("SetInteractable", &CanvasGroup::SetInteractable);
  });
});
}  // namespace

}  // namespace engine

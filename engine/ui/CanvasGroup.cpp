#include "engine/ui/CanvasGroup.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Registration.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

CanvasGroup::Effect CanvasGroup::EffectOn(const GameObject& object) {
  // Groups from the object upwards, applied from the top down.
  std::vector<const CanvasGroup*> groups;
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    const CanvasGroup* g = t->gameObject().GetComponent<CanvasGroup>();
    if (!g || !g->enabled()) continue;
    groups.push_back(g);
    if (g->ignoreParentGroups) break;
  }
  Effect e;
  for (auto it = groups.rbegin(); it != groups.rend(); ++it) {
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

/*
 * Works out a graphic's visible alpha, walking up the parents for canvas groups on each call, so
 * it reflects the settings of that moment.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registration.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float Graphic::EffectiveAlpha() const { return DrawColor().a * CanvasGroup::EffectOn(gameObject()).alpha; }

// Null when the object has none.
RectTransform* Graphic::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }

namespace {
const Registration registration("engine", [] { TypeRegistry::Register<Graphic>("Graphic"); });
}  // namespace

}  // namespace engine

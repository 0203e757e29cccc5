#include "engine/ui/UiHooks.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/ScreenMapping.h"
#include "engine/render/ScenarioHooks.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// A UI element's centre in screen pixels; anything else through the camera.
std::optional<Vec2> ObjectToScreen(const GameObject& object) {
  if (RectTransform* rt = object.GetComponent<RectTransform>(); rt && rt->canvas()) return rt->ScreenCenter();
  if (Canvas* c = object.GetComponent<Canvas>(); c && c->isRootCanvas())
    return Vec2{static_cast<float>(Screen::width()) / 2.0f, static_cast<float>(Screen::height()) / 2.0f};
  return ScreenMapping::worldToScreen(object.transform().position().xy());
}

}  // namespace

void InstallUiHooks() {
  ScreenMapping::objectToScreen = ObjectToScreen;
  // A UI label's text; other objects go to the hook installed before (world labels).
  auto previous = ScenarioHooks::textOf;
  ScenarioHooks::textOf = [previous](const GameObject& o) -> std::optional<std::string> {
    if (const Text* t = o.GetComponent<Text>()) return t->text;
    return previous ? previous(o) : std::nullopt;
  };
}

}  // namespace engine

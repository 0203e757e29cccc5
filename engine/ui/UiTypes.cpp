/*
 * Makes the ui components known to the rest of the engine. RegisterUiTypes enters them in the type
 * registry, with base types and the operations that can be called by name, then sets two global
 * hooks: one places objects on screen, the other reads their text. The text hook wraps the one it
 * finds, so a hook meant as its fallback must be set earlier.
 */
#include "engine/ui/UiTypes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/ScreenMapping.h"
#include "engine/render/ScenarioHooks.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

namespace {

// A UI element's centre in screen pixels; anything else through the camera.
std::optional<Vec2> ObjectToScreen(const GameObject& object) {
  // An element without a canvas falls through and is placed by the camera like a world object.
  if (RectTransform* rt = object.GetComponent<RectTransform>(); rt && rt->canvas()) return rt->ScreenCenter();
  // A root canvas answers with the middle of the screen: 800 by 600 gives (400, 300).
  if (Canvas* c = object.GetComponent<Canvas>(); c && c->isRootCanvas())
    return Vec2{static_cast<float>(Screen::width()) / 2.0f, static_cast<float>(Screen::height()) / 2.0f};
  return ScreenMapping::worldToScreen(object.transform().position().xy());
}

}  // namespace

void RegisterUiTypes() {
  TypeRegistry::Register<RectTransform>("RectTransform");
  TypeRegistry::Register<Canvas>("Canvas");
  TypeRegistry::Register<CanvasGroup>("CanvasGroup", [](Operations<CanvasGroup>& ops) {
    ops("SetAlpha", &CanvasGroup::SetAlpha);
    ops("SetInteractable", &CanvasGroup::SetInteractable);
  });
  TypeRegistry::Register<Graphic>("Graphic");
  TypeRegistry::Register<Image>("Image");
  TypeRegistry::SetBase("Image", "Graphic");
  TypeRegistry::Register<Text>("Text", [](Operations<Text>& ops) { ops("SetText", &Text::SetText); });
  TypeRegistry::SetBase("Text", "Graphic");
  TypeRegistry::Register<Selectable>(
      "Selectable", [](Operations<Selectable>& ops) { ops("SetInteractable", &Selectable::SetInteractable); });
  TypeRegistry::Register<Button>("Button", [](Operations<Button>& ops) { ops("Click", &Button::Click); });
  TypeRegistry::SetBase("Button", "Selectable");
  TypeRegistry::Register<Slider>("Slider", [](Operations<Slider>& ops) { ops("SetValue", &Slider::SetValue); });
  TypeRegistry::SetBase("Slider", "Selectable");
  TypeRegistry::Register<Toggle>("Toggle", [](Operations<Toggle>& ops) { ops("SetIsOn", &Toggle::SetIsOn); });
  TypeRegistry::SetBase("Toggle", "Selectable");
  TypeRegistry::Register<Joystick>("Joystick");

  ScreenMapping::objectToScreen = ObjectToScreen;
  // A UI label's text; other objects go to the hook installed before (world labels).
  auto previous = ScenarioHooks::textOf;
  // The old hook is captured by value, so replacing textOf does not lose it. A label with empty
  // text still answers here with an empty string; without an old hook, other objects give nullopt.
  ScenarioHooks::textOf = [previous](const GameObject& o) -> std::optional<std::string> {
    if (const Text* t = o.GetComponent<Text>()) return t->text;
    return previous ? previous(o) : std::nullopt;
  };
}

}  // namespace engine

#include "engine/render/RenderHooks.h"

#include "engine/input/ScreenMapping.h"
#include "engine/render/Camera.h"
#include "engine/render/Presenter.h"
#include "engine/render/ScenarioHooks.h"
#include "engine/render/SdlPresenter.h"
#include "engine/render/TextMesh.h"

namespace engine {

void InstallRenderHooks() {
  Presenter::SetFactory(CreateSdlPresenter);

  // World points through the main camera; identity while the scene has none.
  ScreenMapping::worldToScreen = [](Vec2 p) {
    Camera* c = Camera::main();
    return c ? c->WorldToScreenPoint(p) : p;
  };
  ScreenMapping::screenToWorld = [](Vec2 p) {
    Camera* c = Camera::main();
    return c ? c->ScreenToWorldPoint(p).xy() : p;
  };

  // World labels answer "what text does this show" for scenarios; other modules chain on.
  auto previous = ScenarioHooks::textOf;
  ScenarioHooks::textOf = [previous](const GameObject& o) -> std::optional<std::string> {
    if (auto* label = o.GetComponent<TextMesh>()) return label->text;
    return previous ? previous(o) : std::nullopt;
  };
}

}  // namespace engine

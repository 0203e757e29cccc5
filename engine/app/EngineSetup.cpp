#include "engine/app/EngineSetup.h"

#include "engine/content/Cloner.h"
#include "engine/core/Registration.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderHooks.h"
#include "engine/ui/UiHooks.h"

namespace engine {

void SetUpEngine() {
  static bool done = false;
  if (done) return;
  done = true;
  Scene::SetCloner(&CloneHierarchy);
  Registration::Run("engine");
  // In this order: the ui's text hook falls back on the render one.
  InstallRenderHooks();
  InstallUiHooks();
}

}  // namespace engine

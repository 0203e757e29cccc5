#include "engine/app/EngineSetup.h"

#include "engine/audio/AudioTypes.h"
#include "engine/content/Cloner.h"
#include "engine/content/Tilemap.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/navigation/NavigationTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/tween/TweenTypes.h"
#include "engine/ui/UiTypes.h"

namespace engine {

void SetUpEngine() {
  static bool done = false;
  if (done) return;
  done = true;
  Scene::SetCloner(&CloneHierarchy);
  TypeRegistry::Register<Transform>("Transform");
  TypeRegistry::Register<Tilemap>("Tilemap");
  RegisterPhysicsTypes();
  RegisterNavigationTypes();
  RegisterRenderTypes();
  RegisterAudioTypes();
  RegisterUiTypes();
  RegisterTweenTypes();
}

}  // namespace engine

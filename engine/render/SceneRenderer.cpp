/*
 * Clears the target in every case, then stops for a null scene or a template holder; without a
 * main camera the background is black and only the overlays are drawn.
 */
#include "engine/render/SceneRenderer.h"

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderOverlays.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderInternals.h"
#include "engine/render/WorldPass.h"

namespace engine {

void RenderScene(Renderer& renderer, Scene* scene) {
  RenderFrameScope frame(renderer);
  Camera* camera = scene && !scene->isTemplateHolder() ? Camera::MainOf(*scene) : nullptr;
  renderer.Clear(camera ? camera->backgroundColor : Rgba::Black());
  if (!scene || scene->isTemplateHolder()) return;
  if (camera) scene->Service<WorldPass>().Draw(camera->View(&renderer));
  if (auto* overlays = scene->FindService<RenderOverlays>()) overlays->DrawAll(renderer);
  // Drops any clip the overlays left set, so it cannot cut into later drawing.
  renderer.ClearClip();
}

}  // namespace engine

// SceneRenderer: one frame of a scene on a renderer — the background of
// the main camera, the world (tile layers, sprites, particles, world text)
// in sorting order through that camera, then the scene's overlays (UI).
#pragma once

namespace engine {

class Renderer;
class Scene;

void RenderScene(Renderer& renderer, Scene* scene);

}  // namespace engine

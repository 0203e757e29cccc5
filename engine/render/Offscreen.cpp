/*
 * Draws scenes into a memory surface through SDL's software renderer, for reading pixels back or
 * saving them. Create makes the surface first and the renderer over it, and Impl tears them down
 * in reverse. Both drawing methods end with an SDL flush, because At and SavePng read the surface
 * directly and would miss commands still queued.
 */
#include "engine/render/Offscreen.h"

#include <SDL_image.h>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderInternals.h"
#include "engine/render/WorldPass.h"

namespace engine {

struct Offscreen::Impl {
  SDL_Surface* surface = nullptr;
  std::unique_ptr<Renderer> renderer;
  ~Impl() {
    renderer.reset();  // the renderer draws into the surface: it goes first
    if (surface) SDL_FreeSurface(surface);
  }
};

std::unique_ptr<Offscreen> Offscreen::Create(int width, int height, std::string& error) {
  if (width <= 0 || height <= 0) {
    error = "offscreen target of " + std::to_string(width) + "×" + std::to_string(height) + " pixels";
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  impl->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kPixelFormat);
  if (!impl->surface) {
    error = std::string("cannot make an offscreen surface: ") + SDL_GetError();
    return nullptr;
  }
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(impl->surface);
  // On this return impl's destructor frees the surface already made.
  if (!sdl) {
    error = std::string("cannot make a software renderer: ") + SDL_GetError();
    return nullptr;
  }
  // Renderer::Impl takes over the SDL renderer and destroys it; the surface stays with
  // Offscreen::Impl.
  impl->renderer = std::make_unique<Renderer>(std::make_unique<Renderer::Impl>(sdl, width, height));
  impl->renderer->impl().canvas = impl->surface;
  Screen::SetSize(width, height);
  return std::unique_ptr<Offscreen>(new Offscreen(std::move(impl)));
}

Offscreen::Offscreen(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Offscreen::~Offscreen() = default;

Renderer& Offscreen::renderer() { return *impl_->renderer; }

void Offscreen::Render(Scene* scene) {
  RenderScene(*impl_->renderer, scene);
  SDL_RenderFlush(impl_->renderer->impl().sdl);
}

void Offscreen::RenderWorld(Scene& scene, Vec2 centre, float halfHeight,
                            const std::function<void(const WorldView&)>& over) {
  Renderer& renderer = *impl_->renderer;
  {
    // The scope must close before the SDL flush below: its end hands the engine's waiting quads to
    // SDL.
    RenderFrameScope frame(renderer);
    Camera* camera = Camera::MainOf(scene);
    renderer.Clear(camera ? camera->backgroundColor : Rgba::Black());
    // The camera lends only its background; its place, roll and size are ignored. With halfHeight
    // 5 on a 320×180 target, 10 world units span 180 pixels, 18 to a unit.
    WorldView view(centre, 0, halfHeight, renderer.width(), renderer.height(), &renderer);
    scene.Service<WorldPass>().Draw(view);
    if (over) over(view);
    renderer.ClearClip();
  }
  SDL_RenderFlush(renderer.impl().sdl);
}

Pixel Offscreen::At(int x, int y) const {
  SDL_Surface* s = impl_->surface;
  if (x < 0 || y < 0 || x >= s->w || y >= s->h) return {};
  // Rows lie pitch bytes apart, which may be more than width × 4, so y steps in bytes and x in
  // 32-bit pixels.
  Uint32 v = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
  Pixel p;
  SDL_GetRGBA(v, s->format, &p.r, &p.g, &p.b, &p.a);
  return p;
}

bool Offscreen::SavePng(const std::string& path, std::string& error) const {
  if (IMG_SavePNG(impl_->surface, path.c_str()) != 0) {
    error = std::string("cannot write the PNG: ") + IMG_GetError();
    return false;
  }
  return true;
}

}  // namespace engine

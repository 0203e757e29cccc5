#include "engine/render/WindowRenderer.h"

#include <SDL.h>

#include <vector>

#include "engine/render/Presenter.h"

namespace engine {

namespace {
std::string Reason() {
  const char* e = SDL_GetError();
  return e && *e ? std::string(": ") + e : std::string();
}

int DriverIndex(const std::string& name) {
  for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
    SDL_RendererInfo info{};
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && name == info.name) return i;
  }
  return -1;
}

std::string DriverNames() {
  std::string names;
  for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
    SDL_RendererInfo info{};
    if (SDL_GetRenderDriverInfo(i, &info) != 0) continue;
    names += (names.empty() ? "" : ", ") + std::string(info.name);
  }
  return names;
}

// Accelerated drivers in the order we try them: OpenGL, OpenGL ES 2, then the rest in SDL's order.
std::vector<int> AcceleratedDrivers() {
  std::vector<int> order;
  for (const char* preferred : {"opengl", "opengles2"})
    if (int i = DriverIndex(preferred); i >= 0) order.push_back(i);
  for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
    SDL_RendererInfo info{};
    if (SDL_GetRenderDriverInfo(i, &info) != 0 || !(info.flags & SDL_RENDERER_ACCELERATED)) continue;
    if (std::string(info.name) == "software") continue;
    bool listed = false;
    for (int j : order) listed = listed || j == i;
    if (!listed) order.push_back(i);
  }
  return order;
}

bool IsSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}
}  // namespace

SDL_Renderer* CreateWindowRenderer(SDL_Window* window, const DisplayOptions& o, std::string& error) {
  Uint32 vsync = o.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  // The software renderer takes vsync from this hint, not from the flag.
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, o.vsync ? "1" : "0");
  // No SDL_HINT_RENDER_BATCHING: on Mesa's llvmpipe SDL's queued draws made the busy view
  // twice as slow (15.7 ms against 8.5 ms a frame), so drivers picked by index keep it off.
  SDL_Renderer* renderer = nullptr;
  if (!o.renderer.empty()) {
    int index = DriverIndex(o.renderer);
    if (index < 0) {
      error = "this SDL has no renderer '" + o.renderer + "' (it has " + DriverNames() + ")";
      return nullptr;
    }
    Uint32 kind = o.renderer == "software" ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
    renderer = SDL_CreateRenderer(window, index, kind | vsync);
    if (!renderer) {
      error = "cannot make the " + o.renderer + " renderer" + Reason();
      return nullptr;
    }
  } else {
    for (int index : AcceleratedDrivers())
      if ((renderer = SDL_CreateRenderer(window, index, SDL_RENDERER_ACCELERATED | vsync))) break;
    if (!renderer) renderer = SDL_CreateRenderer(window, DriverIndex("software"), SDL_RENDERER_SOFTWARE | vsync);
    if (!renderer) {
      error = "cannot make a renderer for the window" + Reason();
      return nullptr;
    }
  }
  SDL_RenderSetVSync(renderer, o.vsync ? 1 : 0);  // the software renderer reports vsync on without this
  // Read when each texture is made: smooth scaling where the GPU does it for free.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, IsSoftware(renderer) ? "0" : "1");
  return renderer;
}

std::string DescribeWindowRenderer(SDL_Renderer* renderer, SDL_Window* window) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0) return "unknown renderer" + Reason();
  std::string s = info.name;
  s += (info.flags & SDL_RENDERER_PRESENTVSYNC) ? " (vsync on" : " (vsync off";
  s += std::string(", window ") + SDL_GetPixelFormatName(SDL_GetWindowPixelFormat(window));
  return s + ")";
}

}  // namespace engine

/*
 * Runs the game in a window or, headless, on an offscreen target, both behind the same Presenter
 * calls. Pumping a window drains SDL's event queue into the input code, then applies what the game
 * asked of the window; presenting renders the scene and shows it. Screenshots render the scene
 * again into an offscreen target instead of reading the window back. OpenWindow sets up
 * subsystems, window, renderer and presenter in that order, and the window presenter's destructor
 * takes them down in reverse.
 */
#include "engine/render/SdlPresenter.h"

#include <SDL.h>

#include <iostream>

#include "engine/input/SdlInput.h"
#include "engine/render/Offscreen.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderInternals.h"
#include "engine/render/Window.h"
#include "engine/render/WindowRenderer.h"

namespace engine {

namespace {
// Appends SDL's last error when there is one, so it must run before clean-up calls that could
// replace that message.
std::string Reason(const char* what) {
  const char* e = SDL_GetError();
  return std::string(what) + (e && *e ? std::string(": ") + e : std::string());
}

// Screenshots are taken at the logical size, the same in a window and headless.
bool Screenshot(Scene* scene, int width, int height, const std::string& path, std::string& error) {
  auto target = Offscreen::Create(width, height, error);
  if (!target) return false;
  target->Render(scene);
  return target->SavePng(path, error);
}

class HeadlessPresenter final : public Presenter {
 public:
  explicit HeadlessPresenter(std::unique_ptr<Offscreen> target) : target_(std::move(target)) {}
  // There is no window to close, so the loop that pumps it needs another reason to end.
  bool PumpEvents() override { return true; }
  void Present(Scene* scene) override { target_->Render(scene); }
  bool SaveScreenshot(Scene* scene, const std::string& path, std::string& error) override {
    // Draws afresh, so the picture shows the scene passed in even if Present was not called for
    // it.
    target_->Render(scene);
    return target_->SavePng(path, error);
  }

 private:
  std::unique_ptr<Offscreen> target_;
};

class WindowPresenter final : public Presenter {
 public:
  WindowPresenter(SDL_Window* window, std::unique_ptr<Renderer> renderer)
      : window_(window), renderer_(std::move(renderer)) {}
  ~WindowPresenter() override {
    SdlInput::CloseControllers();
    // Released by hand because members are destroyed after this body, when the window and the
    // video subsystem would already be gone.
    renderer_.reset();
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
  }

  bool PumpEvents() override {
    SDL_Event e;
    bool open = true;
    while (SDL_PollEvent(&e)) {
      // Only noted: the rest of the queue is still handled before the caller hears of it.
      if (e.type == SDL_QUIT) open = false;
      // Key repeats are ignored, otherwise holding F11 would flip the mode again and again.
      if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_F11 && !e.key.repeat) ToggleFullscreen();
      if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Window::NoteFocus(true);
      if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Window::NoteFocus(false);
      SdlInput::Translate(e, [this](float x, float y) { return FingerToScreen(x, y); });
    }
    // Comes after the queue, so a fullscreen request by the game has the last word over an F11
    // press in the same pump.
    ApplyRequests();
    return open;
  }

  void Present(Scene* scene) override {
    RenderScene(*renderer_, scene);  // its frame scope hands the last batch to SDL
    SDL_RenderPresent(renderer_->impl().sdl);
  }

  bool SaveScreenshot(Scene* scene, const std::string& path, std::string& error) override {
    bool ok = Screenshot(scene, renderer_->width(), renderer_->height(), path, error);
    // Opening an offscreen target sets the Screen size, so the window's own is put back even when
    // saving failed.
    Screen::SetSize(renderer_->width(), renderer_->height());
    return ok;
  }

  // Asks the live renderer, as the vsync asked for may not be what the driver gave; a failed query
  // counts as no vsync.
  bool vsync() const override {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer_->impl().sdl, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  }

 private:
  void ToggleFullscreen() {
    // Read from the window rather than remembered, so the toggle also follows mode changes made by
    // ApplyRequests.
    bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    Window::NoteFullscreen(!full);
  }

  // What the game asked of the window since the last pump.
  void ApplyRequests() {
    if (auto full = Window::TakeFullscreenRequest())
      SDL_SetWindowFullscreen(window_, *full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (auto size = Window::TakeSizeRequest()) {
      SDL_SetWindowSize(window_, size->width, size->height);
      SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
  }

  // Takes fractions of the window: (0.5, 0.5) in a 1920×1080 window is window point (960, 540),
  // which SDL maps to (640, 360) on a 1280×720 logical screen.
  Vec2 FingerToScreen(float x, float y) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    float lx = 0, ly = 0;
    SDL_RenderWindowToLogical(renderer_->impl().sdl, static_cast<int>(x * static_cast<float>(w)),
                              static_cast<int>(y * static_cast<float>(h)), &lx, &ly);
    return {lx, ly};
  }

  SDL_Window* window_;
  std::unique_ptr<Renderer> renderer_;
};

// Each failed step undoes the ones before it and returns nullptr, so no window or subsystem stays
// open.
std::unique_ptr<Presenter> OpenWindow(const DisplayOptions& o, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
    error = Reason("no display to open a window on");
    return nullptr;
  }
  // Drivers without a screen would run the game invisibly.
  std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (driver == "dummy" || driver == "offscreen" || driver == "evdev") {
    error = "the video driver '" + driver + "' has no display to show a window on";
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
    return nullptr;
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (o.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  SDL_Window* window =
      SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
  if (!window) {
    error = Reason("cannot open a window");
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
    return nullptr;
  }
  SDL_Renderer* sdl = CreateWindowRenderer(window, o, error);
  if (!sdl) {
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
    return nullptr;
  }
  if (o.verbose) std::cerr << "storeys: renderer " << DescribeWindowRenderer(sdl, window) << "\n";
  // The game draws on a fixed logical screen, letterboxed into any window size and pixel density.
  SDL_RenderSetLogicalSize(sdl, o.width, o.height);
  Screen::SetSize(o.width, o.height);
  auto renderer = std::make_unique<Renderer>(std::make_unique<Renderer::Impl>(sdl, o.width, o.height));
  return std::make_unique<WindowPresenter>(window, std::move(renderer));
}
}  // namespace

std::unique_ptr<Presenter> CreateSdlPresenter(const DisplayOptions& options, std::string& error) {
  if (options.headless) {
    auto target = Offscreen::Create(options.width, options.height, error);
    if (!target) return nullptr;
    return std::make_unique<HeadlessPresenter>(std::move(target));
  }
  return OpenWindow(options, error);
}

}  // namespace engine

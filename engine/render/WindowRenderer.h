// WindowRenderer: picks and makes the SDL renderer of the game's window —
// the one asked for by name, or else the first accelerated one that works
// (OpenGL, then OpenGL ES 2, then any other), software only when none does.
// Sets the scaling that suits it: linear on the GPU, nearest on the CPU,
// where linear scaling takes a slow path through temporary surfaces.
#pragma once

#include <string>

struct SDL_Renderer;
struct SDL_Window;

namespace engine {

struct DisplayOptions;

// nullptr with `error` set when no renderer (or not the one asked for) could be made.
SDL_Renderer* CreateWindowRenderer(SDL_Window* window, const DisplayOptions& options, std::string& error);
// "opengl (vsync on, window ARGB8888)": for --verbose.
std::string DescribeWindowRenderer(SDL_Renderer* renderer, SDL_Window* window);

}  // namespace engine

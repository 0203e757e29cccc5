// bare_window: the floor under the game's window — SDL alone opens the same
// 1280×720 window with the same renderer and only clears it, N frames, and
// prints its frame times and peak memory in the game's --frame-stats form.
// scripts/bench-window sets the game's numbers against these.
//
//   bare_window --renderer opengl --frames 400 [--vsync]
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {
// Linux keeps the process's peak resident size in the VmHWM line, in kB, so 2048 kB comes back as
// 2.0. Where the file or the line is absent the result is 0, not an error.
double PeakRssMb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

// Turns a driver name into the index SDL_CreateRenderer takes. The caller has to catch -1 itself,
// because SDL reads -1 as "pick the first driver that fits" and would measure some other renderer.
int DriverIndex(const std::string& name) {
  for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
    SDL_RendererInfo info{};
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && name == info.name) return i;
  }
  return -1;
}

// Nearest-rank percentile, sorting its own copy so the caller's frame order survives. For 360
// samples p99 has rank ceil(356.4) = 357, which is index 356; the clamp keeps p = 0 from reaching
// index -1.
double Percentile(std::vector<double> v, int p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  size_t rank = static_cast<size_t>(std::ceil(p / 100.0 * static_cast<double>(v.size())));
  return v[std::clamp<size_t>(rank, 1, v.size()) - 1];
}
}  // namespace

int main(int argc, char** argv) {
  std::string rendererName = "software";
  long frames = 400;
  bool vsync = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--renderer" && i + 1 < argc) rendererName = argv[++i];
    else if (a == "--frames" && i + 1 < argc) frames = std::strtol(argv[++i], nullptr, 10);
    else if (a == "--vsync") vsync = true;
    else {
      std::fprintf(stderr, "usage: bare_window [--renderer NAME] [--frames N] [--vsync]\n");
      return 2;
    }
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("Storeys", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  int index = DriverIndex(rendererName);
  Uint32 flags = (rendererName == "software" ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED) |
                 (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  SDL_Renderer* renderer = window && index >= 0 ? SDL_CreateRenderer(window, index, flags) : nullptr;
  if (!renderer) {
    std::fprintf(stderr, "bare_window: no %s renderer: %s\n", rendererName.c_str(), SDL_GetError());
    return 1;
  }
  SDL_RenderSetLogicalSize(renderer, 1280, 720);
  std::vector<double> times;
  auto last = std::chrono::steady_clock::now();
  for (long i = 0; i < frames; ++i) {
    // The events are thrown away, but the queue still has to be drained for the window to stay
    // responsive.
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    SDL_SetRenderDrawColor(renderer, 15, 15, 20, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    // Each sample runs from one present to the next, so with vsync on it includes the wait for the
    // display.
    auto now = std::chrono::steady_clock::now();
    times.push_back(std::chrono::duration<double, std::milli>(now - last).count());
    last = now;
  }
  // Drops the oldest tenth while the samples are still in time order: 400 frames leave 360.
  times.erase(times.begin(), times.begin() + static_cast<long>(times.size() / 10));  // warm-up, as the game's
  std::printf("frame-stats: frames %zu, median %.2f ms, p99 %.2f ms, peak RSS %.1f MB\n", times.size(),
              Percentile(times, 50), Percentile(times, 99), PeakRssMb());
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

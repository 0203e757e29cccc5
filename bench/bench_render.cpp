// Rendering costs on SDL's software renderer at 1280×720, offscreen,
// against the same pictures drawn straight on SDL in the same run:
//  - a level view: two tile layers of 40×25 visible tiles whose tint
//    changes every frame, 300 moving, turning sprites (one in five a 64-px
//    character, the rest 32-px props; one in ten tinted) and 50 world
//    labels; the SDL side copies every tile, sprite and (pre-rasterised)
//    label one by one;
//  - 2,000 moving, rotated, tinted sprites; the SDL side makes one
//    SDL_RenderCopyExF per sprite.
// Prints each figure and the ratios at the end.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/EngineSetup.h"
#include "engine/content/Assets.h"
#include "engine/content/Tilemap.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Offscreen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace {

#include "bench/SummaryReporter.h"

using namespace engine;

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kColumns = 40, kRows = 25;
constexpr float kHalfHeight = 12.5f;  // 25 rows fill the screen's height: 28.8 px per tile
// Sprites: characters (64 px) and the 32-px things that lie about a level.
const char* const kSprites[] = {"sprites/enemy/idle_0.png", "sprites/props/bomb.png", "sprites/props/glass_broken.png",
                                "sprites/effects/muzzleFlash.png", "sprites/props/objectiveArrow.png"};
const char* const kFloors[] = {"sprites/tiles/floor_concrete.png", "sprites/tiles/floor_wood.png"};
const char* kWall = "sprites/tiles/wall.png";
const char* kGlass = "sprites/props/glass.png";

// The same layout for both sides.
struct Layout {
  std::vector<std::string> floorRows, wallRows;  // floor: 'c'/'w'; walls: '#' wall, 'g' glass, '.' empty
  struct Body {
    Vec2 position;
    float angle, spin;
    Rgba tint;
    int sprite;
  };
  std::vector<Body> bodies;
  std::vector<Vec2> labels;

  // One sprite in `characterEvery` is a character; the rest are 32-px props.
  // One in `tintEvery` is tinted (all when 1), as the game tints few of its sprites.
  Layout(int sprites, float spread, int characterEvery, int tintEvery) {
    for (int r = 0; r < kRows; ++r) {
      std::string f, w;
      for (int c = 0; c < kColumns; ++c) {
        f += ((c / 5 + r / 4) % 2) ? 'w' : 'c';
        bool border = r == 0 || r == kRows - 1 || c == 0 || c == kColumns - 1;
        bool inner = (c % 10 == 0 && r % 8 != 4) || (r % 12 == 0 && c % 7 != 3);
        w += border || inner ? '#' : ((c * 7 + r * 3) % 29 == 0 ? 'g' : '.');
      }
      floorRows.push_back(f);
      wallRows.push_back(w);
    }
    unsigned seed = 12345;
    auto next = [&seed] {
      seed = seed * 1103515245u + 12345u;
      return static_cast<float>((seed >> 8) & 0xFFFF) / 65535.0f;
    };
    for (int i = 0; i < sprites; ++i)
      bodies.push_back({{(next() - 0.5f) * spread * 1.7f, (next() - 0.5f) * spread},
                        next() * 360,
                        30 + next() * 90,
                        i % tintEvery == 0 ? Rgba{0.6f + 0.4f * next(), 0.6f + 0.4f * next(), 0.6f + 0.4f * next(), 1}
                                           : Rgba::White(),
                        characterEvery > 0 && i % characterEvery == 0 ? 0 : 1 + i % 4});
    for (int i = 0; i < 50; ++i) labels.push_back({(next() - 0.5f) * 40, (next() - 0.5f) * 22});
  }
};

std::string LabelText(size_t i) {
  std::string text = std::to_string(100 * (i % 9 + 1));
  text.insert(text.begin(), '+');
  return text;
}

Rgba Drift(long frame) {
  float t = static_cast<float>(frame) * 0.05f;
  return {0.75f + 0.25f * std::sin(t), 0.75f + 0.25f * std::sin(t + 2), 0.75f + 0.25f * std::sin(t + 4), 1};
}

// ---- ours: a scene drawn by the engine ----

struct OurWorld {
  std::unique_ptr<Offscreen> target;
  Scene scene{"bench"};
  Tilemap* floor = nullptr;
  Tilemap* walls = nullptr;
  std::vector<Transform*> bodies;
  std::vector<TextMesh*> labels;
  const Layout& layout;

  OurWorld(const Layout& l, bool level) : layout(l) {
    SetUpEngine();
    std::string error;
    target = Offscreen::Create(kWidth, kHeight, error);
    if (!target) std::fprintf(stderr, "bench_render: %s\n", error.c_str());
    Camera& camera = scene.CreateObject("camera").AddComponent<Camera>();
    camera.orthographicSize = kHalfHeight;
    if (level) {
      floor = &scene.CreateObject("floor").AddComponent<Tilemap>();
      floor->rows = l.floorRows;
      floor->legend = {{"c", std::string("@") + kFloors[0], false}, {"w", std::string("@") + kFloors[1], false}};
      walls = &scene.CreateObject("walls").AddComponent<Tilemap>();
      walls->rows = l.wallRows;
      walls->legend = {{"#", std::string("@") + kWall, true}, {"g", std::string("@") + kGlass, false}};
      walls->sortingOrder = 1;
      for (Tilemap* m : {floor, walls}) m->transform().SetPosition({-kColumns / 2.0f, -kRows / 2.0f, 0});
    }
    std::vector<Asset<Sprite>> sprites;
    for (auto* name : kSprites) sprites.push_back(Asset<Sprite>::Load(name, error));
    for (auto& b : l.bodies) {
      GameObject& o = scene.CreateObject("body");
      auto& r = o.AddComponent<SpriteRenderer>();
      r.sprite = sprites[static_cast<size_t>(b.sprite)];
      r.color = b.tint;
      r.sortingOrder = 2;
      o.transform().SetPosition(b.position);
      bodies.push_back(&o.transform());
    }
    if (level) {
      for (size_t i = 0; i < l.labels.size(); ++i) {
        GameObject& o = scene.CreateObject("label");
        auto& t = o.AddComponent<TextMesh>();
        t.text = LabelText(i);
        t.color = {1, 0.85f, 0.2f, 1};
        t.sortingOrder = 3;
        o.transform().SetPosition(l.labels[i]);
        labels.push_back(&t);
      }
    }
  }

  void Frame(long frame) {
    if (floor) floor->tint = walls->tint = Drift(frame);
    for (size_t i = 0; i < bodies.size(); ++i) {
      auto& b = layout.bodies[i];
      float a = b.angle + b.spin * static_cast<float>(frame) / 60.0f;
      bodies[i]->SetPosition(b.position + DirectionOf(a) * 0.3f);
      bodies[i]->SetAngle(a);
    }
    target->Render(&scene);
  }
};

// ---- raw SDL: the same picture, every tile and sprite its own copy ----

struct RawWorld {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::map<std::string, SDL_Texture*> textures;
  std::vector<SDL_Texture*> labelTextures;
  const Layout& layout;
  bool level;

  SDL_Texture* Load(const std::string& asset) {
    auto& t = textures[asset];
    if (!t) {
      SDL_Surface* s = IMG_Load(Assets::Resolve(asset).c_str());
      t = SDL_CreateTextureFromSurface(renderer, s);
      SDL_FreeSurface(s);
    }
    return t;
  }

  RawWorld(const Layout& l, bool lv) : layout(l), level(lv) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    for (auto* f : kFloors) Load(f);
    Load(kWall);
    Load(kGlass);
    for (auto* name : kSprites) Load(name);
    if (!TTF_WasInit()) TTF_Init();
    TTF_Font* font = TTF_OpenFont(Assets::Resolve("fonts/DejaVuSans.ttf").c_str(), 32);
    for (size_t i = 0; i < l.labels.size() && font; ++i) {
      std::string text = LabelText(i);
      SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
      labelTextures.push_back(SDL_CreateTextureFromSurface(renderer, s));
      SDL_FreeSurface(s);
    }
    if (font) TTF_CloseFont(font);
  }
  ~RawWorld() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }

  float scale() const { return kHeight / (2 * kHalfHeight); }
  SDL_FPoint ToScreen(Vec2 w) const { return {kWidth / 2.0f + w.x * scale(), kHeight / 2.0f - w.y * scale()}; }

  void Layer(const std::vector<std::string>& rows, Rgba tint) {
    float cell = scale();
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kColumns; ++c) {
        char s = rows[static_cast<size_t>(r)][static_cast<size_t>(c)];
        SDL_Texture* t = s == 'c'   ? textures[kFloors[0]]
                         : s == 'w' ? textures[kFloors[1]]
                         : s == '#' ? textures[kWall]
                         : s == 'g' ? textures[kGlass]
                                    : nullptr;
        if (!t) continue;
        SDL_SetTextureColorMod(t, static_cast<Uint8>(tint.r * 255), static_cast<Uint8>(tint.g * 255),
                               static_cast<Uint8>(tint.b * 255));
        SDL_FPoint p = ToScreen({-kColumns / 2.0f + static_cast<float>(c), kRows / 2.0f - static_cast<float>(r)});
        SDL_FRect dst{p.x, p.y, cell, cell};
        SDL_RenderCopyF(renderer, t, nullptr, &dst);
      }
  }

  void Frame(long frame) {
    SDL_SetRenderDrawColor(renderer, 20, 20, 26, 255);
    SDL_RenderClear(renderer);
    if (level) {
      Rgba tint = Drift(frame);
      Layer(layout.floorRows, tint);
      Layer(layout.wallRows, tint);
    }
    for (auto& b : layout.bodies) {
      SDL_Texture* body = textures[kSprites[b.sprite]];
      int w = 0, h = 0;
      SDL_QueryTexture(body, nullptr, nullptr, &w, &h);
      float sw = static_cast<float>(w) / 32.0f * scale(), sh = static_cast<float>(h) / 32.0f * scale();
      float a = b.angle + b.spin * static_cast<float>(frame) / 60.0f;
      SDL_FPoint p = ToScreen(b.position + DirectionOf(a) * 0.3f);
      SDL_SetTextureColorMod(body, static_cast<Uint8>(b.tint.r * 255 + 0.5f), static_cast<Uint8>(b.tint.g * 255 + 0.5f),
                             static_cast<Uint8>(b.tint.b * 255 + 0.5f));
      SDL_FRect dst{p.x - sw / 2, p.y - sh / 2, sw, sh};
      SDL_RenderCopyExF(renderer, body, nullptr, &dst, -a, nullptr, SDL_FLIP_NONE);
    }
    if (level) {
      for (size_t i = 0; i < labelTextures.size(); ++i) {
        int w = 0, h = 0;
        SDL_QueryTexture(labelTextures[i], nullptr, nullptr, &w, &h);
        SDL_SetTextureColorMod(labelTextures[i], 255, 217, 51);
        SDL_FPoint p = ToScreen(layout.labels[i]);
        float fw = static_cast<float>(w) * scale(), fh = static_cast<float>(h) * scale();
        SDL_FRect dst{p.x - fw / 64, p.y - fh / 64, fw / 32, fh / 32};
        SDL_RenderCopyF(renderer, labelTextures[i], nullptr, &dst);
      }
    }
    SDL_RenderFlush(renderer);
  }
};

const Layout& LevelLayout() {
  static Layout l(300, 22, 5, 10);
  return l;
}
const Layout& CrowdLayout() {
  static Layout l(2000, 22, 0, 1);
  return l;
}

template <class World>
void RunFrames(benchmark::State& state, World& world) {
  long frame = 0;
  for (auto _ : state) world.Frame(frame++);
}

void BM_LevelView_Ours(benchmark::State& state) {
  static OurWorld w(LevelLayout(), true);
  RunFrames(state, w);
  long rasters = 0;
  for (TextMesh* t : w.labels) rasters += static_cast<long>(t->image().rasterCount());
  state.counters["label_rasters"] = static_cast<double>(rasters);
}
void BM_LevelView_RawSdl(benchmark::State& state) {
  static RawWorld w(LevelLayout(), true);
  RunFrames(state, w);
}
void BM_Sprites2000_Ours(benchmark::State& state) {
  static OurWorld w(CrowdLayout(), false);
  RunFrames(state, w);
}
void BM_Sprites2000_RawSdl(benchmark::State& state) {
  static RawWorld w(CrowdLayout(), false);
  RunFrames(state, w);
}
BENCHMARK(BM_LevelView_Ours)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_LevelView_RawSdl)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_Sprites2000_Ours)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_Sprites2000_RawSdl)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::SummaryReporter reporter(bench::SummaryReporter::Clock::Wall);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto find = [&](const std::string& prefix) {
    for (auto& [name, s] : reporter.seconds)
      if (name.rfind(prefix, 0) == 0) return s;
    return 0.0;
  };
  auto ratio = [&](const char* title, const std::string& ours, const std::string& raw, double target) {
    double a = find(ours), b = find(raw);
    if (a <= 0 || b <= 0) return;
    std::printf("%-48s ours %7.2f ms  raw SDL %7.2f ms  ratio %.2f (target <= %.1f)\n", title, a * 1e3, b * 1e3, a / b,
                target);
  };
  std::printf("\n");
  ratio("level view (2 layers, 300 sprites, 50 labels)", "BM_LevelView_Ours", "BM_LevelView_RawSdl", 0.5);
  ratio("2,000 moving rotated tinted sprites", "BM_Sprites2000_Ours", "BM_Sprites2000_RawSdl", 1.2);
  return 0;
}

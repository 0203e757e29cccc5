// Rendering costs on SDL's software renderer at 1280×720, offscreen,
// against the same pictures drawn straight on SDL in the same run:
//  - a level view: two tile layers of 40×25 visible tiles whose tint
//    changes every frame, 300 moving, turning sprites (one in five a 64-px
//    character, the rest 32-px props; one in ten tinted) and 50 world
//    labels; the SDL side copies every tile, sprite and (pre-rasterised)
//    label one by one;
//  - 2,000 moving, rotated, tinted sprites; the SDL side makes one
//    SDL_RenderCopyExF per sprite.
//  - every scene of the build list that has a camera (the shipped levels
//    first of all): its own camera with its sway, background, tile layers,
//    sprites, world text and HUD, one frame of play between draws. The SDL
//    side draws the same world from the same scene state, every visible
//    tile, sprite and label its own SDL_RenderCopyEx (opaque tiles without
//    blending); the HUD, already one copy per element, is our own drawing
//    timed alone in the same run and added to it.
// Prints each figure and the ratios at the end. Flags: --no-scenes (the synthetic cases
// only), --scene NAME (that scene only), --ours-only (no SDL side: the peak RSS is ours).
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/EngineSetup.h"
#include "engine/app/Frame.h"
#include "engine/content/Assets.h"
#include "engine/content/SceneManager.h"
#include "engine/content/Tilemap.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Offscreen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/storage/SettingsStore.h"
#include "game/GameTypes.h"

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
    // Degrees, and degrees per second at 60 frames a second.
    float angle, spin;
    Rgba tint;
    // Index into kSprites, where 0 is the character.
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
        // Alternates the two floors in blocks of 5 columns by 4 rows: column 7, row 2 gives 1 + 0,
        // which is odd, so 'w'.
        f += ((c / 5 + r / 4) % 2) ? 'w' : 'c';
        bool border = r == 0 || r == kRows - 1 || c == 0 || c == kColumns - 1;
        // Inner walls stand on each tenth column and twelfth row, with regular gaps: column 10 is
        // open at rows 4, 12 and 20.
        bool inner = (c % 10 == 0 && r % 8 != 4) || (r % 12 == 0 && c % 7 != 3);
        // A wall takes precedence over glass. Column 2, row 5 is on no wall line and gives 14 + 15
        // = 29, so it becomes 'g'.
        w += border || inner ? '#' : ((c * 7 + r * 3) % 29 == 0 ? 'g' : '.');
      }
      floorRows.push_back(f);
      wallRows.push_back(w);
    }
    unsigned seed = 12345;
    auto next = [&seed] {
      seed = seed * 1103515245u + 12345u;
      // Uses 16 bits of the seed over 65535, so both 0 and 1 can come out.
      return static_cast<float>((seed >> 8) & 0xFFFF) / 65535.0f;
    };
    // Braced initialisers are evaluated from left to right, which fixes the order of the draws.
    // Untinted bodies skip the three colour draws, so changing tintEvery also moves the bodies
    // that follow. tintEvery must not be 0, while characterEvery may be: the test before the
    // modulo then makes them all props. With 5 and 10, body 10 is a tinted character and body 7
    // the plain prop 1 + 3 = 4.
    for (int i = 0; i < sprites; ++i)
      bodies.push_back({{(next() - 0.5f) * spread * 1.7f, (next() - 0.5f) * spread},
                        next() * 360,
                        30 + next() * 90,
                        i % tintEvery == 0 ? Rgba{0.6f + 0.4f * next(), 0.6f + 0.4f * next(), 0.6f + 0.4f * next(), 1}
                                           : Rgba::White(),
                        characterEvery > 0 && i % characterEvery == 0 ? 0 : 1 + i % 4});
    // Within 20 units sideways and 11 up or down, inside the view's half size of about 22.2 by
    // 12.5.
    for (int i = 0; i < 50; ++i) labels.push_back({(next() - 0.5f) * 40, (next() - 0.5f) * 22});
  }
};

// Nine different texts in turn: label 0 reads "+100", label 8 "+900" and label 9 "+100" again.
std::string LabelText(size_t i) {
  std::string text = std::to_string(100 * (i % 9 + 1));
  text.insert(text.begin(), '+');
  return text;
}

// Three sine waves out of phase, each between 0.5 and 1. The tint differs from one frame to the
// next, so a tinted layer kept from the last frame would show the wrong colours.
Rgba Drift(long frame) {
  float t = static_cast<float>(frame) * 0.05f;
  return {0.75f + 0.25f * std::sin(t), 0.75f + 0.25f * std::sin(t + 2), 0.75f + 0.25f * std::sin(t + 4), 1};
}

// ---- ours: a scene drawn by the engine ----

struct OurWorld {
  std::unique_ptr<Offscreen> target;
  Scene scene{"bench"};
  // Both maps stay null in a world without a level, so Frame tests just one of them.
  Tilemap* floor = nullptr;
  Tilemap* walls = nullptr;
  // In Layout order: Frame pairs bodies[i] with layout.bodies[i].
  std::vector<Transform*> bodies;
  std::vector<TextMesh*> labels;
  // Held by reference, so the layout must outlive this world.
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
      // A legend names its sprite as '@' followed by the path; NaiveSceneDraw::Layer drops that
      // first character before loading.
      floor->legend = {{"c", std::string("@") + kFloors[0], false}, {"w", std::string("@") + kFloors[1], false}};
      walls = &scene.CreateObject("walls").AddComponent<Tilemap>();
      walls->rows = l.wallRows;
      walls->legend = {{"#", std::string("@") + kWall, true}, {"g", std::string("@") + kGlass, false}};
      // Walls get 1, bodies 2 and labels 3, the order in which RawWorld::Frame draws them.
      walls->sortingOrder = 1;
      // Moves the maps by half their size, to (-20, -12.5), so the level is centred on the world
      // origin as RawWorld::Layer has it.
      for (Tilemap* m : {floor, walls}) m->transform().SetPosition({-kColumns / 2.0f, -kRows / 2.0f, 0});
    }
    std::vector<Asset<Sprite>> sprites;
    // Loaded once per image, in kSprites order, so a body's sprite number picks its asset.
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
      // At angle 10 and spin 60, frame 30 gives 40 degrees. RawWorld::Frame repeats this line and
      // the offset below; the two pictures match only while both use the same formula.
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
    // The first request inserts a null entry, which is then filled through the reference. The
    // constructor loads all images up front, so the frames find them here without reading files.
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
    // Rasterised at size 32, with 32 texture pixels counted as one world unit when Frame scales
    // the labels.
    TTF_Font* font = TTF_OpenFont(Assets::Resolve("fonts/DejaVuSans.ttf").c_str(), 32);
    for (size_t i = 0; i < l.labels.size() && font; ++i) {
      std::string text = LabelText(i);
      // White, so that the colour modulation set at draw time becomes the text's colour.
      SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
      labelTextures.push_back(SDL_CreateTextureFromSurface(renderer, s));
      SDL_FreeSurface(s);
    }
    if (font) TTF_CloseFont(font);
  }
  ~RawWorld() {
    // The renderer goes first because it draws into the surface. Destroying it also frees its
    // textures, so the maps of textures need no loop of their own.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }

  // Pixels per world unit: 720 / 25 = 28.8.
  float scale() const { return kHeight / (2 * kHalfHeight); }
  // The world origin is the middle of the screen and y is turned over, as it grows downwards on
  // screen: (1, 1) lands at (668.8, 331.2).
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
        // Empty cells ('.') have no texture.
        if (!t) continue;
        // Modulation is state of the texture, which many cells share, so it is set before the
        // copy.
        SDL_SetTextureColorMod(t, static_cast<Uint8>(tint.r * 255), static_cast<Uint8>(tint.g * 255),
                               static_cast<Uint8>(tint.b * 255));
        // The upper left corner of the cell, with row 0 at the top: column 0, row 0 is world (-20,
        // 12.5) and screen (64, 0).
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
      // Nothing is sorted on this side, so the order of the calls puts walls over floor, then
      // bodies, then labels.
      Layer(layout.floorRows, tint);
      Layer(layout.wallRows, tint);
    }
    for (auto& b : layout.bodies) {
      SDL_Texture* body = textures[kSprites[b.sprite]];
      int w = 0, h = 0;
      SDL_QueryTexture(body, nullptr, nullptr, &w, &h);
      // 32 texture pixels make one world unit, so a 64-px character is 2 × 28.8 = 57.6 pixels
      // wide.
      float sw = static_cast<float>(w) / 32.0f * scale(), sh = static_cast<float>(h) / 32.0f * scale();
      float a = b.angle + b.spin * static_cast<float>(frame) / 60.0f;
      SDL_FPoint p = ToScreen(b.position + DirectionOf(a) * 0.3f);
      SDL_SetTextureColorMod(body, static_cast<Uint8>(b.tint.r * 255 + 0.5f), static_cast<Uint8>(b.tint.g * 255 + 0.5f),
                             static_cast<Uint8>(b.tint.b * 255 + 0.5f));
      SDL_FRect dst{p.x - sw / 2, p.y - sh / 2, sw, sh};
      // SDL turns clockwise for positive angles while world angles run the other way, hence the
      // minus. The null centre turns the sprite about the middle of dst.
      SDL_RenderCopyExF(renderer, body, nullptr, &dst, -a, nullptr, SDL_FLIP_NONE);
    }
    if (level) {
      for (size_t i = 0; i < labelTextures.size(); ++i) {
        int w = 0, h = 0;
        SDL_QueryTexture(labelTextures[i], nullptr, nullptr, &w, &h);
        // The bytes of the colour OurWorld gives its labels: 0.85 × 255 rounds to 217 and 0.2 ×
        // 255 is 51.
        SDL_SetTextureColorMod(labelTextures[i], 255, 217, 51);
        SDL_FPoint p = ToScreen(layout.labels[i]);
        float fw = static_cast<float>(w) * scale(), fh = static_cast<float>(h) * scale();
        // Size is texture pixels × scale / 32, and half of that centres the label: 64 pixels give
        // a width of 57.6 and a shift of 28.8.
        SDL_FRect dst{p.x - fw / 64, p.y - fh / 64, fw / 32, fh / 32};
        SDL_RenderCopyF(renderer, labelTextures[i], nullptr, &dst);
      }
    }
    // SDL may queue draw calls; flushing carries them out, so their cost falls into this frame.
    SDL_RenderFlush(renderer);
  }
};

// ---- the build list's scenes, as the game draws them ----

// The same world as the scene shows, drawn with plain SDL from the scene's state.
struct NaiveSceneDraw {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  struct Image {
    SDL_Texture* texture = nullptr;
    // True when each pixel has full alpha, which lets tiles be copied without blending.
    bool opaque = false;
  };
  std::map<std::string, Image> images;
  // Keyed by font, size and text. Colour is left out because the textures are white and tinted
  // when drawn.
  std::map<std::string, SDL_Texture*> texts;
  std::map<std::pair<std::string, int>, TTF_Font*> fonts;

  NaiveSceneDraw() {
    surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    if (!TTF_WasInit()) TTF_Init();
  }
  ~NaiveSceneDraw() {
    for (auto& [key, font] : fonts) TTF_CloseFont(font);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }

  // Returns the cached image and loads it at the first request. If the file cannot be read the
  // entry stays without a texture; callers must test for that, and the next call tries again.
  const Image& Load(const std::string& asset) {
    Image& image = images[asset];
    if (image.texture) return image;
    SDL_Surface* s = IMG_Load(Assets::Resolve(asset).c_str());
    if (!s) return image;
    // Converted to a known layout so that the alpha is the top byte of each 32-bit pixel.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    image.opaque = true;
    // Stops after the first row that holds a pixel below full alpha. Rows are stepped by pitch,
    // which can be larger than the width in bytes.
    for (int y = 0; y < argb->h && image.opaque; ++y)
      for (int x = 0; x < argb->w; ++x)
        if ((reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch)[x] >> 24) !=
            0xFF)
          image.opaque = false;
    image.texture = SDL_CreateTextureFromSurface(renderer, argb);
    SDL_FreeSurface(argb);
    SDL_SetTextureBlendMode(image.texture, image.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    return image;
  }

  // Gives the cached texture for this font, size and text, or null when the font cannot be opened
  // or the text cannot be rasterised; Label then draws nothing.
  SDL_Texture* Text(const TextMesh& t) {
    std::string key = t.font + "|" + std::to_string(t.fontSize) + "|" + t.text;
    SDL_Texture*& texture = texts[key];
    if (texture) return texture;
    TTF_Font*& font = fonts[{t.font, t.fontSize}];
    if (!font)
      font = TTF_OpenFont(Assets::Resolve(t.font.empty() ? "fonts/DejaVuSans.ttf" : t.font).c_str(), t.fontSize);
    if (!font) return nullptr;
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, t.text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return nullptr;
    texture = SDL_CreateTextureFromSurface(renderer, s);
    SDL_FreeSurface(s);
    return texture;
  }

  // Colour and alpha stay with the texture, which several objects may share, so this has to run
  // before each copy.
  static void Tint(SDL_Texture* t, Rgba c) {
    SDL_SetTextureColorMod(t, ToByteOf(c.r), ToByteOf(c.g), ToByteOf(c.b));
    SDL_SetTextureAlphaMod(t, ToByteOf(c.a));
  }
  // Clamps and rounds to nearest: 0.5 becomes 128, and 1.2 becomes 255.
  static Uint8 ToByteOf(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); }

  void Layer(const Tilemap& map, const WorldView& view) {
    if (map.tint.a <= 0) return;
    Vec2 origin = map.transform().position().xy();
    float cell = map.cellSize, side = cell * view.scale();
    for (int r = 0; r < map.height(); ++r)
      for (int c = 0; c < map.width(); ++c) {
        char symbol = map.At(c, r);
        const TileKind* kind = nullptr;
        // The loop does not stop at a match, so the last legend entry for a symbol wins. Entries
        // whose symbol is not exactly one character are passed over.
        for (auto& k : map.legend)
          if (k.symbol.size() == 1 && k.symbol[0] == symbol) kind = &k;
        // Needs the leading mark and at least one character of path after it.
        if (!kind || kind->sprite.size() < 2) continue;
        // Row 0 is the top row, so its centre is the highest: in a map of 25 rows with cell size
        // 1, column 0, row 0 lies at origin + (0.5, 24.5).
        Vec2 centre =
            origin + Vec2{(static_cast<float>(c) + 0.5f) * cell, (static_cast<float>(map.height() - r) - 0.5f) * cell};
        if (!view.Visible(centre, cell)) continue;
        const Image& image = Load(kind->sprite.substr(1));
        if (!image.texture) continue;
        Tint(image.texture, map.tint);
        // Set again for each tile, because a translucent tint needs blending even on an opaque
        // image, and Sprite may have changed the mode of the same texture.
        SDL_SetTextureBlendMode(image.texture,
                                image.opaque && map.tint.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        Vec2 at = view.ToScreen(centre);
        SDL_FRect dst{at.x - side / 2, at.y - side / 2, side, side};
        // ToScreen places the tile's centre; the tile itself must still be turned by the camera's
        // roll, or a tilted view would show gaps between tiles.
        SDL_RenderCopyExF(renderer, image.texture, nullptr, &dst, view.roll(), nullptr, SDL_FLIP_NONE);
      }
  }

  // A quad as WorldView places it: `size` on screen, `pivot` from the top-left, turned about it.
  void Copy(SDL_Texture* texture, Vec2 at, Vec2 size, Vec2 pivot, float angle, bool flipX, bool flipY) {
    // `at` is where the pivot lands: a 40 by 20 quad at (100, 100) with pivot (0.5, 1) starts at
    // (80, 80).
    SDL_FRect dst{at.x - pivot.x * size.x, at.y - pivot.y * size.y, size.x, size.y};
    // SDL wants the turning point relative to dst, not to the screen.
    SDL_FPoint centre{pivot.x * size.x, pivot.y * size.y};
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(renderer, texture, nullptr, &dst, -angle, &centre, static_cast<SDL_RendererFlip>(flip));
  }

  void Sprite(const SpriteRenderer& s, const WorldView& view) {
    if (!s.sprite || s.color.a <= 0) return;
    const Transform& t = s.transform();
    Vec3 scale = t.lossyScale();
    Vec2 world = s.sprite->worldSize();
    // The longer side times 1.5 is more than the diagonal of a square of that side (about 1.41),
    // so a turned sprite is not judged by too small a size.
    if (!view.Visible(t.position().xy(), std::max(world.x * std::abs(scale.x), world.y * std::abs(scale.y)) * 1.5f))
      return;
    const Image& image = Load(s.sprite.path());
    if (!image.texture) return;
    Tint(image.texture, s.color);
    SDL_SetTextureBlendMode(image.texture, SDL_BLENDMODE_BLEND);
    // A negative scale is drawn as a flip; the size uses its absolute value.
    bool flipX = scale.x < 0, flipY = scale.y < 0;
    // The sprite's pivot counts from the bottom and Copy's from the top, so y is turned over: 0.25
    // becomes 0.75. A flip mirrors the pivot along its axis, which for y cancels that and leaves
    // 0.25.
    Vec2 p = s.sprite->pivot();
    Copy(image.texture, view.ToScreen(t.position().xy()),
         {world.x * std::abs(scale.x) * view.scale(), world.y * std::abs(scale.y) * view.scale()},
         {flipX ? 1 - p.x : p.x, flipY ? p.y : 1 - p.y}, t.angle() - view.roll(), flipX, flipY);
  }

  void Label(TextMesh& m, const WorldView& view) {
    if (m.text.empty() || m.color.a <= 0) return;
    SDL_Texture* texture = Text(m);
    if (!texture) return;
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    const Transform& t = m.transform();
    Vec3 scale = t.lossyScale();
    // Screen pixels per texture pixel, with 32 per unit when the setting is not positive: at a
    // view scale of 28.8 that gives 0.9.
    float unit = 1.0f / (m.pixelsPerUnit > 0 ? m.pixelsPerUnit : 32.0f) * view.scale();
    // Left-aligned text starts at the object's position, right-aligned text ends there, and other
    // text is centred on it.
    float pivotX = m.alignment == TextAlign::Left ? 0.0f : (m.alignment == TextAlign::Right ? 1.0f : 0.5f);
    Tint(texture, m.color);
    Copy(texture, view.ToScreen(t.position().xy()),
         {static_cast<float>(w) * unit * std::abs(scale.x), static_cast<float>(h) * unit * std::abs(scale.y)},
         {pivotX, 0.5f}, t.angle() - view.roll(), scale.x < 0, scale.y < 0);
  }

  // Collects the enabled tilemaps and renderables of active objects, sorts them and draws them
  // from back to front.
  void Draw(Scene& scene, const Camera& camera) {
    Rgba bg = camera.backgroundColor;
    SDL_SetRenderDrawColor(renderer, ToByteOf(bg.r), ToByteOf(bg.g), ToByteOf(bg.b), 255);
    SDL_RenderClear(renderer);
    // Taken once, so everything in this frame is placed by the same camera state.
    WorldView view = camera.View();
    struct Item {
      int order;
      size_t sequence;
      Component* component;
    };
    std::vector<Item> items;
    for (auto& object : scene.objects()) {
      if (!object->activeInHierarchy() || object->destroying()) continue;
      for (auto& c : object->components()) {
        if (!c->enabled()) continue;
        // A Renderable that is neither a sprite nor a text is collected too, but the drawing loop
        // below has no case for it.
        if (auto* r = dynamic_cast<Renderable*>(c.get())) items.push_back({r->sortingOrder, items.size(), r});
        else if (auto* m = dynamic_cast<Tilemap*>(c.get())) items.push_back({m->sortingOrder, items.size(), m});
      }
    }
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
      // std::sort does not keep the order of equal elements, so the sequence number settles ties
      // in scene order.
      return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    });
    for (const Item& item : items) {
      if (auto* m = dynamic_cast<Tilemap*>(item.component)) Layer(*m, view);
      else if (auto* s = dynamic_cast<SpriteRenderer*>(item.component)) Sprite(*s, view);
      else if (auto* t = dynamic_cast<TextMesh*>(item.component)) Label(*t, view);
    }
    // Carries out queued draws before ReportScenes reads the clock.
    SDL_RenderFlush(renderer);
  }
};

double PeakRssMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // Linux gives ru_maxrss in kilobytes. It is the highest value of the process so far and does not
  // fall when a scene is unloaded.
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Each scene of the build list that has a camera, played frame by frame and drawn both ways.
// `only`: that scene alone (empty: all); `oursOnly`: no SDL side, so the peak RSS is our drawing's.
void ReportScenes(const std::string& only, bool oursOnly) {
  game::RegisterGameTypes();
  SettingsStore::SetCurrent(std::make_unique<SettingsStore>());
  std::string error;
  SceneManager::LoadBuildList(error);
  constexpr int kWarmUp = 10, kFrames = 300;  // five seconds: the sway goes through its whole swing
  for (const std::string& name : SceneManager::buildList()) {
    if (!only.empty() && name != only) continue;
    std::vector<std::string> errors;
    auto target = Offscreen::Create(kWidth, kHeight, error);
    if (!target || !SceneManager::LoadNow(name, errors)) continue;
    Scene& scene = *SceneManager::activeScene();
    if (!Camera::MainOf(scene)) {
      SceneManager::UnloadAll();
      continue;
    }
    // A new one per scene, so its image, text and font caches start empty.
    NaiveSceneDraw naive;
    using Clock = std::chrono::steady_clock;
    double ours = 0, world = 0, hud = 0, maxRoll = 0;
    for (int frame = 0; frame < kWarmUp + kFrames; ++frame) {
      Frame::Run(1.0f / 60);
      // Asked for again after each frame of play, because the game may have changed the active
      // scene.
      Scene* playing = SceneManager::activeScene();
      Camera* camera = playing ? Camera::MainOf(*playing) : nullptr;
      if (!camera) break;
      auto t0 = Clock::now();
      // Both sides draw after the same frame of play, so they show the same state.
      target->Render(playing);
      auto t1 = Clock::now();
      if (!oursOnly) naive.Draw(*playing, *camera);
      auto t2 = Clock::now();
      if (!oursOnly) {
        camera->SetEnabled(false);  // the HUD alone, as our overlays draw it
        target->Render(playing);
        // Restored at once, so that the next frame of play and the next full render find the
        // camera enabled.
        camera->SetEnabled(true);
      }
      auto t3 = Clock::now();
      // Warm-up frames are drawn but not counted, which keeps the first loading of images and
      // texts out of the averages.
      if (frame < kWarmUp) continue;
      ours += std::chrono::duration<double, std::milli>(t1 - t0).count();
      world += std::chrono::duration<double, std::milli>(t2 - t1).count();
      hud += std::chrono::duration<double, std::milli>(t3 - t2).count();
      // Brings the roll to its nearest equivalent around 0, so 359 degrees counts as a tilt of 1.
      double roll = std::remainder(static_cast<double>(camera->View().roll()), 360.0);  // −180..180
      maxRoll = std::max(maxRoll, std::fabs(roll));
    }
    ours /= kFrames, world /= kFrames, hud /= kFrames;
    if (oursOnly) {
      std::printf("scene %-10s (max roll %.2f deg) ours %6.2f ms; peak RSS so far %.0f MB\n", name.c_str(), maxRoll,
                  ours, PeakRssMb());
      SceneManager::UnloadAll();
      continue;
    }
    double naiveTotal = world + hud;
    std::printf(
        "scene %-10s (max roll %.2f deg) ours %6.2f ms  naive %6.2f ms (world %.2f + HUD %.2f)  ratio %.2f "
        "(target <= 0.5); per frame <= 8 ms: %s; peak RSS so far %.0f MB\n",
        name.c_str(), maxRoll, ours, naiveTotal, world, hud, ours / naiveTotal, ours <= 8 ? "met" : "missed",
        PeakRssMb());
    SceneManager::UnloadAll();
  }
}

// Finished before the world that refers to it is constructed, so at exit it is destroyed after
// that world.
const Layout& LevelLayout() {
  static Layout l(300, 22, 5, 10);
  return l;
}
const Layout& CrowdLayout() {
  // No characters and all bodies tinted. The layout has labels as well, but without a level
  // neither side draws them.
  static Layout l(2000, 22, 0, 1);
  return l;
}

template <class World>
void RunFrames(benchmark::State& state, World& world) {
  // Starts from 0 at each call, so both sides go through the same sequence of tints and positions.
  long frame = 0;
  for (auto _ : state) world.Frame(frame++);
}

void BM_LevelView_Ours(benchmark::State& state) {
  // Static because the library may call this function several times while it settles the iteration
  // count; the world is built once, outside the timed loop.
  static OurWorld w(LevelLayout(), true);
  RunFrames(state, w);
  // The texts are set once in the constructor, so this sum has no reason to grow with the number
  // of frames.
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
  // The last argument 0 keeps a driver already chosen in the environment. Both must be set before
  // SDL starts.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  // Takes the library's own flags out of argv, so the loop below sees the remaining ones.
  benchmark::Initialize(&argc, argv);
  bool scenes = true, oursOnly = false;
  std::string only;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--no-scenes") scenes = false;
    if (a == "--ours-only") oursOnly = true;
    // Takes the following argument as the name and steps over it; without one the flag has no
    // effect.
    if (a == "--scene" && i + 1 < argc) only = argv[++i];
  }
  // Runs before the benchmarks, whose worlds are not built yet and so do not count towards the
  // peak RSS printed here.
  if (scenes) ReportScenes(only, oursOnly);
  bench::SummaryReporter reporter(bench::SummaryReporter::Clock::Wall);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto find = [&](const std::string& prefix) {
    for (auto& [name, s] : reporter.seconds)
      if (name.rfind(prefix, 0) == 0) return s;
    return 0.0;
  };
  auto ratio = [&](const char* title, const std::string& ours, const std::string& raw, double target) {
    double a = find(ours), b = find(raw);
    // With one side filtered out there is nothing to compare, and the line is left out.
    if (a <= 0 || b <= 0) return;
    std::printf("%-48s ours %7.2f ms  raw SDL %7.2f ms  ratio %.2f (target <= %.1f)\n", title, a * 1e3, b * 1e3, a / b,
                target);
  };
  std::printf("\n");
  ratio("level view (2 layers, 300 sprites, 50 labels)", "BM_LevelView_Ours", "BM_LevelView_RawSdl", 0.5);
  ratio("2,000 moving rotated tinted sprites", "BM_Sprites2000_Ours", "BM_Sprites2000_RawSdl", 1.2);
  return 0;
}

/*
 * Makes sprites from image files, from JSON files that name a region of another image, or from
 * pixels in memory. Each way ends in an Image that owns the surface and a Sprite that shares it
 * and holds a rectangle of it, so many regions can use one picture. The loaders report failure by
 * returning nullptr with a message in error, which for a bad JSON field starts with the field's
 * path.
 */
#include "engine/render/Sprite.h"

#include <SDL_image.h>

#include <cstring>

#include "engine/content/Assets.h"
#include "engine/content/Json.h"
#include "engine/render/SdlRenderInternals.h"

namespace engine {

Sprite::Image::~Image() {
  // The slot would otherwise reset itself only after this body, once the surface it was made from
  // is freed.
  texture.Reset();
  if (surface) SDL_FreeSurface(surface);
}

std::shared_ptr<Sprite::Image> Sprite::Image::LoadAsset(const std::string& fullPath, std::string& error) {
  // The conversion frees the loaded surface, so only its result is checked here and then owned by
  // the Image.
  SDL_Surface* surface = ConvertToRenderFormat(IMG_Load(fullPath.c_str()));
  if (!surface) {
    error = std::string("cannot read the image: ") + IMG_GetError();
    return nullptr;
  }
  return std::make_shared<Image>(surface);
}

// Takes the rectangle unchecked: LoadRegion tests it first, the other makers pass the whole image.
Sprite::Sprite(std::shared_ptr<Image> image, int x, int y, int w, int h)
    : image_(std::move(image)), x_(x), y_(y), w_(w), h_(h) {}

Sprite::~Sprite() = default;

namespace {
bool EndsWith(const std::string& s, const char* suffix) {
  size_t n = std::strlen(suffix);
  // The length test comes first, or s.size() - n would wrap round for a short name.
  return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

// Numbers within [lo, hi] (so that pixel coordinates convert to int safely).
bool ReadNumbers(const JsonValue& j, size_t count, float* out, double lo, double hi) {
  if (!j.is_array() || j.size() != count) return false;
  for (size_t i = 0; i < count; ++i) {
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    if (!j[i].is_number() || !(j[i].get<double>() >= lo && j[i].get<double>() <= hi)) return false;
    out[i] = j[i].get<float>();
  }
  return true;
}

// { "image": "@sprites/atlas.png", "rect": [x, y, w, h], "pivot": [px, py], "pixelsPerUnit": 32 }
std::shared_ptr<Sprite> LoadRegion(const std::string& fullPath, std::string& error) {
  auto text = ReadTextFile(fullPath, error);
  if (!text) return nullptr;
  auto json = ParseJson(*text, error);
  if (!json) return nullptr;
  if (!json->is_object() || !json->contains("image") || !(*json)["image"].is_string()) {
    error = "/image: expected an image asset name \"@sprites/…\"";
    return nullptr;
  }
  std::string imageName = (*json)["image"].get<std::string>();
  if (imageName.size() < 2 || imageName[0] != '@') {
    error = "/image: expected an image asset name \"@sprites/…\", found \"" + imageName + "\"";
    return nullptr;
  }
  std::string why;
  auto image = Assets::Load<Sprite::Image>(imageName.substr(1), why);
  if (!image) {
    error = "/image: " + why;
    return nullptr;
  }
  float rect[4] = {0, 0, static_cast<float>(image->surface->w), static_cast<float>(image->surface->h)};
  if (json->contains("rect") && !ReadNumbers((*json)["rect"], 4, rect, 0, 1 << 16)) {
    error = "/rect: expected [x, y, width, height] in pixels";
    return nullptr;
  }
  // Fractions are cut off, so [10.7, 0, 32.9, 32] becomes 10, 0, 32, 32, and a width of 0.5
  // becomes 0 and is refused below.
  int x = static_cast<int>(rect[0]), y = static_cast<int>(rect[1]);
  int w = static_cast<int>(rect[2]), h = static_cast<int>(rect[3]);
  // Touching the edge is allowed: in an image 256 pixels wide, x 224 with w 32 ends at 256 and
  // passes, while w 33 does not. The limit of 65536 on each number keeps the sums within int.
  if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > image->surface->w || y + h > image->surface->h) {
    error = "/rect: [" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(w) + ", " +
            std::to_string(h) + "] is not inside the " + std::to_string(image->surface->w) + "×" +
            std::to_string(image->surface->h) + " image";
    return nullptr;
  }
  auto sprite = std::make_shared<Sprite>(image, x, y, w, h);
  float pivot[2];
  // A missing key leaves the sprite's own pivot; a given one may lie outside the rectangle.
  if (json->contains("pivot")) {
    if (!ReadNumbers((*json)["pivot"], 2, pivot, -100, 100)) {
      error = "/pivot: expected [x, y] as fractions of the rectangle (-100 to 100)";
      return nullptr;
    }
    sprite->SetPivot({pivot[0], pivot[1]});
  }
  if (json->contains("pixelsPerUnit")) {
    const JsonValue& ppu = (*json)["pixelsPerUnit"];
    if (!ppu.is_number() || !(ppu.get<double>() >= 1e-2 && ppu.get<double>() <= 1e5)) {
      error = "/pixelsPerUnit: expected a number from 0.01 to 100000";
      return nullptr;
    }
    sprite->SetPixelsPerUnit(ppu.get<float>());
  }
  return sprite;
}
}  // namespace

std::shared_ptr<Sprite> Sprite::LoadAsset(const std::string& fullPath, std::string& error) {
  if (EndsWith(fullPath, ".json")) return LoadRegion(fullPath, error);
  auto image = Image::LoadAsset(fullPath, error);
  if (!image) return nullptr;
  // Read before the call below moves the pointer away.
  int w = image->surface->w, h = image->surface->h;
  return std::make_shared<Sprite>(std::move(image), 0, 0, w, h);
}

std::shared_ptr<Sprite> Sprite::FromPixels(int width, int height, const std::vector<uint8_t>& rgba) {
  // Sizes are multiplied as size_t to avoid int overflow; a 3×2 image needs exactly 24 bytes, in
  // R, G, B, A order.
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
    return nullptr;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kPixelFormat);
  if (!s) return nullptr;
  SDL_LockSurface(s);
  for (int y = 0; y < height; ++y) {
    // Rows are stepped by pitch, in bytes, because SDL may pad them beyond width × 4.
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < width; ++x) {
      const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
      row[x] = SDL_MapRGBA(s->format, p[0], p[1], p[2], p[3]);
    }
  }
  SDL_UnlockSurface(s);
  SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
  return std::make_shared<Sprite>(std::make_shared<Image>(s), 0, 0, width, height);
}

std::shared_ptr<Sprite> Sprite::Solid(Rgba c, int width, int height) {
  // Sizes of zero or less become 1, here and in the call below alike, or FromPixels would refuse
  // the buffer.
  std::vector<uint8_t> px(static_cast<size_t>(width > 0 ? width : 1) * (height > 0 ? height : 1) * 4);
  for (size_t i = 0; i < px.size(); i += 4) {
    px[i] = ToByte(c.r);
    px[i + 1] = ToByte(c.g);
    px[i + 2] = ToByte(c.b);
    px[i + 3] = ToByte(c.a);
  }
  return FromPixels(width > 0 ? width : 1, height > 0 ? height : 1, px);
}

}  // namespace engine

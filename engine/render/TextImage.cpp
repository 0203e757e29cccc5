/*
 * Renders text to a white surface through SDL_ttf, on demand. Set only stores the text and style
 * and marks the Impl dirty; size() then runs Rasterise, which drops the former raster, takes a
 * font from a cache shared by every TextImage, and renders the wrapped lines. The cache owns the
 * fonts, while each Impl owns its surface and texture.
 */
#include "engine/render/TextImage.h"

#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <set>

#include "engine/content/Assets.h"
#include "engine/core/Scene.h"
#include "engine/render/SdlRenderInternals.h"

namespace engine {

namespace {
constexpr const char* kBundledFont = "fonts/DejaVuSans.ttf";
constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::string FontFile(const std::string& assetPath) {
  if (!assetPath.empty()) return Assets::Resolve(assetPath);
  if (Assets::Exists(kBundledFont)) return Assets::Resolve(kBundledFont);
  return kSystemFont;
}

// Open fonts by file and size, kept for the run (a handful of sizes in
// practice) and closed at exit.
struct FontCache {
  std::map<std::pair<std::string, int>, TTF_Font*> fonts;
  std::set<std::string> reported;
  ~FontCache() {
    // Fonts are closed before TTF_Quit, since they must not outlive the library.
    for (auto& entry : fonts)
      if (entry.second) TTF_CloseFont(entry.second);
    if (TTF_WasInit()) TTF_Quit();
  }
};

TTF_Font* OpenFont(const TextStyle& style) {
  static FontCache cache;
  auto& [fonts, reported] = cache;
  if (!TTF_WasInit() && TTF_Init() != 0) {
    // insert yields true only for a new key, so the error is reported once, though starting
    // SDL_ttf is tried again at each call.
    if (reported.insert("init").second)
      Scene::ReportError(std::string("text: cannot start SDL_ttf: ") + TTF_GetError());
    return nullptr;
  }
  if (std::string outside; !style.font.empty() && !Assets::Inside(style.font, outside)) {
    if (reported.insert(style.font).second) Scene::ReportError("text: " + outside);
    return nullptr;
  }
  int size = style.size > 0 ? style.size : 1;
  auto key = std::make_pair(FontFile(style.font), size);
  auto it = fonts.find(key);
  // A cached null returns here too, so a font that failed to open is not tried again during the
  // run.
  if (it != fonts.end()) return it->second;
  TTF_Font* font = TTF_OpenFont(key.first.c_str(), size);
  if (!font && reported.insert(key.first).second)
    Scene::ReportError("text: cannot open the font " + key.first + ": " + TTF_GetError());
  fonts[key] = font;  // a failure is remembered too, so it is reported once
  return font;
}

int ToTtfAlign(TextAlign a) {
  switch (a) {
    case TextAlign::Center:
      return TTF_WRAPPED_ALIGN_CENTER;
    case TextAlign::Right:
      return TTF_WRAPPED_ALIGN_RIGHT;
    default:
      return TTF_WRAPPED_ALIGN_LEFT;
  }
}
}  // namespace

TextImage::Impl::~Impl() { DropRaster(); }

void TextImage::Impl::DropRaster() {
  texture.Reset();
  if (raster) SDL_FreeSurface(raster);
  raster = nullptr;
  size = {};
}

void TextImage::Impl::Rasterise() {
  // Cleared before the early returns, so empty text or a missing font is not retried at every
  // size() call until Set brings a change.
  dirty = false;
  DropRaster();
  if (text.empty()) return;
  TTF_Font* font = OpenFont(style);
  if (!font) return;
  // Texts with the same file and size share this font, so the alignment is set before each render,
  // not once on opening.
  TTF_SetFontWrappedAlign(font, ToTtfAlign(style.align));
  SDL_Color white{255, 255, 255, 255};
  SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white,
                                                  static_cast<Uint32>(style.wrapWidth > 0 ? style.wrapWidth : 0));
  raster = ConvertToRenderFormat(s);
  ++rasterCount;
  if (raster) size = {static_cast<float>(raster->w), static_cast<float>(raster->h)};
}

TextImage::TextImage() : impl_(std::make_unique<Impl>()) {}
TextImage::~TextImage() = default;
// Moving leaves the source without an Impl, so it may then only be assigned to or destroyed.
TextImage::TextImage(TextImage&&) noexcept = default;
TextImage& TextImage::operator=(TextImage&&) noexcept = default;

void TextImage::Set(const std::string& text, const TextStyle& style) {
  if (text == impl_->text && style == impl_->style) return;
  impl_->text = text;
  impl_->style = style;
  impl_->dirty = true;
}

const std::string& TextImage::text() const { return impl_->text; }
const TextStyle& TextImage::style() const { return impl_->style; }

Vec2 TextImage::size() {
  if (impl_->dirty) impl_->Rasterise();
  return impl_->size;
}

uint64_t TextImage::rasterCount() const { return impl_->rasterCount; }

}  // namespace engine

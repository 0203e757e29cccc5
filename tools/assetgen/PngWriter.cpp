/*
 * Copies the canvas's RGBA bytes into an SDL surface, has SDL_image encode it to the path, and
 * returns failures as text.
 */
#include "PngWriter.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace assetgen {

std::string writePng(const Canvas& canvas, const std::string& path) {
  const std::vector<std::uint8_t> bytes = canvas.rgba8();
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, canvas.width(), canvas.height(), 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return path + ": cannot create surface: " + SDL_GetError();
  const std::size_t rowBytes = static_cast<std::size_t>(canvas.width()) * 4;
  // Rows are copied one at a time because SDL may pad surface rows, so pitch can exceed width
  // times 4.
  for (int y = 0; y < canvas.height(); ++y) {
    std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::size_t>(y) * surface->pitch,
                bytes.data() + static_cast<std::size_t>(y) * rowBytes, rowBytes);
  }
  const int rc = IMG_SavePNG(surface, path.c_str());
  SDL_FreeSurface(surface);
  if (rc != 0) return path + ": cannot write PNG: " + IMG_GetError();
  return {};
}

}  // namespace assetgen

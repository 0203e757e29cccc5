// Lays PNG files out on one grid image (scaled up, on a grey checker) so many
// sprites can be reviewed at once. Usage: storeys_contactsheet out.png scale in.png...
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s out.png scale in.png...\n", argv[0]);
    return 2;
  }
  // atoi gives 0 for text that is no number, and the lower bound of 1 turns that into unscaled
  // output.
  const int scale = std::max(1, std::atoi(argv[2]));
  std::vector<SDL_Surface*> images;
  int cell = 0;
  for (int i = 3; i < argc; ++i) {
    SDL_Surface* s = IMG_Load(argv[i]);
    if (!s) {
      std::fprintf(stderr, "%s: %s\n", argv[i], IMG_GetError());
      // A file that does not load is reported and left out; the run goes on as long as one image
      // loads.
      continue;
    }
    // RGBA32 puts the bytes in R, G, B, A order on either endianness, which the blending below
    // relies on when it reads s[3] as alpha.
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    images.push_back(c);
    cell = std::max({cell, c->w * scale, c->h * scale});
  }
  if (images.empty()) return 1;
  // Two pixels of margin on each side, matched by the + 2 in ox and oy.
  cell += 4;
  // Aims at a width of 1600 px: a cell of 132 gives 12 columns, and 30 images then take (30 + 11)
  // / 12 = 3 rows. A cell wider than 1600 still gets one column.
  const int cols = std::max(1, std::min(static_cast<int>(images.size()), 1600 / cell));
  const int rows = (static_cast<int>(images.size()) + cols - 1) / cols;
  SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, cols * cell, rows * cell, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < sheet->h; ++y)
    for (int x = 0; x < sheet->w; ++x) {
      const Uint8 v = ((x / 8 + y / 8) % 2) ? 90 : 110;
      Uint8* p = static_cast<Uint8*>(sheet->pixels) + y * sheet->pitch + x * 4;
      p[0] = p[1] = p[2] = v;
      p[3] = 255;
    }
  for (std::size_t i = 0; i < images.size(); ++i) {
    SDL_Surface* img = images[i];
    const int ox = static_cast<int>(i % cols) * cell + 2, oy = static_cast<int>(i / cols) * cell + 2;
    for (int y = 0; y < img->h * scale; ++y)
      for (int x = 0; x < img->w * scale; ++x) {
        // Integer division repeats each source pixel scale times both ways, which keeps pixel
        // edges sharp.
        const Uint8* s = static_cast<Uint8*>(img->pixels) + (y / scale) * img->pitch + (x / scale) * 4;
        Uint8* d = static_cast<Uint8*>(sheet->pixels) + (oy + y) * sheet->pitch + (ox + x) * 4;
        const int a = s[3];
        for (int k = 0; k < 3; ++k) d[k] = static_cast<Uint8>((s[k] * a + d[k] * (255 - a)) / 255);
      }
    SDL_FreeSurface(img);
  }
  const int rc = IMG_SavePNG(sheet, argv[1]);
  SDL_FreeSurface(sheet);
  return rc == 0 ? 0 : 1;
}

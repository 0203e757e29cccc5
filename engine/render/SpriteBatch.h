// Private to engine/render. SpriteBatch: textured quads that share one
// texture, gathered as they are drawn and handed to SDL as one geometry
// draw (GPU renderers; software ones copy each quad themselves). Tints are
// vertex colours, so quads of different tints still share the draw.
#pragma once

#include <SDL.h>

#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class SpriteBatch {
 public:
  // Quads of this texture, drawn with this blending, wait in the batch.
  bool Holds(const SDL_Texture* texture, SDL_BlendMode blend) const {
    return texture_ == texture && blend_ == blend && !vertices_.empty();
  }
  bool Uses(const SDL_Texture* texture) const { return texture_ == texture && !vertices_.empty(); }
  bool empty() const { return vertices_.empty(); }
  // Adds the texture's rectangle `src` (pixels) laid over quad; the caller flushes first when
  // the batch holds another texture.
  void Add(SDL_Texture* texture, const SDL_Rect& src, const Quad& quad, SDL_BlendMode blend);
  // The same with the quad's screen corners given (top-left, top-right, bottom-right, bottom-left of src).
  void Add(SDL_Texture* texture, const SDL_Rect& src, const SDL_FPoint (&corners)[4], Rgba tint, SDL_BlendMode blend,
           bool flipX = false, bool flipY = false);
  // Draws what was gathered and empties the batch; true when a draw was issued.
  bool Flush(SDL_Renderer* renderer);

 private:
  SDL_Texture* texture_ = nullptr;
  SDL_BlendMode blend_ = SDL_BLENDMODE_BLEND;
  int textureWidth_ = 1, textureHeight_ = 1;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace engine

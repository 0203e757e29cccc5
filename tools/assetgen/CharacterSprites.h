#pragma once

#include <string>

#include "AssetSink.h"
#include "Rgba.h"

namespace assetgen {

// Colours that tell one character kind from another.
struct CharacterLook {
  std::string group;  // sprite folder: "player" or "enemy"
  Rgba jacket, jacketShade, hair, pants;
};

// Upper bodies, legs and corpses of one character kind, seen from above and
// facing +x, on 64x64 frames centred on the body (the rotation pivot).
void generateCharacterSprites(AssetSink& sink, const CharacterLook& look);

}  // namespace assetgen

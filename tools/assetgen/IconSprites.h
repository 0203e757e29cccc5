#pragma once

#include "AssetSink.h"

namespace assetgen {

// Shop pictures (64x64) for the perks, the special bullets and the armory's
// bare hands, and the two
// dialogue portraits (96x96).
void generateIconSprites(AssetSink& sink);

}  // namespace assetgen

#pragma once

#include "AssetSink.h"

namespace assetgen {

// Bullets of the four kinds, shell casing, muzzle flash, particles and blood
// pools.
void generateEffectSprites(AssetSink& sink);

}  // namespace assetgen

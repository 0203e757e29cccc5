#pragma once

#include "AssetSink.h"

namespace assetgen {

// Pistol, rifle, shotgun, bat and knife: a side view for the shop (64x32)
// and a top view for holding and lying on the floor (32x16), muzzle or tip
// towards +x.
void generateWeaponSprites(AssetSink& sink);

}  // namespace assetgen

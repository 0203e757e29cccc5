#pragma once

#include "AssetSink.h"

namespace assetgen {

// The game's desktop icon at the usual sizes (16 to 256 pixels square): three
// storeys of a building seen from above, stepped, with the player on the top
// one. Drawn once on a 256-unit grid and scaled to each size.
void generateAppIcon(AssetSink& sink);

}  // namespace assetgen

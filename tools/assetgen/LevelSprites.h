#pragma once

#include "AssetSink.h"

namespace assetgen {

// 32x32 wall and floor tiles (seamless when repeated), glass whole and
// broken, the bomb and the objective arrow.
void generateLevelSprites(AssetSink& sink);

}  // namespace assetgen

#pragma once

#include "AssetSink.h"

namespace assetgen {

// The animation-set files (assets/animations/*.json) that name, for each
// state the game plays, its frames, speed and whether it loops.
void generateAnimationSets(AssetSink& sink);

}  // namespace assetgen

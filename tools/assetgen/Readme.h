#pragma once

#include "AssetSink.h"

namespace assetgen {

// Writes sprites/README.md and audio/README.md: every generated file with its
// size and what it shows or sounds like.
void generateReadmes(AssetSink& sink);

}  // namespace assetgen

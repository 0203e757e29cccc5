#pragma once

#include "AssetSink.h"

namespace assetgen {

// Writes every generated asset (sprites, sounds, music, animation sets and
// the listings) through the sink.
void generateAll(AssetSink& sink);

}  // namespace assetgen

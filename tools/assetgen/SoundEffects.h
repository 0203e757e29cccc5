#pragma once

#include "AssetSink.h"

namespace assetgen {

// Shots, shells, swings, punches, kills, glass, explosion, bomb tick, UI and
// dialogue sounds, all synthesised.
void generateSoundEffects(AssetSink& sink);

}  // namespace assetgen

#pragma once

#include "AssetSink.h"

namespace assetgen {

// The two seamless music loops: a calm menu theme and a tense level theme.
void generateMusic(AssetSink& sink);

}  // namespace assetgen

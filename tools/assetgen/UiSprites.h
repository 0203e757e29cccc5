#pragma once

#include "AssetSink.h"

namespace assetgen {

// Joystick ring and handle, buttons, the 9-slice panel, slider, toggle, the
// lock and coin icons and the white pixel block used for fades and tints.
void generateUiSprites(AssetSink& sink);

}  // namespace assetgen

#pragma once

#include <string>

#include "Canvas.h"

namespace assetgen {

// Writes a canvas as an 8-bit RGBA PNG. The encoder adds no time stamp or
// other run-dependent chunk, so equal canvases give equal files.
// Returns an empty string on success, else a message naming the file.
std::string writePng(const Canvas& canvas, const std::string& path);

}  // namespace assetgen

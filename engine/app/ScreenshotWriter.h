// ScreenshotWriter: the one way the game writes a frame to a PNG file —
// `--screenshot` of a run and a scenario's "screenshot" steps. It draws
// the playing scene through the loop's presenter, or through an offscreen
// one it opens on first use.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/Presenter.h"

namespace engine {

class ScreenshotWriter {
 public:
  explicit ScreenshotWriter(Presenter* presenter = nullptr) : presenter_(presenter) {}
  // False with `error` set when the file's folder is missing or the PNG cannot be made.
  bool Write(const std::filesystem::path& file, std::string& error);

 private:
  Presenter* presenter_;
  std::unique_ptr<Presenter> offscreen_;
};

}  // namespace engine

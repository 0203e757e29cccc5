/*
 * Turns paths relative to the root into files, creating folders on the way. Failures are collected
 * as messages and do not stop the run, so the caller must look at the errors at the end.
 */
#include "AssetSink.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "PngWriter.h"
#include "WavWriter.h"

namespace assetgen {

std::string AssetSink::prepare(const std::string& relative) {
  const std::filesystem::path full = std::filesystem::path(root_) / relative;
  std::error_code ec;
  // The error_code form reports failure without throwing, and a folder that already exists is no
  // error.
  std::filesystem::create_directories(full.parent_path(), ec);
  if (ec) errors_.push_back(full.parent_path().string() + ": cannot create folder: " + ec.message());
  return full.string();
}

void AssetSink::png(const std::string& relative, const Canvas& canvas, const std::string& description) {
  const std::string err = writePng(canvas, prepare(relative));
  if (!err.empty()) errors_.push_back(err);
  // Text files add no such entry, so the listing covers images and sounds only.
  entries_.push_back({relative, std::to_string(canvas.width()) + "x" + std::to_string(canvas.height()), description});
}

void AssetSink::wav(const std::string& relative, const std::vector<float>& samples, const std::string& description) {
  const std::string err = writeWav(samples, prepare(relative));
  if (!err.empty()) errors_.push_back(err);
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.2f s", static_cast<double>(samples.size()) / kSampleRate);
  entries_.push_back({relative, seconds, description});
}

void AssetSink::text(const std::string& relative, const std::string& content) {
  const std::string full = prepare(relative);
  std::ofstream file(full, std::ios::binary | std::ios::trunc);
  file << content;
  // A file that could not be opened also fails this test, so one check covers both cases.
  if (!file) errors_.push_back(full + ": write failed");
}

}  // namespace assetgen

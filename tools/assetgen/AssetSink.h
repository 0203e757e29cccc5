#pragma once

#include <string>
#include <vector>

#include "Canvas.h"

namespace assetgen {

// Where generated files go: creates folders, writes each file, remembers
// what was written (for the listing) and the first failure.
class AssetSink {
 public:
  explicit AssetSink(std::string assetsRoot) : root_(std::move(assetsRoot)) {}

  // `relative` is under the assets root, e.g. "sprites/player/idle_0.png".
  void png(const std::string& relative, const Canvas& canvas, const std::string& description);
  void wav(const std::string& relative, const std::vector<float>& samples, const std::string& description);
  void text(const std::string& relative, const std::string& content);

  struct Entry {
    std::string path;
    std::string detail;  // size in pixels or seconds
    std::string description;
  };
  const std::vector<Entry>& entries() const { return entries_; }
  const std::vector<std::string>& errors() const { return errors_; }

 private:
  std::string prepare(const std::string& relative);

  std::string root_;
  std::vector<Entry> entries_;
  std::vector<std::string> errors_;
};

}  // namespace assetgen

// A file's bytes read whole and written over, for tests that damage store files.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace engine::testing {

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace engine::testing

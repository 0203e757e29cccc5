// A scene or template file checked as `storeys --check` checks it: parsed
// and built without running anything; every problem comes back as a message.
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/content/SceneFile.h"
#include "fuzz/FuzzTarget.h"
#include "fuzz/FuzzWorld.h"
#include "tests/engine/storage/TempFolder.h"

namespace {
const std::filesystem::path& InputFile() {
  static engine::testing::TempFolder folder;
  static const std::filesystem::path file = folder / "Fuzz.json";
  return file;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::FuzzWorld::SetUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  {
    std::ofstream out(InputFile(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  fuzz::FuzzWorld::Show(engine::CheckContentFile(InputFile().string()));
  return 0;
}

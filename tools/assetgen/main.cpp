// Generates the game's sprites, sounds, music and animation sets into an
// assets folder. The output depends only on this program: no clock, no
// randomness beyond fixed seeds. Usage: storeys_assetgen <assets folder>
#include <cstdio>

#include "AssetSink.h"
#include "Generate.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <assets folder>\n", argv[0]);
    return 2;
  }
  assetgen::AssetSink sink(argv[1]);
  assetgen::generateAll(sink);
  for (const std::string& e : sink.errors()) std::fprintf(stderr, "assetgen: %s\n", e.c_str());
  if (!sink.errors().empty()) return 1;
  std::printf("assetgen: wrote %zu files to %s\n", sink.entries().size(), argv[1]);
  return 0;
}

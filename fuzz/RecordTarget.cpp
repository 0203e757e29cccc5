// The stored upgrade record read from text, as the main menu reads its
// setting: any text is read or refused with a reason. A refused text leaves
// the record as it was; a record that was read writes text that reads back
// to the same record.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/storage/Json.h"
#include "fuzz/FuzzTarget.h"
#include "fuzz/FuzzWorld.h"
#include "game/UI/MainMenu/UpgradeSaves.h"

namespace {
void Require(bool holds, const char* what, const std::string& detail) {
  if (holds) return;
  std::fprintf(stderr, "record target: %s\n%s\n", what, detail.c_str());
  std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::FuzzWorld::SetUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  game::UpgradeSaves record;
  record.startWeapon = 3;
  record.bulletsCount = {1, 2};
  const std::string before = engine::Json::Write(record);
  std::string error;
  if (!engine::Json::Read(text, record, &error)) {
    Require(!error.empty(), "a refused record gives no reason", text);
    fuzz::FuzzWorld::Show({error});
    Require(engine::Json::Write(record) == before, "a refused record changed the record", text);
    return 0;
  }
  const std::string written = engine::Json::Write(record);
  game::UpgradeSaves again;
  Require(engine::Json::Read(written, again, &error), "a record read from text cannot read its own text back",
          written + "\n" + error);
  Require(engine::Json::Write(again) == written, "a record does not read back as it was written", written);
  return 0;
}

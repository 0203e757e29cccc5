// A SQLite VFS over the default one whose file writes start failing with
// SQLITE_FULL once a set number of writes went through, as on a disk that
// fills up; it can also refuse the write-ahead index, as a disk with less
// room than its 32 KB does. Register it, open a SettingsStore with
// FullDiskVfs::kName, then set the budget.
#pragma once

namespace engine::testing {

class FullDiskVfs {
 public:
  static constexpr const char* kName = "storeys-full-disk";

  // Registers the VFS once (not as the default); writes are unlimited.
  static void Register();
  // From now on, `writes` more file writes succeed and the later ones fail;
  // a negative count lifts the limit.
  static void AllowWrites(int writes);
  // Whether mapping the write-ahead index fails (as with no room for it).
  static void RefuseIndex(bool refuse);
  // Writes that were refused since the last AllowWrites.
  static int RefusedWrites();
};

}  // namespace engine::testing

/*
 * Wraps SQLite's default VFS so that tests can make writes fail on demand. Register copies the
 * default VFS and replaces its Open, which lets the base open its own file behind ours and then
 * puts kMethods in front. Calls on the file are passed on to the base, but Write must first get
 * past Spend and ShmMap past refuseIndex. The settings are unsynchronised globals shared by all
 * files opened through this VFS.
 */
#include "tests/engine/storage/FullDiskVfs.h"

#include <sqlite3.h>

#include <cstring>

namespace engine::testing {

namespace {

// Null until Register has run, which also uses it to tell that the work is done.
sqlite3_vfs* base = nullptr;
sqlite3_vfs shim;
int budget = -1;  // writes left; negative: no limit
int refused = 0;
bool refuseIndex = false;

// Our file: the base VFS's file follows it in the same allocation.
struct ShimFile {
  // Must stay the first member: SQLite hands back a sqlite3_file pointer and Shim casts it to the
  // whole struct.
  sqlite3_file file;
  sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

ShimFile* Shim(sqlite3_file* f) { return reinterpret_cast<ShimFile*>(f); }

// With a budget of 2, two calls pass and the third is counted as refused. The budget then stays at
// 0; counting on below it would turn the limit off, as negative means unlimited.
bool Spend() {
  if (budget < 0) return true;
  if (budget == 0) {
    ++refused;
    return false;
  }
  --budget;
  return true;
}

int Close(sqlite3_file* f) { return Shim(f)->Real()->pMethods->xClose(Shim(f)->Real()); }
int Read(sqlite3_file* f, void* out, int n, sqlite3_int64 at) {
  return Shim(f)->Real()->pMethods->xRead(Shim(f)->Real(), out, n, at);
}
int Write(sqlite3_file* f, const void* in, int n, sqlite3_int64 at) {
  // Refused before the base sees the call, so the file keeps its old bytes. Truncate and Sync cost
  // nothing from the budget.
  if (!Spend()) return SQLITE_FULL;
  return Shim(f)->Real()->pMethods->xWrite(Shim(f)->Real(), in, n, at);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
  return Shim(f)->Real()->pMethods->xTruncate(Shim(f)->Real(), size);
}
int Sync(sqlite3_file* f, int flags) { return Shim(f)->Real()->pMethods->xSync(Shim(f)->Real(), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
  return Shim(f)->Real()->pMethods->xFileSize(Shim(f)->Real(), size);
}
int Lock(sqlite3_file* f, int level) { return Shim(f)->Real()->pMethods->xLock(Shim(f)->Real(), level); }
int Unlock(sqlite3_file* f, int level) { return Shim(f)->Real()->pMethods->xUnlock(Shim(f)->Real(), level); }
int CheckReservedLock(sqlite3_file* f, int* out) {
  return Shim(f)->Real()->pMethods->xCheckReservedLock(Shim(f)->Real(), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
  return Shim(f)->Real()->pMethods->xFileControl(Shim(f)->Real(), op, arg);
}
int SectorSize(sqlite3_file* f) { return Shim(f)->Real()->pMethods->xSectorSize(Shim(f)->Real()); }
int DeviceCharacteristics(sqlite3_file* f) {
  return Shim(f)->Real()->pMethods->xDeviceCharacteristics(Shim(f)->Real());
}
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  // The index is written through mapped memory and not through Write, so the budget cannot make it
  // fail; it needs this switch of its own.
  if (refuseIndex) return SQLITE_IOERR_SHMSIZE;
  return Shim(f)->Real()->pMethods->xShmMap(Shim(f)->Real(), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return Shim(f)->Real()->pMethods->xShmLock(Shim(f)->Real(), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) { Shim(f)->Real()->pMethods->xShmBarrier(Shim(f)->Real()); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
  return Shim(f)->Real()->pMethods->xShmUnmap(Shim(f)->Real(), deleteFlag);
}

// Version 2 methods: no memory-mapped I/O, so every write goes through xWrite.
const sqlite3_io_methods kMethods = {2,
                                     Close,
                                     Read,
                                     Write,
                                     Truncate,
                                     Sync,
                                     FileSize,
                                     Lock,
                                     Unlock,
                                     CheckReservedLock,
                                     FileControl,
                                     SectorSize,
                                     DeviceCharacteristics,
                                     ShmMap,
                                     ShmLock,
                                     ShmBarrier,
                                     ShmUnmap,
                                     nullptr,
                                     nullptr};

int Open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
  ShimFile* file = Shim(f);
  // SQLite calls xClose after a failed open too if pMethods is set. Ours is therefore set only
  // when the base set its own, so Close always has a real file to pass the call to.
  file->file.pMethods = nullptr;
  int rc = base->xOpen(base, name, file->Real(), flags, outFlags);
  if (file->Real()->pMethods) file->file.pMethods = &kMethods;
  return rc;
}

}  // namespace

void FullDiskVfs::Register() {
  if (base) return;
  base = sqlite3_vfs_find(nullptr);
  // The copy brings along the base's other functions, such as those for deleting files and
  // completing paths.
  std::memcpy(&shim, base, sizeof shim);
  shim.zName = kName;
  // SQLite allocates this many bytes for each file, so it must cover our header and the base's
  // file behind it.
  shim.szOsFile = static_cast<int>(sizeof(ShimFile)) + base->szOsFile;
  shim.xOpen = Open;
  shim.pAppData = nullptr;
  sqlite3_vfs_register(&shim, 0);
}

void FullDiskVfs::AllowWrites(int writes) {
  budget = writes;
  refused = 0;
}

void FullDiskVfs::RefuseIndex(bool refuse) { refuseIndex = refuse; }

int FullDiskVfs::RefusedWrites() { return refused; }

}  // namespace engine::testing

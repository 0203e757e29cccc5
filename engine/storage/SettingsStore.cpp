#include "engine/storage/SettingsStore.h"

#include <sqlite3.h>

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <system_error>

namespace engine {

namespace {

// Values keep the type they were written with, so a reader asking for another
// type gets its default instead of a converted value.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS settings("
    "key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value)";
constexpr const char* kGet = "SELECT kind, value FROM settings WHERE key = ?1";
constexpr const char* kSet =
    "INSERT INTO settings(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kDelete = "DELETE FROM settings WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM settings";

constexpr int kBusyTimeoutMs = 2000;
// SQLite's smallest page: a database file it wrote is at least this long.
constexpr std::uintmax_t kSmallestStore = 512;

enum class OpenResult { kOk, kDamaged, kFailed };

// Result codes that mean the file's contents are unusable, as opposed to the
// file being unreachable (permissions, full disk, locked) where moving it
// aside would throw away good settings.
bool IsDamage(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// A file: URI that opens the file read-only without locks or a -shm index.
std::string ImmutableUri(const std::filesystem::path& file) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (unsigned char c : file.string()) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  return uri + "?immutable=1";
}

void Report(const std::string& message) { std::fprintf(stderr, "%s\n", message.c_str()); }

// The first line of a possibly long report, cut to a readable length.
std::string FirstLine(const std::string& text) {
  constexpr std::size_t kMax = 120;
  std::string line = text.substr(0, text.find('\n'));
  if (line.size() > kMax) line = line.substr(0, kMax) + "...";
  return line;
}

// A key in quotes, for messages.
std::string Quoted(std::string_view key) {
  std::string text;
  text.reserve(key.size() + 2);
  text += '"';
  text.append(key);
  text += '"';
  return text;
}

}  // namespace

struct SettingsStore::Impl {
  std::filesystem::path file;
  sqlite3* db = nullptr;
  sqlite3_stmt* get = nullptr;
  sqlite3_stmt* set = nullptr;
  sqlite3_stmt* remove = nullptr;
  sqlite3_stmt* removeAll = nullptr;
  std::string lastError;
  std::vector<std::string> messages;
  std::string vfs;  // empty: SQLite's default
  bool readOnly = false;
  bool reportedWriteFailure = false;
  int failCode = SQLITE_OK;  // result code of the last failed open step
  // The transaction under way: its depth, and the first failure inside it.
  int batchDepth = 0;
  std::string batchError;

  ~Impl() { Close(); }

  void Close() {
    for (sqlite3_stmt** s : {&get, &set, &remove, &removeAll}) {
      sqlite3_finalize(*s);
      *s = nullptr;
    }
    if (db) sqlite3_close_v2(db);
    db = nullptr;
  }

  void Notice(std::string message) {
    Report(message);
    messages.push_back(std::move(message));
  }

  const char* Vfs() const { return vfs.empty() ? nullptr : vfs.c_str(); }

  std::string DbError() const { return db ? sqlite3_errmsg(db) : "out of memory"; }

  // Runs a statement and returns its first column as text (pragmas answer
  // so), and how many rows it gave.
  int Exec(const char* sql, std::string* firstValue = nullptr, int* rows = nullptr) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    bool first = true;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      if (first && firstValue) {
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        *firstValue = text ? reinterpret_cast<const char*>(text) : "";
      }
      first = false;
      if (rows) ++*rows;
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
  }

  OpenResult Failed(int code, std::string* why) {
    failCode = code;
    *why = DbError();
    Close();
    return IsDamage(code) ? OpenResult::kDamaged : OpenResult::kFailed;
  }

  // asImmutable opens the file read-only as immutable: the only way SQLite
  // reads a WAL database in a folder where it cannot create the -shm index.
  OpenResult TryOpen(bool asImmutable, std::string* why) {
    // SQLite takes a file shorter than one page for an empty database and
    // would quietly start afresh on it; a store we wrote is never that short.
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) {
      auto size = std::filesystem::file_size(file, ec);
      if (!ec && size < kSmallestStore) {
        *why = "only " + std::to_string(size) + (size == 1 ? " byte" : " bytes") + " long";
        return OpenResult::kDamaged;
      }
    }
    int rc = asImmutable
                 ? sqlite3_open_v2(ImmutableUri(file).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, Vfs())
                 : sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, Vfs());
    if (rc == SQLITE_OK) {
      sqlite3_extended_result_codes(db, 1);
      sqlite3_busy_timeout(db, kBusyTimeoutMs);
    }
    auto fail = [&](int code) { return Failed(code, why); };
    if (rc != SQLITE_OK) return fail(rc);

    // Checks first, before anything is written, so that a file moved aside
    // keeps exactly the bytes it had. The store is small, so the full check
    // (which also compares every index with its table, unlike quick_check)
    // is cheap and finds damage now rather than in the middle of the game.
    std::string check;
    int problems = 0;
    if ((rc = Exec("PRAGMA integrity_check", &check, &problems)) != SQLITE_OK) return fail(rc);
    if (check != "ok") {
      *why = "integrity check: " + FirstLine(check);
      if (problems > 1) *why += " and " + std::to_string(problems - 1) + " more problems";
      Close();
      return OpenResult::kDamaged;
    }
    // A readable database whose "settings" table has another layout is some
    // other file, not our store.
    std::string columns;
    if ((rc = Exec("SELECT group_concat(name, ',') FROM "
                   "(SELECT name FROM pragma_table_info('settings') ORDER BY cid)",
                   &columns)) != SQLITE_OK)
      return fail(rc);
    if (!columns.empty() && columns != "key,kind,value") {
      *why = "not a settings store (its settings table has columns " + columns + ")";
      Close();
      return OpenResult::kDamaged;
    }

    if (!asImmutable) {
      if (OpenResult r = MakeWritable(why); r != OpenResult::kOk) return r;
    }
    for (auto [sql, stmt] : {std::pair{kGet, &get}, std::pair{kSet, &set}, std::pair{kDelete, &remove},
                             std::pair{kDeleteAll, &removeAll}}) {
      rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
      if (rc != SQLITE_OK) return fail(rc);
    }
    return OpenResult::kOk;
  }

  OpenResult MakeWritable(std::string* why) {
    int rc;
    auto fail = [&](int code) { return Failed(code, why); };
    // WAL with a full sync on each commit: a committed value survives power
    // loss and a killed process, and a failed commit leaves the old one.
    std::string mode;
    if ((rc = Exec("PRAGMA journal_mode=WAL", &mode)) != SQLITE_OK) return fail(rc);
    if (mode != "wal") {
      *why = "cannot switch to WAL journaling (journal mode stays '" + mode + "')";
      failCode = SQLITE_READONLY;
      Close();
      return OpenResult::kFailed;
    }
    if ((rc = Exec("PRAGMA synchronous=FULL")) != SQLITE_OK) return fail(rc);

    if ((rc = Exec(kSchema)) != SQLITE_OK) return fail(rc);
    // SQLite quietly opens a file it may not write read-only.
    if (sqlite3_db_readonly(db, "main") == 1) {
      readOnly = true;
      reportedWriteFailure = true;
      Notice("settings: cannot write " + file.string() + " (the file is read-only); saving is off");
    }
    return OpenResult::kOk;
  }

  // Renames the file (and its write-ahead log, which belongs to it) to the
  // first free settings.sqlite.damaged-<n>; the shared-memory index is
  // rebuilt by SQLite and simply removed.
  bool MoveAside(std::filesystem::path* movedTo, std::string* why) {
    std::error_code ec;
    for (int n = 1; n < 10000; ++n) {
      std::filesystem::path target = file;
      target += ".damaged-" + std::to_string(n);
      if (std::filesystem::exists(target, ec)) continue;
      std::filesystem::rename(file, target, ec);
      if (ec) {
        *why = ec.message();
        return false;
      }
      std::filesystem::path wal = file, shm = file;
      wal += "-wal";
      shm += "-shm";
      if (std::filesystem::exists(wal, ec)) {
        std::filesystem::path walTarget = target;
        walTarget += "-wal";
        std::filesystem::rename(wal, walTarget, ec);
        if (ec) std::filesystem::remove(wal, ec);
      }
      std::filesystem::remove(shm, ec);
      *movedTo = target;
      return true;
    }
    *why = "too many damaged copies already";
    return false;
  }

  void Open() {
    std::string why;
    OpenResult result = TryOpen(false, &why);
    if (result == OpenResult::kDamaged) {
      std::filesystem::path movedTo;
      std::string moveError;
      if (!MoveAside(&movedTo, &moveError)) {
        Notice("settings: " + file.string() + " is damaged (" + why + ") and could not be moved aside (" + moveError +
               "); settings will not be saved");
        return;
      }
      Notice("settings: " + file.string() + " was damaged (" + why + "); moved it to " + movedTo.string() +
             ", starting with fresh settings");
      result = TryOpen(false, &why);
    }
    // A file we cannot write (read-only folder or file, a full disk that
    // leaves no room for the write-ahead index) still holds the player's
    // settings: read them, and let the setters report the failure.
    std::error_code ec;
    if (result == OpenResult::kFailed && std::filesystem::is_regular_file(file, ec)) {
      std::string readOnlyWhy;
      if (TryOpen(true, &readOnlyWhy) == OpenResult::kOk) {
        readOnly = true;
        reportedWriteFailure = true;  // this notice says it already
        Notice("settings: cannot write " + file.string() + " (" + why +
               "); playing on with the saved settings, saving is off");
        return;
      }
    }
    if (result != OpenResult::kOk)
      Notice("settings: cannot open " + file.string() + " (" + why + "); settings will not be saved");
  }

  // Looks a key up; on a row, leaves `get` stepped so the caller can read it.
  // The caller must reset `get` afterwards (Lookup's guard does).
  struct Lookup {
    Impl& impl;
    bool found = false;
    explicit Lookup(Impl& i, std::string_view key) : impl(i) {
      impl.lastError.clear();
      if (!impl.db) return;
      sqlite3_bind_text(impl.get, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
      int rc = sqlite3_step(impl.get);
      if (rc == SQLITE_ROW) found = true;
      else if (rc != SQLITE_DONE)
        impl.lastError = "settings: cannot read " + Quoted(key) + " from " + impl.file.string() + ": " + impl.DbError();
    }
    ~Lookup() {
      if (!impl.db) return;
      sqlite3_reset(impl.get);
      sqlite3_clear_bindings(impl.get);
    }
    bool Is(const char* kind, int columnType) const {
      if (!found) return false;
      const unsigned char* k = sqlite3_column_text(impl.get, 0);
      return k && std::string_view(reinterpret_cast<const char*>(k)) == kind &&
             sqlite3_column_type(impl.get, 1) == columnType;
    }
  };

  // Steps a prepared write to completion as its own transaction.
  bool Write(sqlite3_stmt* stmt, std::string_view what) {
    lastError.clear();
    if (!db) {
      lastError = "settings: cannot write " + std::string(what) + ": no settings store is open";
      return false;
    }
    if (readOnly) {
      lastError = "settings: cannot write " + std::string(what) + ": " + file.string() + " is open read-only";
      return false;
    }
    if (batchDepth > 0 && !batchError.empty()) {
      lastError = batchError;
      sqlite3_reset(stmt);
      sqlite3_clear_bindings(stmt);
      return false;
    }
    int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (rc == SQLITE_DONE) return true;
    lastError = "settings: cannot write " + std::string(what) + " to " + file.string() + ": " + sqlite3_errstr(rc);
    // A statement that fails in autocommit mode is rolled back by SQLite; make
    // sure no transaction is left open in any case.
    // Inside a transaction that rolls back all of it: SQLite may already have
    // done so, and later writes must not commit on their own.
    if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    if (batchDepth > 0) batchError = lastError;
    if (!reportedWriteFailure) {
      reportedWriteFailure = true;
      Report(lastError);
    }
    return false;
  }

  bool Fail(std::string message) {
    lastError = std::move(message);
    return false;
  }

  template <typename Bind>
  bool Set(std::string_view key, const char* kind, Bind bindValue) {
    if (!db) return Write(nullptr, Quoted(key));
    sqlite3_bind_text(set, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(set, 2, kind, -1, SQLITE_STATIC);
    bindValue(set);
    return Write(set, Quoted(key));
  }
};

SettingsStore::SettingsStore() : impl_(std::make_unique<Impl>()) {}

SettingsStore::SettingsStore(const std::filesystem::path& folder) : impl_(std::make_unique<Impl>()) {
  impl_->file = folder / kFileName;
  impl_->Open();
}

SettingsStore::SettingsStore(const std::filesystem::path& folder, const std::string& vfsName)
    : impl_(std::make_unique<Impl>()) {
  impl_->file = folder / kFileName;
  impl_->vfs = vfsName;
  impl_->Open();
}

SettingsStore::~SettingsStore() = default;

bool SettingsStore::IsOpen() const { return impl_->db != nullptr; }
bool SettingsStore::IsReadOnly() const { return impl_->db && impl_->readOnly; }
const std::filesystem::path& SettingsStore::File() const { return impl_->file; }
const std::string& SettingsStore::LastError() const { return impl_->lastError; }
const std::vector<std::string>& SettingsStore::Messages() const { return impl_->messages; }

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
  Impl::Lookup row(*impl_, key);
  if (!row.Is("int", SQLITE_INTEGER)) return defaultValue;
  sqlite3_int64 v = sqlite3_column_int64(impl_->get, 1);
  return v < INT_MIN || v > INT_MAX ? defaultValue : static_cast<int>(v);
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
  Impl::Lookup row(*impl_, key);
  if (!row.Is("float", SQLITE_FLOAT)) return defaultValue;
  return static_cast<float>(sqlite3_column_double(impl_->get, 1));
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  Impl::Lookup row(*impl_, key);
  if (!row.Is("string", SQLITE_TEXT)) return std::string(defaultValue);
  const unsigned char* text = sqlite3_column_text(impl_->get, 1);
  int size = sqlite3_column_bytes(impl_->get, 1);
  return text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size))
              : std::string(defaultValue);
}

bool SettingsStore::HasKey(std::string_view key) const {
  Impl::Lookup row(*impl_, key);
  return row.found;
}

bool SettingsStore::SetInt(std::string_view key, int value) {
  return impl_->Set(key, "int", [value](sqlite3_stmt* s) { sqlite3_bind_int64(s, 3, value); });
}

bool SettingsStore::SetFloat(std::string_view key, float value) {
  if (std::isnan(value)) return impl_->Fail("settings: cannot write " + Quoted(key) + ": the value is NaN");
  return impl_->Set(key, "float", [value](sqlite3_stmt* s) { sqlite3_bind_double(s, 3, value); });
}

bool SettingsStore::SetString(std::string_view key, std::string_view value) {
  return impl_->Set(key, "string", [value](sqlite3_stmt* s) {
    sqlite3_bind_text(s, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
  });
}

bool SettingsStore::DeleteKey(std::string_view key) {
  if (impl_->db) sqlite3_bind_text(impl_->remove, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  return impl_->Write(impl_->remove, "(delete " + Quoted(key) + ")");
}

bool SettingsStore::DeleteAll() { return impl_->Write(impl_->removeAll, "(delete all)"); }

bool SettingsStore::Transaction(const std::function<void()>& writes) {
  Impl& s = *impl_;
  if (s.batchDepth > 0) {
    ++s.batchDepth;
    writes();
    --s.batchDepth;
    return s.batchError.empty();
  }
  s.batchDepth = 1;
  s.batchError.clear();
  if (!s.db) s.batchError = "settings: cannot write: no settings store is open";
  else if (s.readOnly) s.batchError = "settings: cannot write: " + s.file.string() + " is open read-only";
  else if (int rc = s.Exec("BEGIN IMMEDIATE"); rc != SQLITE_OK)
    s.batchError = "settings: cannot start writing to " + s.file.string() + ": " + sqlite3_errstr(rc);
  auto end = [&s] {
    if (s.db && !sqlite3_get_autocommit(s.db)) sqlite3_exec(s.db, "ROLLBACK", nullptr, nullptr, nullptr);
    s.batchDepth = 0;
  };
  try {
    writes();
  } catch (...) {
    end();
    throw;
  }
  if (s.batchError.empty()) {
    if (int rc = s.Exec("COMMIT"); rc != SQLITE_OK)
      s.batchError = "settings: cannot write to " + s.file.string() + ": " + sqlite3_errstr(rc);
  }
  end();
  s.lastError = s.batchError;
  if (!s.lastError.empty() && !s.reportedWriteFailure) {
    s.reportedWriteFailure = true;
    Report(s.lastError);
  }
  return s.lastError.empty();
}

namespace {
std::unique_ptr<SettingsStore>& CurrentSlot() {
  static std::unique_ptr<SettingsStore> current;
  return current;
}
}  // namespace

SettingsStore& SettingsStore::Current() {
  auto& slot = CurrentSlot();
  if (!slot) {
    Report("settings: no settings store was opened; settings will not be saved");
    slot = std::make_unique<SettingsStore>();
  }
  return *slot;
}

std::unique_ptr<SettingsStore> SettingsStore::SetCurrent(std::unique_ptr<SettingsStore> store) {
  std::unique_ptr<SettingsStore> previous = std::move(CurrentSlot());
  CurrentSlot() = std::move(store);
  return previous;
}

}  // namespace engine

/*
 * Runs the store against real files in temporary folders: values and their types, deletion, killed
 * writers, damaged, unreachable and read-only files, and failed writes. Many tests close one store
 * at the end of a scope and open a second on the same folder, so that what they read comes from
 * the file. Setters report failure by returning false with the reason in LastError, while trouble
 * at opening goes to Messages. Some tests change process-wide state such as limits, signals or the
 * current store, and put it back before they end.
 */
#include "engine/storage/SettingsStore.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <string>

#include "engine/storage/FileBytes.h"
#include "engine/storage/TempFolder.h"

using engine::SettingsStore;
using engine::testing::ReadFile;
using engine::testing::TempFolder;
using engine::testing::WriteFile;

namespace {

// prefix + number, built by appending (g++ 12 warns falsely on "a" + std::string).
std::string Numbered(const char* prefix, int n) {
  std::string text = prefix;
  text += std::to_string(n);
  return text;
}

}  // namespace

TEST(SettingsStoreTest, ValuesSurviveReopening) {
  TempFolder dir;
  // The length is given because a string built from the bare literal would end at the NUL.
  const std::string withNul("a\0b", 3);
  {
    SettingsStore store(dir.path());
    ASSERT_TRUE(store.IsOpen());
    EXPECT_TRUE(store.Messages().empty());
    for (auto [key, value] : {std::pair{"min", INT_MIN}, {"max", INT_MAX}, {"zero", 0}})
      EXPECT_TRUE(store.SetInt(key, value)) << store.LastError();
    // The edges of float: the smallest denormal, the largest finite value, an infinity and
    // negative zero must all come back exactly.
    for (auto [key, value] : {std::pair{"pi", 3.14159274f},
                              {"tiny", FLT_TRUE_MIN},
                              {"big", FLT_MAX},
                              {"inf", -INFINITY},
                              {"negzero", -0.0f}})
      EXPECT_TRUE(store.SetFloat(key, value)) << store.LastError();
    EXPECT_TRUE(store.SetString("name", "Zoë ✓"));
    EXPECT_TRUE(store.SetString("empty", ""));
    EXPECT_TRUE(store.SetString(withNul, withNul));
    EXPECT_TRUE(store.SetInt("overwritten", 1));
    EXPECT_TRUE(store.SetInt("overwritten", 2));
  }
  SettingsStore store(dir.path());
  EXPECT_EQ(store.GetInt("min"), INT_MIN);
  EXPECT_EQ(store.GetInt("max"), INT_MAX);
  // The default differs from the stored 0, so a lost key cannot pass for a stored zero.
  EXPECT_EQ(store.GetInt("zero", 7), 0);
  EXPECT_EQ(store.GetFloat("pi"), 3.14159274f);
  EXPECT_EQ(store.GetFloat("tiny"), FLT_TRUE_MIN);
  EXPECT_EQ(store.GetFloat("big"), FLT_MAX);
  EXPECT_EQ(store.GetFloat("inf"), -INFINITY);
  // Negative zero compares equal to zero, so only the sign bit shows that it survived.
  EXPECT_TRUE(std::signbit(store.GetFloat("negzero", 1.0f)));
  EXPECT_EQ(store.GetString("name"), "Zoë ✓");
  EXPECT_EQ(store.GetString("empty", "default"), "");
  EXPECT_EQ(store.GetString(withNul), withNul);
  EXPECT_EQ(store.GetString(std::string_view("a")), "") << "key cut at the NUL";
  EXPECT_EQ(store.GetInt("overwritten"), 2);
  EXPECT_EQ(store.GetInt("missing", -1), -1);
  EXPECT_FALSE(store.HasKey("missing"));
  EXPECT_TRUE(store.HasKey("empty"));
}

TEST(SettingsStoreTest, KeyOfAnotherTypeReadsAsDefault) {
  TempFolder dir;
  SettingsStore store(dir.path());
  ASSERT_TRUE(store.SetInt("Money", 300));
  ASSERT_TRUE(store.SetFloat("Volume", 0.5f));
  ASSERT_TRUE(store.SetString("PrizeTime", "12"));
  // Values are not converted between types, not even an int to a float or the string "12" to a
  // number; the caller's default comes back instead.
  EXPECT_EQ(store.GetFloat("Money", -1.0f), -1.0f);
  EXPECT_EQ(store.GetString("Money", "d"), "d");
  EXPECT_EQ(store.GetInt("Volume", -1), -1);
  EXPECT_EQ(store.GetString("Volume", "d"), "d");
  EXPECT_EQ(store.GetInt("PrizeTime", -1), -1);
  EXPECT_EQ(store.GetFloat("PrizeTime", -1.0f), -1.0f);
  // HasKey does not look at the type.
  EXPECT_TRUE(store.HasKey("Money"));

  // Writing another type replaces the value and its type.
  ASSERT_TRUE(store.SetString("Money", "lots"));
  EXPECT_EQ(store.GetInt("Money", -1), -1);
  EXPECT_EQ(store.GetString("Money"), "lots");
}

// SQLite stores a NaN as NULL, which would read back as a silent default.
TEST(SettingsStoreTest, NanIsRefusedAndOldValueKept) {
  TempFolder dir;
  SettingsStore store(dir.path());
  ASSERT_TRUE(store.SetFloat("Volume", 0.25f));
  EXPECT_FALSE(store.SetFloat("Volume", std::numeric_limits<float>::quiet_NaN()));
  EXPECT_NE(store.LastError().find("NaN"), std::string::npos) << store.LastError();
  EXPECT_EQ(store.GetFloat("Volume"), 0.25f);
  // The successful read just above cleared the error, so LastError has to be read or copied before
  // the next call on the store.
  EXPECT_TRUE(store.LastError().empty());
}

TEST(SettingsStoreTest, KeysAreDataNotSql) {
  TempFolder dir;
  SettingsStore store(dir.path());
  // Pasted into a quoted SQL string, this would close the statement and empty the table; "keep"
  // would then be gone.
  const std::string hostile = "x'); DELETE FROM settings; --";
  ASSERT_TRUE(store.SetInt("keep", 1));
  ASSERT_TRUE(store.SetInt(hostile, 2));
  ASSERT_TRUE(store.SetString("quote\"'", hostile));
  EXPECT_EQ(store.GetInt(hostile), 2);
  EXPECT_EQ(store.GetString("quote\"'"), hostile);
  ASSERT_TRUE(store.DeleteKey(hostile));
  EXPECT_EQ(store.GetInt("keep"), 1);
  EXPECT_FALSE(store.HasKey(hostile));
}

TEST(SettingsStoreTest, DeleteKeyAndDeleteAllLast) {
  TempFolder dir;
  {
    SettingsStore store(dir.path());
    ASSERT_TRUE(store.SetInt("a", 1));
    ASSERT_TRUE(store.SetString("b", "x"));
    ASSERT_TRUE(store.SetFloat("c", 2.0f));
    ASSERT_TRUE(store.DeleteKey("a"));
    // Deleting a key that does not exist counts as success.
    EXPECT_TRUE(store.DeleteKey("never-there"));
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_TRUE(store.HasKey("b"));
  }
  {
    SettingsStore store(dir.path());
    EXPECT_EQ(store.GetInt("a", -1), -1);
    EXPECT_EQ(store.GetString("b"), "x");
    ASSERT_TRUE(store.DeleteAll());
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_TRUE(store.SetInt("after", 3)) << "store still usable after DeleteAll";
  }
  SettingsStore store(dir.path());
  EXPECT_FALSE(store.HasKey("b"));
  EXPECT_FALSE(store.HasKey("c"));
  EXPECT_EQ(store.GetInt("after"), 3);
}

// A child process writes values and acknowledges each over a pipe once its
// setter returned; it is killed at a random moment. Every acknowledged value
// must be there afterwards, and the file must open without damage.
TEST(SettingsStoreTest, KilledWriterLosesNoAcknowledgedValue) {
  TempFolder dir;
  // The fixed seed repeats the same draws on each run, though where in a write the kill lands
  // still depends on timing.
  std::mt19937 rng(20261223);
  int next = 1;
  for (int round = 0; round < 10; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // The child opens its own store after the fork, and the parent's store from the previous round
    // is already closed. An SQLite connection must not be carried across a fork.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      SettingsStore store(dir.path());
      // The bound lets the writer end by itself if nobody kills it.
      for (int i = next; i < next + 100000; ++i) {
        // "last" is written after the value it counts, so a stored "last" of 58 means that k58 was
        // stored before it.
        if (!store.SetString(Numbered("k", i), std::string(i % 300, 'v')) || !store.SetInt("last", i)) _exit(2);
        // An int is far below the size up to which pipe writes are atomic, so the parent cannot
        // read half a number. The child leaves by _exit, which skips the exit handlers it
        // inherited from the test program.
        if (write(fds[1], &i, sizeof i) != sizeof i) _exit(3);
      }
      _exit(0);
    }
    // While the parent held this end open, the read loop after the kill would never see the end of
    // the pipe and would hang.
    close(fds[1]);
    const int wanted = std::uniform_int_distribution<int>(2, 40)(rng);
    int acknowledged = next - 1, got = 0, value;
    // A writer that stalls (it should not) fails the test instead of hanging it.
    pollfd ready{fds[0], POLLIN, 0};
    while (got < wanted && poll(&ready, 1, 5000) == 1 && read(fds[0], &value, sizeof value) == sizeof value) {
      acknowledged = value;
      ++got;
    }
    // Land the kill anywhere in a following write, not just after an ack.
    usleep(std::uniform_int_distribution<int>(0, 3000)(rng));
    // SIGKILL cannot be caught, so the child's store gets no chance to close or tidy up.
    kill(child, SIGKILL);
    // Values acknowledged before the kill arrived count as well.
    while (read(fds[0], &value, sizeof value) == sizeof value) acknowledged = value;
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // An _exit with 2 or 3 is a normal end and fails here, which keeps a failed setter from
    // passing as a kill.
    ASSERT_TRUE(WIFSIGNALED(status)) << "writer stopped by itself, status " << status;
    ASSERT_GE(got, wanted) << "writer failed before the kill";

    SettingsStore store(dir.path());
    ASSERT_TRUE(store.IsOpen());
    ASSERT_TRUE(store.Messages().empty()) << store.Messages().front();
    int last = store.GetInt("last", -1);
    // May be higher than acknowledged: the child can be killed after storing a number but before
    // writing it to the pipe.
    EXPECT_GE(last, acknowledged) << "round " << round;
    // Starts at 1 and not at this round's first number, so values from earlier rounds are checked
    // against later kills too. At multiples of 300 the stored text is empty, which the default
    // "lost" keeps apart from a missing key.
    for (int i = 1; i <= acknowledged; ++i)
      ASSERT_EQ(store.GetString(Numbered("k", i), "lost"), std::string(i % 300, 'v'))
          << "value " << i << " acknowledged but lost in round " << round;
    // Numbering goes on after the last stored value. If k58 was stored but "last" still says 57,
    // the next round simply writes k58 again.
    next = last + 1;
  }
}

// A damaged file is moved aside under a numbered name, reported, and a fresh
// store takes its place.
TEST(SettingsStoreTest, DamagedFileIsMovedAsideAndFreshStoreWorks) {
  auto makeStore = [](const TempFolder& dir) {
    SettingsStore store(dir.path());
    // 300 values of 100 characters make the file larger than the three 4096-byte blocks that the
    // garbage case asks for. The store closes when the lambda returns, so the damage is done to a
    // file nobody has open.
    for (int i = 0; i < 300; ++i) store.SetString(Numbered("key", i), std::string(100, 'x'));
  };
  struct Case {
    const char* name;
    void (*damage)(const std::filesystem::path& file);
  };
  const Case cases[] = {
      {"not a database", [](const std::filesystem::path& f) { WriteFile(f, "{\"Money\": 300}\n"); }},
      {"garbage page",
       [](const std::filesystem::path& f) {
         std::string bytes = ReadFile(f);
         // A failed ASSERT in here leaves only this lambda; the test itself goes on.
         ASSERT_GT(bytes.size(), 3 * 4096u);
         // Overwrites the second 4096-byte block. The SQLite header at the start of the file stays
         // intact, so the damage cannot be found from the header alone.
         for (std::size_t i = 4096; i < 2 * 4096; ++i) bytes[i] = static_cast<char>(i * 37);
         WriteFile(f, bytes);
       }},
      {"cut short", [](const std::filesystem::path& f) { std::filesystem::resize_file(f, 4096 + 100); }},
      {"someone else's database",
       [](const std::filesystem::path& f) {
         // Removed first so that the sqlite3 command-line tool, which this case needs, makes a new
         // file. The result is a sound database whose settings table has other columns, and it
         // must be treated like a damaged one.
         std::filesystem::remove(f);
         ASSERT_EQ(std::system(("sqlite3 '" + f.string() +
                                "' 'CREATE TABLE settings(a, b); INSERT INTO settings VALUES(1, 2);'")
                                   .c_str()),
                   0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    makeStore(dir);
    const auto file = dir / SettingsStore::kFileName;
    c.damage(file);
    // Taken before the store opens, because opening moves this file away.
    const std::string damagedBytes = ReadFile(file);

    SettingsStore store(dir.path());
    ASSERT_TRUE(store.IsOpen());
    ASSERT_EQ(store.Messages().size(), 1u);
    const std::string& message = store.Messages()[0];
    EXPECT_NE(message.find(file.string()), std::string::npos) << message;
    EXPECT_NE(message.find("settings.sqlite.damaged-1"), std::string::npos) << message;
    // Compared inside EXPECT_TRUE so that a mismatch does not print the whole binary file.
    EXPECT_TRUE(ReadFile(dir / "settings.sqlite.damaged-1") == damagedBytes) << "copy differs";
    EXPECT_FALSE(store.HasKey("key1"));
    EXPECT_TRUE(store.SetInt("Money", 5)) << store.LastError();
    EXPECT_EQ(store.GetInt("Money"), 5);
  }

  // A second damaged file does not overwrite the first copy.
  TempFolder dir;
  for (int n = 1; n <= 2; ++n) {
    // In the second pass this overwrites the fresh store left by the first, so "junk 2" needs a
    // new number while "junk 1" keeps its own.
    WriteFile(dir / SettingsStore::kFileName, Numbered("junk ", n));
    SettingsStore store(dir.path());
    EXPECT_TRUE(store.IsOpen());
  }
  EXPECT_EQ(ReadFile(dir / "settings.sqlite.damaged-1"), "junk 1");
  EXPECT_EQ(ReadFile(dir / "settings.sqlite.damaged-2"), "junk 2");
}

// A file that cannot be reached is not damaged: it must stay where it is.
TEST(SettingsStoreTest, UnreachableFileIsReportedAndNotMoved) {
  TempFolder dir;
  std::filesystem::create_directory(dir / SettingsStore::kFileName);  // a folder in the way
  SettingsStore store(dir.path());
  EXPECT_FALSE(store.IsOpen());
  ASSERT_EQ(store.Messages().size(), 1u);
  EXPECT_NE(store.Messages()[0].find("cannot open"), std::string::npos) << store.Messages()[0];
  EXPECT_TRUE(std::filesystem::is_directory(dir / SettingsStore::kFileName));
  EXPECT_FALSE(std::filesystem::exists(dir / "settings.sqlite.damaged-1"));
  // A store that is not open still answers: reads give the default and writes return false.
  EXPECT_EQ(store.GetInt("Money", 7), 7);
  EXPECT_FALSE(store.SetInt("Money", 8));
  EXPECT_FALSE(store.LastError().empty());
}

// Writes beyond the file size limit fail as they do on a full disk; this
// works for root too, unlike permissions.
TEST(SettingsStoreTest, FailedWriteReportsFailureAndKeepsOldValue) {
  TempFolder dir;
  {
    SettingsStore store(dir.path());
    ASSERT_TRUE(store.SetInt("Money", 300));
    ASSERT_TRUE(store.SetString("PrizeTime", "old"));

    rlimit original{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &original), 0);
    // By default SIGXFSZ ends the process. Once it is ignored, a write past the limit returns an
    // error that the store can report.
    auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit drops to 0. The hard limit stays, since without privileges a lowered one
    // could not be raised again.
    rlimit none{0, original.rlim_max};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &none), 0);
    // Results are collected here and checked after the limit is lifted. An ASSERT in between could
    // leave the test with the limit still on, and the test program's own output to a file would
    // fail as well.
    const bool setInt = store.SetInt("Money", 999);
    // Copied now, as the calls that follow replace it.
    const std::string error = store.LastError();
    const bool setString = store.SetString("PrizeTime", std::string(100000, 'n'));
    const bool setNew = store.SetInt("New", 1);
    const bool deleted = store.DeleteAll();
    setrlimit(RLIMIT_FSIZE, &original);
    signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(setInt);
    EXPECT_FALSE(setString);
    EXPECT_FALSE(setNew);
    EXPECT_FALSE(deleted);
    EXPECT_NE(error.find("Money"), std::string::npos) << error;
    EXPECT_EQ(store.GetInt("Money"), 300);
    EXPECT_EQ(store.GetString("PrizeTime"), "old");
    EXPECT_FALSE(store.HasKey("New"));
    // Room again: writing works again.
    EXPECT_TRUE(store.SetInt("Later", 4)) << store.LastError();
  }
  // Opening again shows that the failed writes left nothing behind in the file either.
  SettingsStore store(dir.path());
  EXPECT_TRUE(store.Messages().empty());
  EXPECT_EQ(store.GetInt("Money"), 300);
  EXPECT_EQ(store.GetString("PrizeTime"), "old");
  EXPECT_FALSE(store.HasKey("New"));
  EXPECT_EQ(store.GetInt("Later"), 4);
}

// The saved settings stay readable; writes report failure and change nothing.
TEST(SettingsStoreTest, ReadOnlyFolderReportsFailureAndKeepsOldValue) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  TempFolder dir;
  { ASSERT_TRUE(SettingsStore(dir.path()).SetInt("Money", 300)); }
  const auto file = dir / SettingsStore::kFileName;
  struct Case {
    const char* name;
    mode_t fileMode, folderMode;
  };
  // The file is read-only in both cases. In the second the folder is writable, so moving the file
  // aside would be possible, and the check for a damaged copy has something to catch.
  for (const Case& c : {Case{"read-only folder", 0444, 0555}, Case{"read-only file", 0444, 0755}}) {
    SCOPED_TRACE(c.name);
    chmod(file.c_str(), c.fileMode);
    chmod(dir.path().c_str(), c.folderMode);
    // Filled inside the block and checked after the permissions are restored, so a failing check
    // cannot leave a folder whose contents cannot be deleted.
    bool wrote;
    int read;
    std::string error;
    std::size_t messages;
    {
      SettingsStore store(dir.path());
      messages = store.Messages().size();
      read = store.GetInt("Money");
      wrote = store.SetInt("Money", 999);
      error = store.LastError();
      // Reads again after the refused write: if the value changed, read becomes -1 and the check
      // for 300 below fails.
      read = store.GetInt("Money") == read ? read : -1;
    }
    chmod(dir.path().c_str(), 0755);
    chmod(file.c_str(), 0644);
    EXPECT_EQ(messages, 1u);
    EXPECT_EQ(read, 300);
    EXPECT_FALSE(wrote);
    EXPECT_NE(error.find("Money"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(dir / "settings.sqlite.damaged-1"));
    EXPECT_EQ(SettingsStore(dir.path()).GetInt("Money"), 300);
  }
}

TEST(SettingsStoreTest, CurrentStoreIsInstalledByTheApplication) {
  // SetCurrent takes ownership of the new store and hands back the old one, which is held here and
  // put back at the end so that later tests find what was installed before.
  auto previous = SettingsStore::SetCurrent(nullptr);
  // Nothing installed: a store without a file, which says so.
  SettingsStore& none = SettingsStore::Current();
  EXPECT_FALSE(none.IsOpen());
  EXPECT_EQ(none.GetInt("Money", 12), 12);
  EXPECT_FALSE(none.SetInt("Money", 13));
  EXPECT_NE(none.LastError().find("no settings store"), std::string::npos) << none.LastError();
  EXPECT_FALSE(none.DeleteAll());

  TempFolder dir;
  SettingsStore::SetCurrent(std::make_unique<SettingsStore>(dir.path()));
  EXPECT_TRUE(SettingsStore::Current().SetInt("Money", 13));
  EXPECT_EQ(SettingsStore::Current().GetInt("Money"), 13);
  // Returns the store made above. Being declared after dir, it is destroyed first, which closes
  // the file before its folder is removed.
  auto mine = SettingsStore::SetCurrent(std::move(previous));
  ASSERT_TRUE(mine);
  EXPECT_EQ(mine->File(), dir / SettingsStore::kFileName);
}

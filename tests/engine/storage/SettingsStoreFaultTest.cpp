// The store under faults: a disk that fills up, damaged files, kills in the
// middle of a purchase or a level end. Each prints its figures.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <string>

#include "engine/storage/SettingsStore.h"
#include "tests/engine/storage/FileBytes.h"
#include "tests/engine/storage/FullDiskVfs.h"
#include "tests/engine/storage/TempFolder.h"

using engine::SettingsStore;
using engine::testing::FullDiskVfs;
using engine::testing::ReadFile;
using engine::testing::TempFolder;
using engine::testing::WriteFile;

namespace {

std::string Key(int i) { return "key" + std::to_string(i); }
std::string Value(int i) { return std::string(static_cast<size_t>(20 + i % 90), static_cast<char>('a' + i % 26)); }

struct Lifted {
  ~Lifted() {
    FullDiskVfs::AllowWrites(-1);
    FullDiskVfs::RefuseIndex(false);
  }
};

}  // namespace

// A level end is one transaction: on a disk that fills up at any write of
// it, it lands whole or not at all, and every value saved before is kept.
TEST(SettingsStoreFaultTest, FullDiskFailsWritesCleanlyAndKeepsSavedValues) {
  FullDiskVfs::Register();
  Lifted lifted;
  int failedCleanly = 0, kept = 0, attempts = 0;
  for (int budget = 0; budget < 24; ++budget) {
    SCOPED_TRACE("writes allowed: " + std::to_string(budget));
    TempFolder dir;
    {
      SettingsStore store(dir.path(), FullDiskVfs::kName);
      ASSERT_TRUE(store.SetInt("Money", 300));
      ASSERT_TRUE(store.SetString("Upgrades", "{\"startWeapon\":1}"));
      FullDiskVfs::AllowWrites(budget);
      ++attempts;
      bool ok = store.Transaction([&] {
        store.SetInt("Money", 325);
        store.SetInt("LevelScore", 250);
        store.SetInt("CurrentLevel", 1);
        store.SetString("Upgrades", std::string(3000, 'u'));
      });
      const bool single = store.SetInt("Tutorial", 1);
      if (!ok) {
        EXPECT_FALSE(store.LastError().empty() && single);
        ++failedCleanly;
        EXPECT_EQ(store.GetInt("Money"), 300);
        EXPECT_FALSE(store.HasKey("LevelScore"));
        EXPECT_FALSE(store.HasKey("CurrentLevel"));
      }
      FullDiskVfs::AllowWrites(-1);
    }
    // What the next run reads: all of the level end or none of it.
    SettingsStore store(dir.path());
    EXPECT_TRUE(store.Messages().empty()) << store.Messages().front();
    const bool landed = store.GetInt("Money") == 325;
    EXPECT_EQ(store.GetInt("LevelScore", -1), landed ? 250 : -1);
    EXPECT_EQ(store.GetInt("CurrentLevel", -1), landed ? 1 : -1);
    EXPECT_EQ(store.GetString("Upgrades"), landed ? std::string(3000, 'u') : "{\"startWeapon\":1}");
    if (landed || store.GetInt("Money") == 300) ++kept;
  }
  EXPECT_GT(failedCleanly, 0);
  std::cout << "full disk: " << failedCleanly << " of " << attempts << " level ends failed cleanly, values kept in "
            << kept << " of " << attempts << "\n";
}

// No room for the write-ahead index (under 32 KB free): the saved values
// still read, saving is off, and one notice says so.
TEST(SettingsStoreFaultTest, NoRoomToOpenForWritingReadsTheSavedValues) {
  FullDiskVfs::Register();
  Lifted lifted;
  TempFolder dir;
  { ASSERT_TRUE(SettingsStore(dir.path()).SetInt("Money", 300)); }
  FullDiskVfs::RefuseIndex(true);
  SettingsStore store(dir.path(), FullDiskVfs::kName);
  ASSERT_TRUE(store.IsOpen());
  EXPECT_TRUE(store.IsReadOnly());
  ASSERT_EQ(store.Messages().size(), 1u);
  EXPECT_NE(store.Messages()[0].find("saving is off"), std::string::npos) << store.Messages()[0];
  EXPECT_EQ(store.GetInt("Money"), 300);
  EXPECT_FALSE(store.SetInt("Money", 1));
  EXPECT_FALSE(store.Transaction([&] { store.SetInt("Money", 2); }));
  EXPECT_EQ(store.GetInt("Money"), 300);
  EXPECT_FALSE(std::filesystem::exists(dir / "settings.sqlite.damaged-1"));
}

// Truncated and bit-flipped copies of a store: none may crash; each is
// either found damaged (moved aside, one short notice) or opens. Files too
// short to be a store are always found.
TEST(SettingsStoreFaultTest, DamagedFilesAreFoundOrHarmless) {
  TempFolder source;
  const int kKeys = 200;
  {
    SettingsStore store(source.path());
    ASSERT_TRUE(store.Transaction([&] {
      for (int i = 0; i < kKeys; ++i) store.SetString(Key(i), Value(i));
    }));
  }
  const std::string original = ReadFile(source / SettingsStore::kFileName);
  ASSERT_GT(original.size(), 8 * 1024u);
  std::mt19937 rng(77);
  int detected = 0, harmless = 0, silent = 0;
  for (int n = 0; n < 102; ++n) {
    std::string bytes = original;
    std::string what;
    if (n == 0 || n == 1) {
      bytes.resize(static_cast<size_t>(n));
      what = std::to_string(n) + " bytes";
    } else if (n % 2 == 0) {
      bytes.resize(std::uniform_int_distribution<size_t>(2, original.size() - 1)(rng));
      what = "cut to " + std::to_string(bytes.size());
    } else {
      for (int flips = 0; flips < 8; ++flips) {
        size_t at = std::uniform_int_distribution<size_t>(0, original.size() - 1)(rng);
        bytes[at] = static_cast<char>(bytes[at] ^ (1 << (at % 8)));
      }
      what = "8 bits flipped";
    }
    SCOPED_TRACE(what);
    TempFolder dir;
    WriteFile(dir / SettingsStore::kFileName, bytes);
    SettingsStore store(dir.path());
    if (!store.Messages().empty()) {
      ++detected;
      EXPECT_EQ(store.Messages().size(), 1u);
      EXPECT_EQ(store.Messages()[0].find('\n'), std::string::npos) << store.Messages()[0];
      EXPECT_LT(store.Messages()[0].size(), 400u) << store.Messages()[0];
      EXPECT_EQ(ReadFile(dir / "settings.sqlite.damaged-1"), bytes);
      EXPECT_TRUE(store.SetInt("Money", 5));
      continue;
    }
    int wrong = 0;
    for (int i = 0; i < kKeys; ++i) wrong += store.GetString(Key(i), "missing") != Value(i);
    (wrong ? silent : harmless) += 1;
    EXPECT_GE(n, 2) << "a file too short to be a store opened without a notice";
  }
  std::cout << "damaged files: " << detected << " detected, " << harmless << " harmless, " << silent
            << " opened with wrong or missing values\n";
}

// A child plays purchases and level ends against the store, acknowledging
// each once its setter returned; it is killed at random moments. Nothing
// acknowledged may be lost and the file must open undamaged.
// STOREYS_KILL_ROUNDS sets the number of kills (scripts/kill-test).
TEST(SettingsStoreFaultTest, KillsDuringPurchasesAndLevelEndsLoseNothingAcknowledged) {
  const char* env = std::getenv("STOREYS_KILL_ROUNDS");
  const int rounds = env ? std::atoi(env) : 100;
  TempFolder dir;
  std::mt19937 rng(4242);
  int lost = 0, damaged = 0, next = 1;
  for (int round = 0; round < rounds; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      SettingsStore store(dir.path());
      for (int i = next;; ++i) {
        // A purchase: the record; then a level end: score, pay, unlock and record together.
        bool ok = store.SetString("Upgrades", "purchase " + std::to_string(i) + std::string(500, 'p'));
        ok = ok && store.Transaction([&] {
          store.SetString("Upgrades", "level end " + std::to_string(i) + std::string(500, 'l'));
          store.SetInt("LevelScore", i);
          store.SetInt("Money", i * 25);
          store.SetInt("CurrentLevel", i);
        });
        if (!ok) _exit(2);
        if (write(fds[1], &i, sizeof i) != sizeof i) _exit(3);
      }
    }
    close(fds[1]);
    int acknowledged = next - 1, value = 0;
    pollfd ready{fds[0], POLLIN, 0};
    const int wanted = std::uniform_int_distribution<int>(1, 6)(rng);
    for (int got = 0; got < wanted && poll(&ready, 1, 5000) == 1 && read(fds[0], &value, sizeof value) == sizeof value;
         ++got)
      acknowledged = value;
    usleep(std::uniform_int_distribution<int>(0, 2000)(rng));
    kill(child, SIGKILL);
    while (read(fds[0], &value, sizeof value) == sizeof value) acknowledged = value;
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;

    SettingsStore store(dir.path());
    damaged += !store.Messages().empty();
    const int level = store.GetInt("CurrentLevel", 0);
    // The level end is whole: its four values belong to one step.
    const bool whole = store.GetInt("LevelScore", 0) == level && store.GetInt("Money", 0) == level * 25;
    lost += level < acknowledged || !whole;
    next = level + 1;
  }
  EXPECT_EQ(damaged, 0);
  EXPECT_EQ(lost, 0);
  std::cout << "kills: " << rounds << ", acknowledged values lost: " << lost << ", damaged files: " << damaged << "\n";
}

/*
 * Checks which folder DataFolder::Resolve settles on and that it exists afterwards. A path given
 * by the caller is used as it is; an empty one falls back to XDG_DATA_HOME and then to HOME.
 * Failure is reported through ok() and error. The fallback tests change the environment of the
 * whole process through ScopedEnv, which puts it back at the end of the scope.
 */
#include "engine/storage/DataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "engine/storage/TempFolder.h"

using engine::DataFolder;
using engine::testing::TempFolder;

namespace {

// Sets or clears an environment variable for one test and restores it.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied before setenv runs, because setenv may invalidate the pointer from
    // getenv. A variable that was set but empty is remembered as an empty string, distinct from
    // one that was unset.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive this object; the tests pass literals.
  const char* name_;
  std::optional<std::string> old_;
};

}  // namespace

TEST(DataFolderTest, ExplicitFolderIsCreatedAndMadeAbsolute) {
  TempFolder temp;
  auto nested = temp / "a/b/data";
  DataFolder folder = DataFolder::Resolve(nested.string());
  ASSERT_TRUE(folder.ok()) << folder.error;
  EXPECT_EQ(folder.path, nested);
  EXPECT_TRUE(std::filesystem::is_directory(nested));
  EXPECT_TRUE(folder.path.is_absolute());

  // Again, now that it exists.
  EXPECT_TRUE(DataFolder::Resolve(nested.string()).ok());
}

TEST(DataFolderTest, ExplicitFolderThatIsAFileIsRefusedByName) {
  TempFolder temp;
  auto file = temp / "plain";
  std::ofstream(file) << "x";
  // The second target has a plain file as its parent, so creating the folder fails one level
  // higher than for the first.
  for (auto target : {file, file / "below"}) {
    DataFolder folder = DataFolder::Resolve(target.string());
    EXPECT_FALSE(folder.ok());
    EXPECT_NE(folder.error.find(target.string()), std::string::npos) << folder.error;
  }
}

// SDL builds the folder from XDG_DATA_HOME even when it is empty, which would
// put the settings under "/"; an empty value must fall back to ~/.local/share.
TEST(DataFolderTest, EmptyXdgDataHomeCountsAsUnset) {
  TempFolder home;
  // Declared after the TempFolder, so HOME is restored before the folder it points to goes away.
  ScopedEnv homeVar("HOME", home.path().c_str());
  {
    ScopedEnv xdg("XDG_DATA_HOME", "");
    DataFolder folder = DataFolder::Resolve("");
    ASSERT_TRUE(folder.ok()) << folder.error;
    EXPECT_EQ(folder.path, home / ".local/share/Storeys/Storeys");
    EXPECT_TRUE(std::filesystem::is_directory(folder.path));
  }
  {
    TempFolder xdgHome;
    // HOME is still set here, which shows that a filled XDG_DATA_HOME wins over it.
    ScopedEnv xdg("XDG_DATA_HOME", xdgHome.path().c_str());
    DataFolder folder = DataFolder::Resolve("");
    ASSERT_TRUE(folder.ok()) << folder.error;
    EXPECT_EQ(folder.path, xdgHome / "Storeys/Storeys");
  }
}

TEST(DataFolderTest, NoHomeAndNoXdgGivesAClearError) {
  ScopedEnv xdg("XDG_DATA_HOME", "");
  ScopedEnv home("HOME", "");
  DataFolder folder = DataFolder::Resolve("");
  EXPECT_FALSE(folder.ok());
  EXPECT_NE(folder.error.find("--data-dir"), std::string::npos) << folder.error;
}

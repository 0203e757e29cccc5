// Where the program finds its data: $STOREYS_DATA first, then an "assets"
// folder beside the program, then the install prefix; the first that holds
// scenes/scenes.json wins, and when none does the message names them all.
#include "engine/app/AssetsLocator.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/storage/TempFolder.h"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;

class AssetsLocatorTest : public ::testing::Test {
 protected:
  // Makes `folder` hold the data (or only look like a folder, without it).
  void Make(const fs::path& folder, bool withData) {
    fs::create_directories(folder / "scenes");
    if (withData) std::ofstream(folder / "scenes/scenes.json") << "[]";
  }
  TempFolder temp;
  fs::path env = temp / "fromEnv", program = temp / "bin", installed = temp / "share/storeys";
};

TEST_F(AssetsLocatorTest, TheFirstPlaceHoldingTheDataWinsInOrder) {
  struct Case {
    bool env, beside, installed;
    const char* winner;
  };
  for (Case c : {Case{true, true, true, "env"}, Case{false, true, true, "beside"},
                 Case{false, false, true, "installed"}, Case{true, false, true, "env"}}) {
    fs::remove_all(temp.path() / "fromEnv");
    fs::remove_all(temp.path() / "bin");
    fs::remove_all(temp.path() / "share");
    Make(env, c.env);
    Make(program / "assets", c.beside);
    Make(installed, c.installed);
    AssetsLocator::Found found = AssetsLocator::Find(AssetsLocator::Places(env.c_str(), program, installed));
    ASSERT_TRUE(found.ok()) << found.error;
    fs::path expected = std::string(c.winner) == "env"      ? env
                        : std::string(c.winner) == "beside" ? program / "assets"
                                                            : installed;
    EXPECT_EQ(found.folder, expected) << "expected " << c.winner;
  }
}

TEST_F(AssetsLocatorTest, NoPlaceWithTheDataNamesEveryPlaceLookedAt) {
  Make(env, false);  // a folder, but without the scenes list
  AssetsLocator::Found found = AssetsLocator::Find(AssetsLocator::Places(env.c_str(), program, installed));
  EXPECT_FALSE(found.ok());
  EXPECT_TRUE(found.folder.empty());
  size_t a = found.error.find("$STOREYS_DATA: " + env.string());
  size_t b = found.error.find("next to the program: " + (program / "assets").string());
  size_t c = found.error.find("the install prefix: " + installed.string());
  EXPECT_NE(found.error.find("scenes/scenes.json"), std::string::npos) << found.error;
  ASSERT_NE(a, std::string::npos) << found.error;
  ASSERT_NE(b, std::string::npos) << found.error;
  ASSERT_NE(c, std::string::npos) << found.error;
  EXPECT_LT(a, b);
  EXPECT_LT(b, c);

  // An unset (or empty) variable is said so, not looked up as a folder.
  for (const char* unset : {static_cast<const char*>(nullptr), ""}) {
    found = AssetsLocator::Find(AssetsLocator::Places(unset, program, installed));
    EXPECT_NE(found.error.find("$STOREYS_DATA: (not set)"), std::string::npos) << found.error;
  }
}

}  // namespace
}  // namespace engine::testing

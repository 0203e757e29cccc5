// Where the program finds its data: $STOREYS_DATA first, then an "assets"
// folder beside the program, then the prefix the program is installed in,
// then the configured prefix; the first that holds scenes/scenes.json wins,
// and when none does the message names them all.
#include "engine/app/AssetsLocator.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/storage/TempFolder.h"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;

class AssetsLocatorTest : public ::testing::Test {
 protected:
  // Makes `folder`, holding the data or only looking like it might.
  static void Make(const fs::path& folder, bool withData) {
    fs::create_directories(folder / "scenes");
    if (withData) std::ofstream(folder / "scenes/scenes.json") << "{ \"scenes\": [] }";
  }
  std::vector<AssetsLocator::Place> Places(const char* variable) const {
    return AssetsLocator::Places(variable, program, "../share/storeys", configured);
  }
  TempFolder temp;
  fs::path env = temp / "fromEnv", program = temp / "prefix/bin", installed = temp / "prefix/share/storeys",
           configured = temp / "configured/share/storeys";
};

TEST_F(AssetsLocatorTest, TheFirstPlaceHoldingTheDataWinsInOrder) {
  // Which of the four places hold the data, and which one is taken.
  struct Case {
    bool env, beside, installed, configured;
    int winner;  // 0 env, 1 beside, 2 installed, 3 configured
  };
  for (Case c : {Case{true, true, true, true, 0}, Case{false, true, true, true, 1}, Case{false, false, true, true, 2},
                 Case{false, false, false, true, 3}, Case{true, false, false, true, 0}}) {
    fs::remove_all(temp.path());
    Make(env, c.env);
    Make(program / "assets", c.beside);
    Make(installed, c.installed);
    Make(configured, c.configured);
    AssetsLocator::Found found = AssetsLocator::Find(Places(env.c_str()));
    ASSERT_TRUE(found.ok()) << found.error;
    const fs::path expected[] = {env, program / "assets", installed, configured};
    EXPECT_EQ(found.folder, expected[c.winner]) << "case with winner " << c.winner;
    // A variable naming a folder without the data is passed over, but said so.
    EXPECT_EQ(found.warning.empty(), c.env) << found.warning;
    if (!c.env) {
      EXPECT_EQ(found.warning, "$STOREYS_DATA names " + env.string() + ", which has no scenes/scenes.json; using " +
                                   expected[c.winner].string());
    }
  }
}

TEST_F(AssetsLocatorTest, NoPlaceWithTheDataNamesEveryPlaceLookedAt) {
  Make(env, false);  // a folder, but without the scenes list
  AssetsLocator::Found found = AssetsLocator::Find(Places(env.c_str()));
  EXPECT_FALSE(found.ok());
  EXPECT_TRUE(found.folder.empty());
  EXPECT_NE(found.error.find("scenes/scenes.json"), std::string::npos) << found.error;
  size_t last = 0;
  for (const std::string& line :
       {"$STOREYS_DATA: " + env.string(), "next to the program: " + (program / "assets").string(),
        "the prefix the program is in: " + installed.string(),
        "the configured install prefix: " + configured.string()}) {
    size_t at = found.error.find(line);
    ASSERT_NE(at, std::string::npos) << line << "\n" << found.error;
    EXPECT_GT(at, last) << "out of order: " << line;
    last = at;
  }

  // An unset (or empty) variable is said so, not looked up as a folder;
  // a program in the configured prefix is not looked in twice.
  for (const char* unset : {static_cast<const char*>(nullptr), ""}) {
    found = AssetsLocator::Find(AssetsLocator::Places(unset, program, "../share/storeys", installed));
    EXPECT_NE(found.error.find("$STOREYS_DATA: (not set)"), std::string::npos) << found.error;
    EXPECT_EQ(found.error.find("configured"), std::string::npos) << found.error;
  }
}

}  // namespace
}  // namespace engine::testing

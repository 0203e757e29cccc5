// The screenshot key: F12 writes a dated PNG into the data folder's
// screenshots/ (never over an earlier one) and shows a line saying where;
// a folder that cannot be written is named on screen, and the run goes on.
#include "engine/app/ScreenshotKey.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>

#include "engine/core/EngineFixture.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/ScreenNotice.h"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;

// Returns the names of the PNG files in a folder, sorted. A folder that doesn't exist gives an
// empty list, because the error code keeps the iterator from throwing; the test for "no key, no
// shot" depends on that.
std::vector<std::string> PngsIn(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (auto& e : fs::directory_iterator(folder, ec))
    if (e.path().extension() == ".png") names.push_back(e.path().filename().string());
  // Directory order is unspecified, so the names are sorted. This is not the order of capture: '-'
  // sorts before '.', which puts "x-2.png" ahead of "x.png".
  std::sort(names.begin(), names.end());
  return names;
}

TEST(ScreenshotKeyNameTest, NamedByDateAndTimeAndNeverOverAnEarlierShot) {
  TempFolder folder;
  std::tm when{};
  // tm_year counts from 1900 and tm_mon from 0, so month 11 is December and the expected name
  // reads 2026-12-24.
  when.tm_year = 2026 - 1900, when.tm_mon = 11, when.tm_mday = 24, when.tm_hour = 13, when.tm_min = 5, when.tm_sec = 2;
  for (const char* expected :
       {"storeys-2026-12-24_13-05-02.png", "storeys-2026-12-24_13-05-02-2.png", "storeys-2026-12-24_13-05-02-3.png"}) {
    fs::path file = ScreenshotKey::FreeName(folder.path(), when);
    EXPECT_EQ(file, folder / expected);
    // Creating the file takes the name, which forces the next call with the same time on to "-2"
    // and then "-3".
    std::ofstream(file) << "taken";
  }
}

// Makes a temporary folder the data folder, through the settings store, and drives the key by
// injected input and single frames.
class ScreenshotKeyTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    previousStore = SettingsStore::SetCurrent(std::make_unique<SettingsStore>(data.path()));
  }
  void TearDown() override {
    SettingsStore::SetCurrent(std::move(previousStore));
    EngineFixture::TearDown();
  }
  // Presses F12 for one frame, as the loop runs it.
  void PressF12() {
    Input::InjectKey(Key::F12, true);
    RunFrames(1);
    key.Update();
    // The release gets a frame of its own, so that a second PressF12 is a new press and not the
    // same key still held.
    Input::InjectKey(Key::F12, false);
    RunFrames(1);
    key.Update();
  }
  // Reads the line on screen from the active scene. A missing object and a missing component both
  // give "(no notice)", so a test can wait for the line to disappear.
  std::string Notice() {
    GameObject* object = SceneManager::activeScene()->FindObject(ScreenNotice::kObjectName);
    ScreenNotice* notice = object ? object->GetComponent<ScreenNotice>() : nullptr;
    return notice ? notice->text : "(no notice)";
  }

  TempFolder data;
  std::unique_ptr<SettingsStore> previousStore;
  // Has to stand before key, which is built from it; members are initialised in the order of
  // declaration.
  ScreenshotWriter writer;
  ScreenshotKey key{writer};
};

TEST_F(ScreenshotKeyTest, F12WritesIntoTheDataFolderAndSaysWhereForAMoment) {
  Empty();
  RunFrames(1);
  key.Update();
  EXPECT_TRUE(PngsIn(data / "screenshots").empty()) << "no key, no shot";

  PressF12();
  PressF12();  // within the same second, most likely: a second file all the same
  std::vector<std::string> shots = PngsIn(data / "screenshots");
  // Stops the test if a picture is missing, since the first two entries are indexed below.
  ASSERT_EQ(shots.size(), 2u);
  for (auto& name : shots) {
    EXPECT_TRUE(name.starts_with("storeys-20")) << name;
    EXPECT_GT(fs::file_size(data / "screenshots" / name), 100u) << name;
  }
  auto bytes = [&](const std::string& name) {
    std::ifstream in(data / "screenshots" / name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  // Nothing changes in the empty scene between the two shots except the notice, so equal bytes
  // mean that it was kept out of the picture. Equality holds whichever of the two comes first in
  // the list.
  EXPECT_EQ(bytes(shots[0]), bytes(shots[1])) << "the first shot's line is not in the second picture";
  EXPECT_TRUE(Notice().starts_with("Screenshot saved: screenshots/storeys-")) << Notice();
  EXPECT_EQ(SceneManager::activeScene()->FindAll<ScreenNotice>().size(), 1u) << "the second line replaces the first";

  // The two waits bracket the display time: the line is still there after 60 frames and gone after
  // 120 more.
  RunFrames(60);
  EXPECT_NE(Notice(), "(no notice)") << "still shown a second later";
  RunFrames(120);
  EXPECT_EQ(Notice(), "(no notice)") << "gone after a moment";
}

TEST_F(ScreenshotKeyTest, AFolderThatCannotBeWrittenIsNamedOnScreen) {
  Empty();
  // An ordinary file that occupies the folder's name keeps the folder from being created, so the
  // write fails without any change of permissions.
  std::ofstream(data / "screenshots") << "a file where the folder should be";
  PressF12();
  EXPECT_TRUE(Notice().starts_with("Screenshot failed: " + (data / "screenshots").string() + "/storeys-")) << Notice();
  RunFrames(3);  // the run goes on
  EXPECT_TRUE(fs::is_regular_file(data / "screenshots"));
}

TEST(ScreenshotKeyRunTest, AScenarioPressingF12LeavesAShotInItsDataFolder) {
  TempFolder data;
  // The two frames after the key let the shot and its notice happen before the check looks for the
  // notice.
  std::ofstream(data / "scenario.json") << R"({ "scene": "MainMenu", "steps": [ { "frames": 2 }, { "key": "F12" },
    { "frames": 2 }, { "expect": "ScreenNotice", "exists": true } ] })";
  std::string log = (data / "out.txt").string();
  std::string command = std::string(STOREYS_EXE) + " --headless --data-dir " + data.path().string() + " --scenario " +
                        (data / "scenario.json").string() + " > " + log + " 2>&1";
  int status = std::system(command.c_str());
  std::ifstream in(log);
  std::string out((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Status 0 covers the scenario's own check as well, so the notice did exist in the running
  // executable.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
  EXPECT_EQ(PngsIn(data / "screenshots").size(), 1u) << out;
}

}  // namespace
}  // namespace engine::testing

// A fixture for tests that drive the real engine: every static the core
// keeps (time, input, the playing scene, the assets root and cache, the
// frame's physics accumulator) starts fresh, and errors the scene reports
// are collected instead of printed.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "engine/app/EngineSetup.h"
#include "engine/app/Frame.h"
#include "engine/content/Assets.h"
#include "engine/content/SceneFile.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/storage/TempFolder.h"

namespace engine::testing {

class EngineFixture : public ::testing::Test {
 protected:
  // Statics are reset before the members of a derived fixture (such as a
  // TempAssets) are made, so those can install their own state.
  EngineFixture() { ResetStatics(); }
  void SetUp() override {
    SetUpEngine();
    Scene::SetErrorSink([this](const std::string& m) { reported.push_back(m); });
  }
  void TearDown() override {
    SceneManager::UnloadAll();
    Scene::SetErrorSink([](const std::string& m) { std::cerr << "error: " << m << "\n"; });
    ResetStatics();
    Random::ForgetFixedSeed();  // a test's seed stays with its test
  }

  static void ResetStatics() {
    SceneManager::UnloadAll();
    Time::Reset();
    Frame::Reset();
    Input::Reset();
    Input::SetMouseAsTouch(false);
    Assets::SetRoot("");
    Assets::Clear();
    std::string ignored;
    SceneManager::LoadBuildList(ignored);
  }

  // Builds a scene from text and makes it the playing one (creation hooks
  // run); fails the test when the text has problems.
  Scene& Load(const std::string& text, const std::string& file = "test.json") {
    BuiltScene built = BuildScene(ParseSceneText(text, file));
    EXPECT_TRUE(built.scene) << (built.errors.empty() ? "" : built.errors.front());
    if (!built.scene) built.scene = std::make_unique<Scene>("broken");
    SceneManager::SetActive(std::move(built.scene));
    return *SceneManager::activeScene();
  }

  // A scene made in code, already playing.
  Scene& Empty() {
    SceneManager::SetActive(std::make_unique<Scene>("code"));
    return *SceneManager::activeScene();
  }

  static void RunFrames(int n, float delta = 1.0f / 60) {
    for (int i = 0; i < n; ++i) Frame::Run(delta);
  }

  std::vector<std::string> reported;  // Scene::ReportError messages during the test
};

// A temporary assets folder, installed as the root while it lives.
class TempAssets {
 public:
  TempAssets() {
    Assets::SetRoot(folder_.path().string());
    Assets::Clear();
    std::string ignored;
    SceneManager::LoadBuildList(ignored);  // none yet: forget the previous root's list
  }
  ~TempAssets() {
    SceneManager::UnloadAll();
    Assets::SetRoot("");
    Assets::Clear();
    std::string ignored;
    SceneManager::LoadBuildList(ignored);
  }
  void Write(const std::string& assetPath, const std::string& text) const {
    std::filesystem::path p = folder_ / assetPath;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }
  // Writes scenes/scenes.json and reads it as the build list.
  void WriteBuildList(const std::string& scenesJsonArray) const {
    Write("scenes/scenes.json", "{ \"scenes\": " + scenesJsonArray + " }");
    std::string error;
    EXPECT_TRUE(SceneManager::LoadBuildList(error)) << error;
  }
  std::string root() const { return folder_.path().string(); }

 private:
  TempFolder folder_;
};

}  // namespace engine::testing

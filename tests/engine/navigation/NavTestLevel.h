// Small levels for the navigation tests: a tile grid (1-unit tiles, '#'
// solid) turned into a scene file, with extra objects appended.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/EngineSetup.h"
#include "engine/app/Frame.h"
#include "engine/content/SceneFile.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace navtest {

// Two rooms joined by a two-tile corridor over a wall at x 5..6, y 1..5.
inline const std::vector<std::string> kWallLevel = {
    "############",  // y 7..8
    "#..........#",  // y 6..7
    "#..........#",  // y 5..6
    "#....#.....#",  // y 4..5
    "#....#.....#",  // y 3..4
    "#....#.....#",  // y 2..3
    "#....#.....#",  // y 1..2
    "############",  // y 0..1
};

// Two rooms that nothing joins.
inline const std::vector<std::string> kSealedLevel = {
    "##########", "#...#....#", "#...#....#", "#...#....#", "##########",
};

inline std::string TilemapObject(const std::vector<std::string>& rows) {
  std::string text = R"({ "id": "level", "name": "Level", "components": [ { "type": "Tilemap", "rows": [)";
  for (size_t i = 0; i < rows.size(); ++i) text += (i ? ", \"" : "\"") + rows[i] + "\"";
  text += R"(], "legend": [ { "symbol": "#", "sprite": "", "solid": true }, { "symbol": ".", "sprite": "" } ] } ] })";
  return text;
}

// Loads the level plus `objects` (JSON object texts) as the playing scene.
inline engine::Scene& LoadLevel(const std::vector<std::string>& rows, const std::vector<std::string>& objects) {
  engine::SetUpEngine();
  engine::Time::Reset();
  engine::Input::Reset();
  engine::Frame::Reset();
  engine::SceneManager::UnloadAll();
  std::string text = R"({ "scene": "NavTest", "objects": [ )" + TilemapObject(rows);
  for (auto& o : objects) text += ", " + o;
  text += " ] }";
  engine::BuiltScene built = engine::BuildScene(engine::ParseSceneText(text, "navtest.json"));
  std::string errors;
  for (auto& e : built.errors) errors += e + "\n";
  EXPECT_TRUE(built.scene) << errors;
  engine::SceneManager::SetActive(std::move(built.scene));
  return *engine::SceneManager::activeScene();
}

inline std::string AgentObject(const std::string& id, float x, float y, const std::string& agentFields = "") {
  return R"({ "id": ")" + id + R"(", "name": ")" + id + R"(", "position": [)" + std::to_string(x) + ", " +
         std::to_string(y) + R"(], "components": [ { "type": "NavAgent")" +
         (agentFields.empty() ? "" : ", " + agentFields) + " } ] }";
}

// Runs frames of 1/50 s (one physics step each) until `done` or `seconds` pass.
template <class Done>
inline bool RunUntil(Done done, float seconds) {
  for (int i = 0; i < static_cast<int>(seconds * 50); ++i) {
    engine::Frame::Run(0.02f);
    if (done()) return true;
  }
  return false;
}

}  // namespace navtest

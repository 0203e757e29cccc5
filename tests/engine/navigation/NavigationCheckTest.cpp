// The nav-mesh rules of `storeys --check` on the engine's own patrols: the
// mesh is the one the scene will start with — static boxes tagged "Wall"
// cut it, walls the file leaves switched off do not — and a patrol point off
// it is named with its object.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/app/ContentCheck.h"
#include "engine/core/EngineFixture.h"
#include "engine/storage/TempFolder.h"

namespace engine::testing {
namespace {

// A 10 × 6 room; `wall` (objects) may stand in it.
std::string Room(const std::string& point, const std::string& wall = "") {
  return R"({ "objects": [
    { "components": [ { "type": "Tilemap", "legend": [ { "symbol": "#", "solid": true } ], "rows": [
        "##########", "#        #", "#        #", "#        #", "#        #", "##########" ] } ] },
    { "name": "Walker", "components": [ { "type": "NavAgent" },
        { "type": "NavPatrol", "points": [[2, 2], )" +
         point + R"(] } ] })" + wall + "\n] }";
}
const std::string kBox = R"(,
    { "name": "Crate", "tag": "Wall", "position": [6, 3], "components": [
        { "type": "BoxCollider2D", "size": [2, 2] } ] })";
const std::string kSwitchedOffBox = R"(,
    { "name": "Crate", "tag": "Wall", "position": [6, 3], "active": false, "components": [
        { "type": "BoxCollider2D", "size": [2, 2] } ] })";

TEST(NavigationCheckTest, PatrolPointsOffTheStartingMeshAreNamed) {
  TempFolder folder;
  std::string file = (folder.path() / "Room.json").string();
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      {"points on the floor", Room("[7.5, 4]"), {}},
      {"a point in a tile wall",
       Room("[9.5, 3]"),
       {file + ": object 'Walker', NavPatrol: point 1 (9.5, 3) lies off the nav mesh"}},
      {"a point beyond the floor",
       Room("[14, 3]"),
       {file + ": object 'Walker', NavPatrol: point 1 (14, 3) lies off the nav mesh"}},
      {"a point inside a static wall box",
       Room("[6, 3]", kBox),
       {file + ": object 'Walker', NavPatrol: point 1 (6, 3) lies off the nav mesh"}},
      {"a point where a switched-off wall box stands", Room("[6, 3]", kSwitchedOffBox), {}},
  };
  SetUpEngine();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(file) << c.text;
    EXPECT_EQ(CheckFile(file), c.messages);
  }
}

}  // namespace
}  // namespace engine::testing

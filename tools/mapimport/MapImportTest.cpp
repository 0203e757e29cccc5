// The Tiled source of Warehouse, exported by Debian's `tiled` and imported,
// must say what the committed scene says, byte for byte the same on each
// run; and broken maps must be told in the map's terms, naming the object.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "MapImporter.h"
#include "SceneCheck.h"
#include "SceneCompare.h"

namespace mapimport {
namespace {

namespace fs = std::filesystem;
const std::string kSource = STOREYS_SOURCE_DIR;
const std::string kMap = "assets/maps/Warehouse.tmx";

// Runs the external export once and shares its parsed result among the tests. Import takes the map
// as const, and the test that damages maps works on copies, so the tests do not depend on their
// order.
class MapImportTest : public ::testing::Test {
 protected:
  static fs::path exportDir;
  // Stays empty when the export, the reading or the parsing fails, with the reason in exportError.
  static std::optional<engine::JsonValue> exported;
  static std::string exportError;

  static void SetUpTestSuite() {
    SetUpSceneCheck(kSource + "/assets");
    // The process id keeps runs that go on at the same time out of each other's folder.
    exportDir = fs::temp_directory_path() / ("storeys-mapimport-" + std::to_string(getpid()));
    fs::create_directories(exportDir);
    std::string out = (exportDir / "Warehouse.json").string();
    // Headless, and with settings of its own (Tiled's export options live there).
    fs::create_directories(exportDir / "run");
    // Replaces the mode with owner-only access, which is what the XDG specification asks of a
    // runtime directory.
    fs::permissions(exportDir / "run", fs::perms::owner_all);
    std::string dir = exportDir.string();
    std::string command = "QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME='" + dir + "' XDG_RUNTIME_DIR='" + dir +
                          "/run' tiled --export-map json --embed-tilesets '" + kSource + "/" + kMap + "' '" + out +
                          "' > '" + dir + "/tiled.log' 2>&1";
    if (std::system(command.c_str()) != 0) {
      exportError = "tiled could not export " + kMap + " (is the package 'tiled' installed? scripts/setup installs it)";
      return;
    }
    auto text = engine::ReadTextFile(out, exportError);
    if (text) exported = engine::ParseJson(*text, exportError);
  }
  static void TearDownTestSuite() { fs::remove_all(exportDir); }

  // A fatal assertion here keeps the test body from running, so the tests can dereference exported
  // without checking it.
  void SetUp() override { ASSERT_TRUE(exported) << exportError; }

  static ImportResult Import(const engine::JsonValue& map) {
    ImportResult r = ImportMap(map, {kMap, exportDir.string(), kSource + "/assets"});
    // The scene is checked only when the import itself had nothing to report, so r.problems holds
    // the complaints of one stage or the other, never a mix.
    if (r.problems.empty()) r.problems = CheckImportedScene(r, "assets/scenes/Warehouse.json", kMap);
    return r;
  }
};
fs::path MapImportTest::exportDir;
std::optional<engine::JsonValue> MapImportTest::exported;
std::string MapImportTest::exportError;

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (auto& l : lines) out += l + "\n";
  return out;
}

TEST_F(MapImportTest, WarehouseMapGivesTheCommittedSceneTheSameWayEachRun) {
  ImportResult first = Import(*exported);
  ASSERT_TRUE(first.problems.empty()) << Joined(first.problems);
  std::string error;
  auto committed = engine::ReadTextFile(kSource + "/assets/scenes/Warehouse.json", error);
  ASSERT_TRUE(committed) << error;
  auto scene = engine::ParseJson(*committed, error);
  ASSERT_TRUE(scene) << error;
  // Compares parsed JSON with the committed scene, where an empty string means no difference; the
  // next line compares the text of two imports exactly.
  EXPECT_EQ(FirstDifference(*scene, first.scene), "");
  EXPECT_EQ(Import(*exported).Text(), first.Text());
  // The level's description survives as the scene's leading comment.
  EXPECT_EQ(first.Text().rfind("// Level 0, \"Warehouse\"", 0), 0u);
}

// Returns a reference into the map, so edits through it change the map itself. A missing name
// throws, which fails the test instead of letting a case damage nothing.
engine::JsonValue& Layer(engine::JsonValue& map, const std::string& name) {
  for (auto& l : map["layers"])
    if (l["name"] == name) return l;
  throw std::runtime_error("no layer " + name);
}

// Takes the first object with the name, in layer order, and passes over layers that hold no
// objects.
engine::JsonValue& Object(engine::JsonValue& map, const std::string& name) {
  for (auto& l : map["layers"])
    if (l.contains("objects"))
      for (auto& o : l["objects"])
        if (o["name"] == name) return o;
  throw std::runtime_error("no object " + name);
}

// An existing property keeps its type and only gets the new value; the type argument counts only
// when the property is added.
void SetProperty(engine::JsonValue& o, const std::string& name, const std::string& type, engine::JsonValue value) {
  for (auto& p : o["properties"])
    if (p["name"] == name) {
      p["value"] = value;
      return;
    }
  o["properties"].push_back({{"name", name}, {"type", type}, {"value", value}});
}

// Has to match the importer's own wording, since the test looks for this text near the start of a
// message.
std::string Described(engine::JsonValue& map, const std::string& name) {
  const auto& o = Object(map, name);
  return "object '" + name + "' (id " + std::to_string(o["id"].get<int>()) + ")";
}

TEST_F(MapImportTest, BrokenMapsAreToldByTheObjectsTiledName) {
  struct Case {
    const char* what;
    std::function<void(engine::JsonValue&)> breakIt;
    std::string object;  // the object the message must name
    std::string says;
  };
  const std::vector<Case> cases = {
      {"unknown template", [](auto& m) { SetProperty(Object(m, "e2"), "template", "string", "@templates/Robot.json"); },
       "e2", "Robot.json"},
      {"patrol point on a wall",  // e2's second point onto the hall's west wall (column 0)
       [](auto& m) {
         Object(m, "e2Route")["polyline"][1] = {{"x", -480}, {"y", 0}};
       },
       "e2Route", "point 1 at (0.5, 15) is on a wall (property 'set.Enemy.patroolPoints' of object 'e2'"},
      {"patrol point outside the map", [](auto& m) { Object(m, "e5Route")["polyline"][2]["x"] = 400; }, "e5Route",
       "is outside the map"},
      {"standing guard's point on a wall", [](auto& m) { Object(m, "e1Route")["y"] = 16; }, "e1Route", "is on a wall"},
      {"missing spawn",
       [](auto& m) {
         auto& spawns = Layer(m, "Spawns")["objects"];
         // Removes the second spawn object while the level still refers to it, so the complaint is
         // expected under the level's name.
         spawns.erase(spawns.begin() + 1);
       },
       "level", "spawns/1: no object with id 'spawn1'"},
      {"floor without its spawn point",  // told by the scene object's name, "Level"
       [](auto& m) {
         for (auto& p : Object(m, "level")["properties"])
           if (p["name"] == "json:components") {
             // The property holds JSON as plain text, so the edit is textual. If the exact
             // spelling is not found, replace throws and the test fails rather than going on with
             // an undamaged map.
             std::string text = p["value"], both = "\"#spawn0\", \"#spawn1\"";
             text.replace(text.find(both), both.size(), "\"#spawn0\"");
             p["value"] = text;
           }
       },
       "level", ", LevelTaskManager: 2 floors but 1 spawn points"},
      {"weapon that is gone",
       [](auto& m) {
         auto& weapons = Layer(m, "Weapons")["objects"];
         for (size_t i = 0; i < weapons.size(); ++i)
           if (weapons[i]["name"] == "rifleE5") weapons.erase(weapons.begin() + static_cast<long>(i));
       },
       "e5", "points at object id"},
      {"misspelt property", [](auto& m) { SetProperty(Object(m, "bomb"), "tempalte", "string", "x"); }, "bomb",
       "unknown property 'tempalte'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case damages its own copy, so the damage does not add up from case to case.
    engine::JsonValue map = *exported;
    std::string named = c.object == "level" || c.object == "e5" ? Described(map, c.object) : "";  // before it goes
    c.breakIt(map);
    if (named.empty()) named = Described(map, c.object);
    ImportResult r = Import(map);
    // One matching message is enough: it must begin with the map path and the object and contain
    // the expected fragment. Further problems caused by the same damage are allowed.
    bool found = false;
    for (auto& p : r.problems)
      found = found || (p.rfind(kMap + ": " + named, 0) == 0 && p.find(c.says) != std::string::npos);
    EXPECT_TRUE(found) << "expected a message naming " << named << " that says " << c.says << "; got:\n"
                       << Joined(r.problems);
  }
}

}  // namespace
}  // namespace mapimport

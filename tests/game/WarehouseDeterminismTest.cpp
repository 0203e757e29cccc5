// Warehouse played whole, headless, from recorded input and a seed: the
// same input and seed give the same final state (a hash of every object's
// pose and active flag), run after run in one process and in fresh
// processes; another seed or one changed input frame gives another state.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/Statics.h"
#include "engine/input/ScreenMapping.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/render/Screen.h"
#include "game/UI/MainMenu/SavesManager.h"
#include "game/Weapon/Bullet.h"
#include "tests/game/LevelWorld.h"

namespace game::testing {
namespace {

using engine::Vec2;

// One stretch of recorded input, held from its first frame until the next.
struct Hold {
  int from;
  Vec2 walk;           // the Horizontal and Vertical axes
  Vec2 aim;            // the world point the mouse is kept over
  bool fire;           // the left button held
  bool space = false;  // Space held (the briefing's advance key)
};

// The briefing read with Space (each press completes a line, the next moves
// on), floor 0 cleared with the start rifle and left by its exit, while the
// floor-1 guards patrol; the player lands on floor 1 before the end.
std::vector<Hold> Recording() {
  std::vector<Hold> r;
  for (int press = 0; press < 8; ++press) {  // four lines, two presses each
    r.push_back({66 + press * 4, {0, 0}, {12, 6}, false, true});
    r.push_back({68 + press * 4, {0, 0}, {12, 6}, false});
  }
  const std::vector<Hold> route = {
      {110, {-1, 0.67f}, {12, 10}, false},                                    // to the door
      {172, {0, 1}, {12, 10}, false},                                         // up through it, behind the pillar
      {208, {1, 0}, {10.5f, 9.5f}, false},                                    // out from behind it at the first guard
      {222, {0, 0}, {10.5f, 9.5f}, true},    {262, {1, 0}, {17, 10}, false},  // east along the corridor, under the gap
      {340, {0, 0}, {16.3f, 13}, false},     {380, {0, 0}, {16.3f, 13}, true},  // the bat guard comes through it
      {520, {0, 1}, {17, 15}, false},                                           // north into the hall
      {556, {-0.43f, 1}, {6.3f, 19}, false}, {628, {0, 0}, {6.3f, 19}, true},   // the office lookout, through the glass
      {700, {0, -1}, {3, 20}, false},  // round to the office door and in to the exit
      {764, {-1, 0}, {3, 20}, false},        {858, {0, 1}, {3, 20}, false},  // the door arms the bomb
      {883, {-0.6f, 1}, {3, 20}, false},     {931, {0, 0}, {3, 20}, false},  // on floor 1
  };
  r.insert(r.end(), route.begin(), route.end());
  return r;
}
const std::vector<Hold> kRecording = Recording();
constexpr int kFrames = 1140;
constexpr unsigned kSeed = 3;
// Set in a copy of this test binary started by the test: it plays once and prints the hash.
constexpr const char* kChildVariable = "STOREYS_WAREHOUSE_HASH_ONLY";
constexpr const char* kHashLine = "warehouse hash: ";

// FNV-1a, 64 bits.
class Fnv1a {
 public:
  void Add(const void* data, size_t size) {
    for (size_t i = 0; i < size; ++i) {
      hash_ ^= static_cast<const unsigned char*>(data)[i];
      hash_ *= 1099511628211ull;
    }
  }
  void Add(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    Add(&bits, sizeof bits);
  }
  uint64_t value() const { return hash_; }

 private:
  uint64_t hash_ = 14695981039346656037ull;
};

// The final state's hash and what happened on the way.
struct Outcome {
  uint64_t hash = 0;
  int mostBullets = 0;       // bullets in flight at once, at most
  int enemiesKilled = 0;     // by the end
  float furthestPatrol = 0;  // the farthest a living floor-1 enemy walked from its start
  int floorBefore = -1, floorAfter = -1;
};

class WarehouseDeterminismTest : public LevelWorld {
 protected:
  // Every static back to its first value, as when the game starts: the
  // engine's (scenes, time, frame, input, assets) and the game's
  // carry-over statics; an empty settings store holding only the upgrade
  // record (a rifle to start with, hit points to live through the floor).
  static void StartFresh(unsigned seed) {
    ResetStatics();
    engine::Statics::ResetAll();
    engine::PhysicsLayers::Reload();
    engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
    Store().DeleteAll();
    Perks perks;
    perks.hp = 30;  // ten times the shop's best vest: the most a stored record keeps
    perks.startWeapon = 2;
    StorePerks(perks);
    SavesManager::InputForPC = true;  // as --pc: the mouse aims and fires
    engine::Random::Seed(seed);
  }

  static uint64_t Hash(const engine::Scene& scene) {
    Fnv1a h;
    for (const auto& o : scene.objects()) {
      engine::Vec3 p = o->transform().position();
      engine::Quat q = o->transform().rotation();
      for (float v : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) h.Add(v);
      bool active = o->activeSelf();
      h.Add(&active, sizeof active);
    }
    return h.value();
  }

  static Outcome Play(const std::vector<Hold>& input, unsigned seed) {
    StartFresh(seed);
    Outcome run;
    std::vector<std::string> errors;
    if (!engine::SceneManager::LoadNow("Warehouse", errors)) {
      ADD_FAILURE() << (errors.empty() ? "Warehouse did not load" : errors.front());
      return run;
    }
    engine::Scene& scene = *engine::SceneManager::activeScene();  // the floors share one scene
    std::vector<std::pair<engine::Transform*, Vec2>> patrols;
    for (const char* id : {"e4", "e5", "e6", "e7"})
      if (engine::GameObject* e = scene.FindById(id))
        patrols.push_back({&e->transform(), e->transform().position().xy()});
    run.floorBefore = LevelTaskManager::floor;
    size_t next = 0;
    const Hold* held = nullptr;
    for (int frame = 0; frame < kFrames; ++frame) {
      if (next < input.size() && input[next].from == frame) {
        held = &input[next++];
        engine::Input::InjectAxis("Horizontal", held->walk.x);
        engine::Input::InjectAxis("Vertical", held->walk.y);
        engine::Input::InjectMouseButton(0, held->fire);
        engine::Input::InjectKey(engine::Key::Space, held->space);
      }
      if (held) engine::Input::InjectMouseMove(engine::ScreenMapping::worldToScreen(held->aim));
      Steps(1);
      run.mostBullets = std::max(run.mostBullets, static_cast<int>(scene.FindAll<Bullet>().size()));
    }
    for (Enemy* e : scene.FindAll<Enemy>()) run.enemiesKilled += e->isKilled;
    for (auto& [t, start] : patrols)
      if (!t->gameObject().GetComponent<Enemy>()->isKilled)
        run.furthestPatrol = std::max(run.furthestPatrol, Vec2::Distance(t->position().xy(), start));
    run.floorAfter = LevelTaskManager::floor;
    run.hash = Hash(scene);
    return run;
  }

  // A fresh copy of this test binary that plays once and prints the hash.
  static FILE* StartChild() {
    const ::testing::TestInfo* me = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string command = std::string(kChildVariable) + "=1 '" +
                          std::filesystem::read_symlink("/proc/self/exe").string() +
                          "' --gtest_filter=" + me->test_suite_name() + "." + me->name();
    return popen(command.c_str(), "r");
  }
  static std::string HashOf(FILE* child) {
    std::string hash;
    if (!child) return hash;
    char line[512];
    while (std::fgets(line, sizeof line, child))
      if (std::strncmp(line, kHashLine, std::strlen(kHashLine)) == 0) hash = line + std::strlen(kHashLine);
    pclose(child);
    while (!hash.empty() && (hash.back() == '\n' || hash.back() == '\r')) hash.pop_back();
    return hash;
  }
  static std::string Hex(uint64_t v) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
  }
};

TEST_F(WarehouseDeterminismTest, SameInputAndSeedGiveTheSameStateInOneProcessAndAcrossProcesses) {
  if (std::getenv(kChildVariable)) {
    std::printf("%s%s\n", kHashLine, Hex(Play(kRecording, kSeed).hash).c_str());
    return;
  }
  // Two fresh processes play while this one does, twice.
  FILE* first = StartChild();
  FILE* second = StartChild();
  Outcome run = Play(kRecording, kSeed);
  EXPECT_GT(run.mostBullets, 0) << "shots were fired";
  EXPECT_EQ(run.enemiesKilled, 3) << "floor 0 was cleared";
  EXPECT_GT(run.furthestPatrol, 1.0f) << "the floor-1 guards walked their patrols";
  EXPECT_EQ(run.floorBefore, 0);
  EXPECT_EQ(run.floorAfter, 1) << "the exit took the player to floor 1";

  EXPECT_EQ(Play(kRecording, kSeed).hash, run.hash) << "a second run in the same process";
  EXPECT_EQ(HashOf(first), Hex(run.hash)) << "another process";
  EXPECT_EQ(HashOf(second), Hex(run.hash)) << "a third process";
}

TEST_F(WarehouseDeterminismTest, AnotherSeedOrOneChangedInputFrameGivesAnotherState) {
  uint64_t recorded = Play(kRecording, kSeed).hash;
  EXPECT_NE(Play(kRecording, kSeed + 1).hash, recorded) << "another seed";
  std::vector<Hold> changed = kRecording;
  changed[16].from += 1;  // the first walk one frame later
  EXPECT_NE(Play(changed, kSeed).hash, recorded) << "one input frame changed";
}

}  // namespace
}  // namespace game::testing

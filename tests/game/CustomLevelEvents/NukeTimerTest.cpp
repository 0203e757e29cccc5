// The bomb's countdown, its blast and its growth, armed or stopped.
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "game/CustomLevelEvents/NukeTimer.h"
#include "tests/game/LevelWorld.h"

namespace game::testing {
namespace {

constexpr float kTargetSize = 5;
constexpr float kGrowTime = 1;
constexpr float kNever = 1e9f;
constexpr float kFrame = 1.0f / 64;  // exact in binary, so a second is 64 frames to the bit

// What one run of the countdown showed and did, seen step by step.
struct Countdown {
  std::vector<std::string> texts;  // each change of the label, in order
  float zeroAt = -1;               // seconds after StartTimer when "0" showed
  float clearedAt = -1;            // … and when the label went empty
  float blastAt = -1;              // … and when particles, sound and shake had all begun
  bool particles = false, sound = false, shook = false;
  float scale = 1;  // the body's scale at the end
};

class NukeTimerTest : public LevelWorld {
 protected:
  void LoadBomb(int timeToEscape) {
    LoadHere(Room(12, 8) + R"(,
      { "name": "Rig", "components": [ { "type": "CameraPositionManager", "cameraTransform": "#shaken" } ],
        "children": [ { "id": "shaken", "name": "Shaken" } ] },
      { "template": "@templates/NukeBomb.json", "id": "bomb", "position": [8, 5],
        "set": { "Body:NukeTimer": { "timeToEscape": )" +
                 std::to_string(timeToEscape) + R"(, "targetSize": 5, "growTime": 1 } } })",
             {3, 3});
    Steps(1);
  }
  static NukeTimer& Bomb() { return Get<NukeTimer>("Body"); }

  // Arms the bomb and plays 4.5 s past its count, stopping it `stopAt` seconds in.
  static Countdown Play(float stopAt) {
    Countdown run;
    NukeTimer& bomb = Bomb();
    const std::string& label = Get<engine::TextMesh>("Countdown").text;
    const float start = Now();
    auto note = [&] {
      const float t = Now() - start;
      if (run.texts.empty() || run.texts.back() != label) {
        run.texts.push_back(label);
        if (label == "0") run.zeroAt = t;
        if (label.empty()) run.clearedAt = t;
      }
      run.particles |= Get<engine::ParticleSystem>("Body").isPlaying();
      run.sound |= Get<engine::AudioSource>("Body").isPlaying();
      run.shook |= Object("Shaken").transform().localPosition().xy().Length() > 0.01f;
      if (run.blastAt < 0 && run.particles && run.sound && run.shook) run.blastAt = t;
    };
    bomb.StartTimer();
    note();
    bool stopped = false;
    const float end = static_cast<float>(std::max(bomb.timeToEscape, 0)) + 4.5f;
    while (Now() - start < end) {
      if (!stopped && Now() - start >= stopAt - 1e-4f) {
        bomb.StopBomb();
        stopped = true;
      }
      RunFrames(1, kFrame);
      note();
    }
    run.scale = Object("Body").transform().localScale().x;
    return run;
  }
};

TEST_F(NukeTimerTest, CountsDownBlowsAndGrowsOnlyWhileArmed) {
  struct Case {
    const char* name;
    int timeToEscape;
    float stopAt;
    std::vector<std::string> texts;
    float zeroAt;
    float scaleMin, scaleMax;
  };
  const std::vector<Case> cases = {
      {"armed to the end", 3, kNever, {"3", "2", "1", "0", ""}, 3, kTargetSize, kTargetSize},
      {"a count of 0 blows at once", 0, kNever, {"0", ""}, 0, kTargetSize, kTargetSize},
      {"a negative count blows at once", -4, kNever, {"0", ""}, 0, kTargetSize, kTargetSize},
      {"stopped before the end: the blast without the growth", 3, 1.5f, {"3", "2", "1", "0", ""}, 3, 1, 1},
      // Halfway through the growth (linear from 1 to 5): it holds near 3.
      {"stopped while growing: the growth stays where it is", 2, 2 + kGrowTime / 2, {"2", "1", "0", ""}, 2, 2.6f, 3.4f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadBomb(c.timeToEscape);
    Countdown run = Play(c.stopAt);
    EXPECT_EQ(run.texts, c.texts);
    EXPECT_NEAR(run.zeroAt, c.zeroAt, 1e-4f);
    EXPECT_NEAR(run.clearedAt, c.zeroAt + 1, 1e-4f) << "\"0\" shows for one second";
    // The shake's first jolt moves the camera in the next tween advance.
    EXPECT_NEAR(run.blastAt, c.zeroAt, kFrame + 1e-4f) << "particles, sound and shake come with \"0\", armed or not";
    EXPECT_GE(run.scale, c.scaleMin - 1e-3f);
    EXPECT_LE(run.scale, c.scaleMax + 1e-3f);
    EXPECT_EQ(Bomb().canExplode, c.stopAt == kNever);
  }
}

// The blast zone, switched on as a level arms the bomb, grows with the body
// when it blows (radius 0.5 × the target size 5 = 2.5) and kills the player
// it reaches; one farther away, or a bomb whose blast was never switched
// on, leaves the player alive.
TEST_F(NukeTimerTest, TheBlastKillsOnlyThePlayerItReaches) {
  struct Case {
    const char* name;
    float distance;  // of the player from the bomb
    bool blastOn;
    bool killed;
  };
  const Case cases[] = {
      {"within the grown blast", 2.0f, true, true},
      {"beyond it", 3.5f, true, false},
      {"the blast never switched on", 2.0f, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadHere(Room(12, 8) + R"(,
      { "template": "@templates/NukeBomb.json", "id": "bomb", "position": [8, 5],
        "set": { "Body:NukeTimer": { "timeToEscape": 1, "targetSize": 5, "growTime": 1 },
                 "Body/Blast:ActionTrigger": { "onPlayerEnter": [ { "target": "#player", "call": "PlayerController.Kill" } ] } } })",
             {8 - c.distance, 5});
    Steps(1);
    Bomb().StartTimer();
    if (c.blastOn) Object("Blast").SetActive(true);
    RunFrames(60, kFrame);
    EXPECT_FALSE(Get<PlayerController>("Player").isDeath) << "the armed bomb harms no one before it blows";
    RunFrames(150, kFrame);
    EXPECT_EQ(Get<PlayerController>("Player").isDeath, c.killed);
  }
}

}  // namespace
}  // namespace game::testing

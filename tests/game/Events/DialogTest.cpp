// Dialogue zones and the dialogue window: who sets a zone off, the taps
// that open, complete, advance and close, the typing of each line, the
// camera, the controls, the player's hold and the zone's end.
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/Camera/CameraPositionManager.h"
#include "game/Events/DialogCollider.h"
#include "game/Player/Interactor.h"
#include "game/UI/DialogUI.h"
#include "tests/game/LevelWorld.h"

namespace game::testing {
namespace {

using engine::Input;
using engine::Key;
using engine::Vec2;

// Plays whole dialogues through injected input: a test loads a level from JSON, puts the player
// into a zone, then alternates waits and taps and reads the window's text, the camera's target and
// the game's static flags. Time runs in steps of 0.02 s. The waits rely on the window opening for
// about one second and then typing a character every 0.1 s, so the moment of a tap decides whether
// it is ignored, completes a line or moves on. Separate counters tell activations from ends.
enum class Via { Space, Touch, PadA };

class DialogTest : public LevelWorld {
 protected:
  // Zones are 2 by 2 around their centre: kZone covers x 7 to 9 and y 4 to 6, kOtherZone x 3 to 5
  // and y 7 to 9. They do not overlap, and kOutside lies in neither.
  static constexpr Vec2 kZone{8, 5}, kOtherZone{4, 8}, kOutside{2, 2}, kBoss{14, 8};
  static constexpr const char* kTwoLines =
      R"([ { "portrait": "@sprites/portraits/boss.png", "text": "Hello", "cameraTargetPosition": "#boss" },
           { "portrait": "@sprites/portraits/player.png", "text": "Hi" } ])";

  // A zone with `lines` (a JSON list) and further DialogCollider fields.
  static std::string Zone(const std::string& name, Vec2 at, const std::string& lines, const std::string& extra = "") {
    // `extra` is raw JSON placed behind the dialog list; its comma is added only when there is
    // something to add, since a stray one would break the object. The links #window and #ends
    // resolve only in a level built by LoadWith.
    return R"({ "id": ")" + name + R"(", "name": ")" + name + R"(", "layer": "Zone", "position": )" + At(at) +
           R"(, "components": [
        { "type": "BoxCollider2D", "size": [2, 2], "isTrigger": true },
        { "type": "DialogCollider", "dialogUI": "#window", "playerRotation": [0, 0, 90], "dialog": )" +
           lines + (extra.empty() ? "" : ", " + extra) + R"(,
          "onDialogActivated": [ { "target": "#counter", "call": "EventCounter.Count" } ],
          "onDialogEnd": [ { "target": "#ends", "call": "EventCounter.Count" } ] } ] })";
  }
  // The level with the dialogue window (0.1 s a character), a camera rig
  // following the player, an armed enemy that never sees the player
  // unless told to, and `zones`.
  void LoadWith(const std::string& zones) {
    LoadHere(Room(16, 10) + ",\n" + Manager() + ",\n" + Point("boss", kBoss) + R"(,
      { "id": "ends", "name": "Ends", "components": [ { "type": "EventCounter" } ] },
      { "name": "Rig", "components": [ { "type": "CameraPositionManager", "target": "#player" } ] },
      { "template": "@templates/DialogWindow.json", "id": "window",
        "set": { "DialogUI": { "mobileControls": "#canvas/Controls", "printCooldown": 0.1 } } },
      )" + WeaponAt("Pistol", "Gun", {14, 2}) +
                 ",\n" + EnemyAt("E", {14, 2}, R"("weapon": "#Gun", "canAttack": true, "visionRange": 0.01)") + ",\n" +
                 zones,
             kOutside);
    Steps(2);
  }

  static DialogUI& Window() { return Get<DialogUI>("DialogWindow"); }
  // `name` must be a child that the window template has, as the result of Find is used directly.
  static engine::GameObject& Part(const char* name) {
    return Object("DialogWindow").transform().Find(name)->gameObject();
  }
  static std::string Shown() { return Part("Text").GetComponent<engine::Text>()->text; }
  static bool PortraitShown() { return Part("Portrait").activeSelf(); }
  static std::string Background() { return Part("Background").GetComponent<engine::Animator>()->currentState(); }
  static float ControlsAlpha() { return Object("Controls").GetComponent<engine::CanvasGroup>()->alpha; }
  static engine::Transform* CameraTarget() { return CameraPositionManager::Instance.Get()->target.Get(); }
  static int Ends() { return Get<EventCounter>("Ends").count; }

  static void Enter(Vec2 zone = kZone) {
    Place("Player", zone);
    Steps(1);
  }
  // The added half rounds to the nearest step: 1.2 s gives 60, and a quotient that lands just
  // under a whole number does not lose one.
  static void Wait(float seconds) { Steps(static_cast<int>(seconds / 0.02f + 0.5f)); }
  // Down in one frame, up in the next. The pad's A comes with F, as from the pad.
  static void Tap(Via via = Via::Space) {
    // Typing runs on during the tap's two frames, so a tap that starts a line already shows its
    // first letter.
    Press(via, true);
    Steps(1);
    Press(via, false);
    Steps(1);
  }
  static void Press(Via via, bool down) {
    if (via == Via::Touch) {
      Input::InjectTouch(0, down ? engine::TouchPhase::Began : engine::TouchPhase::Ended, {960, 540});
    } else if (via == Via::PadA) {
      Input::InjectKey(Key::GamepadA, down);
      Input::InjectKey(Key::F, down);
    } else {
      Input::InjectKey(Key::Space, down);
    }
  }
};

TEST_F(DialogTest, TapsOpenCompleteAdvanceAndClose) {
  struct Step {
    float wait;  // seconds before the tap
    // Read after the tap's two frames; an empty string means the window is still opening or has
    // closed.
    const char* shown;
    bool active;
  };
  struct Case {
    const char* what;
    const char* lines;
    Via via;
    std::vector<Step> steps;
  };
  // "Hello" takes 0.5 s to type, so it is finished about 1.5 s after entry. A tap at 1.1 or 1.2 s
  // therefore completes it and a second one is needed to move on, while at 2.0 s a single tap
  // closes. In the first case the ignored tap at 0.5 s plus 1.6 s more also lands after the end of
  // typing.
  const Case cases[] = {
      {"a tap during the opening is ignored",
       R"([ { "text": "Hello" } ])",
       Via::Space,
       {{0.5f, "", true}, {1.6f, "", false}}},
      {"a half-typed line completes, the next tap types the next line",
       kTwoLines,
       Via::Touch,
       {{1.2f, "Hello", true}, {0, "H", true}, {0.3f, "", false}}},
      {"a line that finished typing closes with one tap", R"([ { "text": "Hello" } ])", Via::PadA, {{2.0f, "", false}}},
      {"one line tapped during typing needs a second tap",
       R"([ { "text": "Hello" } ])",
       Via::Space,
       {{1.1f, "Hello", true}, {0, "", false}}},
      {"an empty line is complete at once",
       R"([ { "text": "" }, { "text": "Hi" } ])",
       Via::Space,
       {{1.05f, "H", true}, {0.3f, "", false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a newly loaded level, so both counters start from 0 and the totals at the end
    // belong to this case alone.
    LoadWith(Zone("Zone", kZone, c.lines));
    Enter();
    // One step after entry the hold is already complete: controls hidden, player turned to the
    // zone's playerRotation, background opening.
    ASSERT_TRUE(DialogUI::isDialogActive);
    EXPECT_FALSE(PlayerController::canMove);
    EXPECT_EQ(ControlsAlpha(), 0);
    EXPECT_EQ(Background(), "textBG_open");
    EXPECT_NEAR(Object("Player").transform().angle(), 90, 0.1f);
    for (const Step& s : c.steps) {
      Wait(s.wait);
      Tap(c.via);
      EXPECT_EQ(Shown(), s.shown);
      EXPECT_EQ(DialogUI::isDialogActive, s.active);
    }
    EXPECT_FALSE(Window().windowOpen);
    EXPECT_FALSE(PortraitShown());
    EXPECT_EQ(Background(), "textBG_close");
    EXPECT_TRUE(PlayerController::canMove);
    EXPECT_EQ(ControlsAlpha(), 1);
    EXPECT_EQ(Counted(), 1);
    EXPECT_EQ(Ends(), 1);
  }
}

TEST_F(DialogTest, ASkippedLineLeavesTheNextLineAlone) {
  LoadWith(Zone("Zone", kZone, R"([ { "text": "abcdef" }, { "text": "XY" } ])"));
  Enter();
  // 1.15 s is chosen to fall between two characters, when the typing of the first line still has a
  // pending step that the tap must cancel.
  Wait(1.15f);  // "ab" typed, the routine waiting to type "c"
  Tap();
  ASSERT_EQ(Shown(), "abcdef");
  Tap();
  for (int i = 0; i < 40; ++i) {
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // shown text is a prefix of "XY"; the empty text passes too. A leftover "c" from the first
    // line would fail here on the very frame it appears.
    ASSERT_EQ(std::string("XY").rfind(Shown(), 0), 0u) << "frame " << i << " shows '" << Shown() << "'";
    Steps(1);
  }
  EXPECT_EQ(Shown(), "XY") << "the next line types to its end";
}

TEST_F(DialogTest, TypingGoesByWholeCharacters) {
  LoadWith(Zone("Zone", kZone, R"([ { "text": "Ça – ok" } ])"));
  Enter();
  std::vector<std::string> shown;
  // 100 frames are 2 s, enough for the opening and seven characters at 0.1 s. A character lasts
  // about five frames, so looking at every frame misses none, and only changes are recorded.
  for (int i = 0; i < 100; ++i) {
    if (shown.empty() || shown.back() != Shown()) shown.push_back(Shown());
    Steps(1);
  }
  // "Ç" and the dash take several bytes in UTF-8; typing byte by byte would add entries with
  // broken characters between these.
  const std::vector<std::string> expected = {"", "Ç", "Ça", "Ça ", "Ça –", "Ça – ", "Ça – o", "Ça – ok"};
  EXPECT_EQ(shown, expected);
}

TEST_F(DialogTest, OnlyNecessaryZonesSpeakAfterACheckpoint) {
  struct Case {
    bool necessary;
    bool shouldStart;
    bool speaks;
  };
  // A zone speaks if it is necessary or the flag is set; only the optional zone with the flag
  // cleared stays silent.
  const Case cases[] = {{true, true, true}, {true, false, true}, {false, true, true}, {false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.necessary ? "necessary" : "optional") + (c.shouldStart ? ", fresh" : ", reloaded"));
    LoadWith(Zone("Zone", kZone, kTwoLines, std::string(R"("isNecessary": )") + (c.necessary ? "true" : "false")));
    // Set after the level has loaded and before the player enters, so the flag has to count at the
    // moment of entry.
    LevelTaskManager::shouldStartDialog = c.shouldStart;
    Enter();
    EXPECT_EQ(DialogUI::isDialogActive, c.speaks);
    EXPECT_EQ(PlayerController::canMove, !c.speaks);
    EXPECT_EQ(Counted(), c.speaks ? 1 : 0);
  }
}

TEST_F(DialogTest, AZoneDestroyedAfterUseIsGoneOtherwiseItSpeaksAgain) {
  for (bool destroy : {true, false}) {
    SCOPED_TRACE(destroy ? "destroyAfterUse" : "kept");
    LoadWith(Zone("Zone", kZone, R"([ { "text": "Hi" } ])",
                  std::string(R"("destroyAfterUse": )") + (destroy ? "true" : "false")));
    Enter();
    // "Hi" is typed after about 1.2 s, so at 1.5 s one tap is enough to close.
    Wait(1.5f);
    Tap();
    ASSERT_FALSE(DialogUI::isDialogActive);
    EXPECT_EQ(Named("Zone"), destroy ? 0 : 1);
    // Stepping out first makes the second Enter a new entry; a kept zone then counts to 2, a
    // destroyed one stays at 1.
    Place("Player", kOutside);
    Steps(2);
    Enter();
    EXPECT_EQ(DialogUI::isDialogActive, !destroy);
    EXPECT_EQ(Counted(), destroy ? 1 : 2);
  }
}

TEST_F(DialogTest, AnEmptyDialogueEndsAtOnce) {
  LoadWith(Zone("Zone", kZone, "[]", R"("destroyAfterUse": true)"));
  // With no lines there is nothing to open: both events fire and control returns within the step
  // of the entry.
  Enter();
  EXPECT_FALSE(DialogUI::isDialogActive);
  EXPECT_TRUE(PlayerController::canMove);
  EXPECT_EQ(ControlsAlpha(), 1);
  EXPECT_EQ(Counted(), 1);
  EXPECT_EQ(Ends(), 1);
  Steps(1);
  EXPECT_EQ(Named("Zone"), 0);
  // Longer than a normal opening, so a window that had been left opening would be ready to take
  // the tap and raise the end count.
  Wait(1.2f);
  Tap();  // no window left open to take it
  EXPECT_TRUE(PlayerController::canMove);
  EXPECT_EQ(Ends(), 1);
}

TEST_F(DialogTest, EachLineAimsTheCameraALineWithoutATargetKeepsThePlayer) {
  LoadWith(Zone("Zone", kZone, kTwoLines));
  engine::Transform* player = &Object("Player").transform();
  Enter();
  EXPECT_EQ(CameraTarget(), player) << "the opening leaves the camera alone";
  Wait(1.1f);
  EXPECT_EQ(CameraTarget(), &Object("boss").transform());
  EXPECT_TRUE(PortraitShown());
  // Of the four taps, the first completes "Hello", the second starts "Hi" and sends the camera
  // back to the player, the third completes "Hi" and the fourth closes.
  Tap();
  Tap();
  EXPECT_EQ(CameraTarget(), player);
  Tap();
  Tap();
  ASSERT_FALSE(DialogUI::isDialogActive);
  EXPECT_EQ(CameraTarget(), player);
}

TEST_F(DialogTest, ThePadsAAdvancesWithoutTakingAWeapon) {
  LoadWith(Zone("Zone", kZone, R"([ { "text": "Hi" } ])") + ",\n" + WeaponAt("Pistol", "Loose", kZone));
  Enter();
  Steps(2);
  // Without a weapon in reach, the F that comes with the pad's A would have nothing to take and
  // the final check would prove nothing.
  ASSERT_EQ(Interactor::currentObject.Get(), &WeaponNamed("Loose")) << "the pistol is in reach";
  Wait(1.05f);
  Tap(Via::PadA);  // completes "Hi"
  Tap(Via::PadA);  // closes
  EXPECT_FALSE(DialogUI::isDialogActive);
  EXPECT_EQ(WeaponManager::currentWeapon.Get(), nullptr);
}

TEST_F(DialogTest, LeavingTheSceneMidDialogueFreesTheSticksOfTheNext) {
  LoadWith(Zone("Zone", kZone, kTwoLines));
  Enter();
  Wait(1.2f);
  ASSERT_TRUE(DialogUI::isDialogActive);
  // The flag is static and would outlive the scene, and the new level has no window that could
  // clear it.
  LoadHere(Room(8, 8), kOutside);  // a level without a dialogue window
  EXPECT_FALSE(DialogUI::isDialogActive);
}

TEST_F(DialogTest, ASecondDialogueWhileOneRunsIsIgnored) {
  LoadWith(Zone("Zone", kZone, kTwoLines) + ",\n" + Zone("Other", kOtherZone, R"([ { "text": "Other" } ])"));
  Enter();
  Enter(kOtherZone);
  // Asks the window directly, past the zones, so the refusal is shown to lie in StartDialog as
  // well.
  Window().StartDialog({DialogLine{{}, "Call", {}}}, nullptr, {});
  EXPECT_EQ(Counted(), 1) << "the second zone stays silent";
  Wait(1.2f);
  Tap();
  // The first line of the first zone is still there, so neither later request replaced the running
  // dialogue.
  EXPECT_EQ(Shown(), "Hello");
  Tap();
  Tap();
  Tap();
  EXPECT_FALSE(DialogUI::isDialogActive);
  EXPECT_EQ(Ends(), 1);
}

TEST_F(DialogTest, EnemiesHoldFireAndOnlyALivingPlayerGetsControlBack) {
  LoadWith(Zone("Zone", kZone, R"([ { "text": "Hi" } ])"));
  Enemy& enemy = EnemyNamed("E");
  Weapon& gun = WeaponNamed("Gun");
  // 30 units reach across the whole 16 by 10 room, so from here on only the dialogue keeps the
  // enemy from shooting.
  enemy.visionRange = 30;
  Enter();
  Steps(2);
  ASSERT_TRUE(enemy.isPlayerVisible);
  enemy.angerValue = 1;
  Wait(1.5f);
  // canShoot drops when the gun fires, so while it stays true no shot has been made.
  EXPECT_TRUE(gun.canShoot) << "no shot while the player is held";
  Tap();
  ASSERT_FALSE(DialogUI::isDialogActive);
  Steps(2);
  EXPECT_FALSE(gun.canShoot) << "it fires once the dialogue is over";

  // A second level for the killed player; `enemy` and `gun` refer to the first one and must not be
  // used below.
  LoadWith(Zone("Zone", kZone, R"([ { "text": "Hi" } ])"));
  Enter();
  Wait(1.5f);
  Get<PlayerController>("Player").Kill();
  Tap();
  EXPECT_FALSE(DialogUI::isDialogActive);
  EXPECT_FALSE(PlayerController::canMove);
}

}  // namespace
}  // namespace game::testing

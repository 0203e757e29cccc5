// The bullet selector pop-up (opening, counts, choice, closing by itself)
// and the round counter beside it, on the real in-level canvas.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/Events/UpgradesLoader.h"
#include "game/Player/WeaponManager.h"
#include "game/UI/BulletCounter.h"
#include "game/UI/BulletSelector.h"
#include "game/UI/MainMenu/SavesManager.h"
#include "game/Weapon/Weapon.h"
#include "tests/game/GameWorld.h"

using namespace game;
using game::testing::GameWorld;

namespace {

constexpr int kOpeningSteps = 35;  // 0.5 s slide and 0.2 s fade at 0.02 s a step
constexpr int kStayOpenSteps = 150;

class BulletSelectorTest : public GameWorld {
 protected:
  // Perk 2 (the round counter) and perk 7 (the bandana) as given; the
  // other perks plain; `stock` special rounds.
  static void StoreRecord(bool counter, bool bandana, std::vector<int> stock) {
    auto perk = [](int level, bool on) { return UpgradesItem{{}, "perk", "", on, level, {{0, 1}, {10, 1}}}; };
    UpgradeSaves record;
    record.percsUpgradeItems = {
        perk(1, true), perk(1, true), perk(counter ? 1 : 0, counter), perk(1, true), perk(1, true),
        perk(1, true), perk(1, true), perk(bandana ? 1 : 0, bandana)};
    record.bulletsCount = std::move(stock);
    GameWorld::StoreRecord(record);
  }
  // A level with a pistol of `loaded` rounds and a bat lying about.
  void LoadWithGuns(int loaded) {
    LoadLevel(R"({ "template": "@templates/Pistol.json", "id": "gun", "position": [0, 3],
                   "set": { "Weapon": { "bulletsLoaded": )" +
              std::to_string(loaded) + R"( } } },
                 { "template": "@templates/Bat.json", "id": "bat", "position": [3, 0] })");
    Steps(1);
  }
  static BulletSelector& Selector() { return Get<BulletSelector>("BulletSelector"); }
  static engine::CanvasGroup& Buttons() { return *Selector().buttonGroup.Get(); }
  static engine::Slider& Slide() { return *Selector().animationSlider.Get(); }
  static std::vector<std::string> Counts() {
    std::vector<std::string> shown;
    for (auto& label : Selector().countTextObjects) shown.push_back(label.Get()->text);
    return shown;
  }
  // One press of `key`, seen by the next frame.
  static void Press(engine::Key key) {
    engine::Input::InjectKey(key, true);
    Steps(1);
    engine::Input::InjectKey(key, false);
    Steps(1);
  }
  static bool Closed() { return !Selector().isOpen && Slide().value == 0 && Buttons().alpha == 0; }
};

TEST_F(BulletSelectorTest, OpensOnlyWithAGunInHandAndOnce) {
  struct Case {
    const char* what;
    const char* take;  // what the player holds: "" none, "Pistol", "Bat"
    bool opens;
  };
  const Case cases[] = {
      {"empty hands", "", false},
      {"a melee weapon", "Bat", false},
      {"a pistol", "Pistol", true},
  };
  for (const Case& c : cases) {
    StoreRecord(false, false, {5, 12, 0});
    LoadWithGuns(7);
    if (*c.take) Get<Weapon>(c.take).Interact();
    Selector().OpenMenu();
    Steps(3);
    Selector().OpenMenu();  // again while it opens
    EXPECT_EQ(Selector().isOpen, c.opens) << c.what;
    Steps(kOpeningSteps);
    EXPECT_EQ(Buttons().interactable, c.opens) << c.what;
    EXPECT_FLOAT_EQ(Slide().value, c.opens ? 1.f : 0.f) << c.what;
    EXPECT_FLOAT_EQ(Buttons().alpha, c.opens ? 1.f : 0.f) << c.what;
    if (!c.opens) continue;
    EXPECT_EQ(Counts(), (std::vector<std::string>{"7", "5", "12", "0"})) << c.what;
    // One timer: it closes 3 s after it finished opening, not later.
    Steps(kStayOpenSteps - 10);
    EXPECT_TRUE(Selector().isOpen) << c.what << ": still open before its 3 s";
    Steps(10 + kOpeningSteps + 5);
    EXPECT_TRUE(Closed()) << c.what << ": closed by its timer";
    EXPECT_FALSE(Buttons().interactable) << c.what;
    EXPECT_EQ(BulletSelector::currentIndex, -1) << c.what << ": no choice without a button";
  }
}

TEST_F(BulletSelectorTest, AChoiceSetsTheKindAndClosesAndTheCounterFollows) {
  struct Case {
    const char* what;
    bool keys;  // on PC: B opens, 1–4 choose; else the buttons' operations
  };
  const Case cases[] = {{"the buttons", false}, {"the PC keys", true}};
  for (const Case& c : cases) {
    StoreRecord(true, false, {5, 12});
    LoadWithGuns(7);
    SavesManager::InputForPC = c.keys;
    Weapon& gun = Get<Weapon>("Pistol");
    gun.Interact();
    if (c.keys) Press(engine::Key::B);
    else Selector().OpenMenu();
    Steps(kOpeningSteps + 2);
    EXPECT_EQ(Counts(), (std::vector<std::string>{"7", "5", "12", "0"})) << c.what << ": a label past the record stays";
    EXPECT_EQ(Get<engine::Text>("BulletCounter").text, "7") << c.what;

    if (c.keys) Press(engine::Key::Digit3);
    else Selector().SelectBullet(2);
    EXPECT_EQ(BulletSelector::currentIndex, 1) << c.what;
    EXPECT_EQ(gun.bulletPrefab.Get(), UpgradesLoader::Instance.Get()->BulletAt(2)) << c.what;
    EXPECT_FALSE(Buttons().interactable) << c.what << ": the buttons stop at once";
    Steps(kOpeningSteps + 5);
    EXPECT_TRUE(Closed()) << c.what;
    EXPECT_EQ(Get<engine::Text>("BulletCounter").text, "12") << c.what;

    // With empty hands a button only closes the menu.
    gun.Drop();
    Selector().SelectBullet(3);
    EXPECT_EQ(BulletSelector::currentIndex, 1) << c.what;
    SavesManager::InputForPC = false;
  }
}

// A pad has one button for it: the right shoulder opens the menu, and
// pressed again while it is open picks the kind after the chosen one.
TEST_F(BulletSelectorTest, ThePadShoulderOpensAndStepsThroughTheKinds) {
  StoreRecord(false, false, {5, 12, 3});
  LoadWithGuns(7);
  Get<Weapon>("Pistol").Interact();
  const int expected[] = {0, 1, 2, -1};  // ricochet, piercing, breaching, back to the gun's own
  for (int next : expected) {
    Press(engine::Key::GamepadRightShoulder);
    Steps(kOpeningSteps);
    ASSERT_TRUE(Buttons().interactable);
    Press(engine::Key::GamepadRightShoulder);
    EXPECT_EQ(BulletSelector::currentIndex, next);
    Steps(kOpeningSteps + 5);
    ASSERT_TRUE(Closed());
  }
}

// A choice closes the menu while the first opening's timer still waits; a
// second opening replaces that timer with its own.
TEST_F(BulletSelectorTest, AReopenedMenuKeepsItsOwnFullTime) {
  StoreRecord(false, false, {5, 12, 0});
  LoadWithGuns(7);
  Get<Weapon>("Pistol").Interact();
  Selector().OpenMenu();
  Steps(kOpeningSteps + 5);
  Selector().SelectBullet(1);
  Steps(kOpeningSteps + 5);
  ASSERT_TRUE(Closed());
  Selector().OpenMenu();
  Steps(kOpeningSteps + kStayOpenSteps - 10);  // past the first opening's 3 s
  EXPECT_TRUE(Selector().isOpen);
  EXPECT_TRUE(Buttons().interactable);
  Steps(10 + kOpeningSteps + 5);
  EXPECT_TRUE(Closed());
}

TEST_F(BulletSelectorTest, TheCounterStaysOnlyWithItsPerkAndWithoutTheBandana) {
  struct Case {
    const char* what;
    bool counter;
    bool bandana;
    bool stays;
  };
  const Case cases[] = {
      {"perk not bought", false, false, false},
      {"perk bought and on", true, false, true},
      {"perk bought and on, bandana worn", true, true, false},
  };
  for (const Case& c : cases) {
    StoreRecord(c.counter, c.bandana, {0, 0, 0});
    LoadWithGuns(7);
    EXPECT_EQ(Named("BulletCounter"), c.stays ? 1 : 0) << c.what;
    if (!c.stays) continue;
    auto& group = Get<engine::CanvasGroup>("BulletCounter");
    EXPECT_EQ(group.alpha, 0) << c.what << ": hidden with empty hands";
    Get<Weapon>("Pistol").Interact();
    Steps(1);
    EXPECT_EQ(group.alpha, 1) << c.what;
    Get<Weapon>("Bat").Interact();
    Steps(1);
    EXPECT_EQ(group.alpha, 0) << c.what << ": hidden with a melee weapon";
  }
}

// The bandana is read from the record: a counter that starts before the
// player's weapon slot must not see last level's flag.
TEST_F(BulletSelectorTest, TheBandanaCountsEvenBeforeTheWeaponSlotStarts) {
  struct Case {
    const char* what;
    bool bandana;    // in the record
    bool staleFlag;  // the slot's flag as the last level left it
    bool stays;
  };
  const Case cases[] = {
      {"bandana bought, flag not yet set", true, false, false},
      {"bandana gone, flag still set", false, true, true},
  };
  for (const Case& c : cases) {
    StoreRecord(true, c.bandana, {0, 0, 0});
    WeaponManager::haveBandana = c.staleFlag;
    Load(R"({ "scene": "CounterFirst", "objects": [
      { "name": "Level", "components": [ { "type": "UpgradesLoader", "bulletList": ["@templates/Bullet.json"] } ] },
      { "template": "@templates/BulletCounter.json" },
      { "template": "@templates/Player.json", "id": "player" } ] })");
    Steps(1);
    EXPECT_EQ(Named("BulletCounter"), c.stays ? 1 : 0) << c.what;
  }
}

}  // namespace

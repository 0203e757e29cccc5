// Statics: registered game statics go back to their initial values in one
// call, can be found by name, and a second registration changes nothing.
#include "engine/content/Statics.h"

#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

int floorNumber = 1;
std::string playerName = "Ana";
std::vector<int> unlocked = {1};
Vec2 checkpoint{2, 3};
Ref<GameObject> instance;
int resets = 0;
int derived = 10;

TEST(StaticsTest, ResetAllRestoresEveryValueAsFirstRegistered) {
  Statics::Register("StaticsTest.floor", floorNumber);
  Statics::Register("StaticsTest.name", playerName);
  Statics::Register("StaticsTest.unlocked", unlocked);
  Statics::Register("StaticsTest.checkpoint", checkpoint);
  Statics::Register("StaticsTest.instance", instance);
  Statics::RegisterReset("StaticsTest.derived", [] {
    ++resets;
    derived = 10;
  });

  floorNumber = 4;
  Statics::Register("StaticsTest.floor", floorNumber);  // twice: the first initial value stays
  playerName = "Bo";
  unlocked = {1, 2, 3};
  checkpoint = {9, 9};
  Scene scene("statics");
  instance = scene.CreateObject("instance");
  derived = 99;

  Statics::ResetAll();
  EXPECT_EQ(floorNumber, 1);
  EXPECT_EQ(playerName, "Ana");
  EXPECT_EQ(unlocked, std::vector<int>{1});
  EXPECT_EQ(checkpoint, (Vec2{2, 3}));
  EXPECT_FALSE(instance);
  EXPECT_EQ(derived, 10);
  EXPECT_EQ(resets, 1);

  const FieldRef* f = Statics::Find("StaticsTest.floor");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->value, &floorNumber);
  EXPECT_EQ(std::string(f->name), "StaticsTest.floor");
  EXPECT_EQ(Statics::Find("StaticsTest.derived"), nullptr);  // a reset action has no value to read
  EXPECT_EQ(Statics::Find("StaticsTest.nope"), nullptr);
  auto names = Statics::Names();
  EXPECT_EQ(std::count(names.begin(), names.end(), "StaticsTest.floor"), 1);
}

TEST(StaticsTest, ANameStaysReadableAfterManyMoreRegistrations) {
  static int shortOne = 0;
  static int more[64];
  Statics::Register("ST.short", shortOne);  // short enough to live inside the string object
  for (int i = 0; i < 64; ++i) Statics::Register("StaticsTest.more" + std::to_string(i), more[i]);
  const FieldRef* f = Statics::Find("ST.short");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(std::string(f->name), "ST.short");
}

}  // namespace
}  // namespace engine

/*
 * Checks Json::Write and Json::Read on records that list their fields in Describe, which serves
 * both directions. Upgrade sits in a list inside Save, so nested records and arrays are covered as
 * well. A read either succeeds or leaves the record as it was and fills in the error.
 */
#include "engine/storage/Json.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Json;

namespace {

struct Upgrade {
  std::string name;
  // Defaults other than zero let a test tell a field that was left alone from one that was
  // cleared.
  int level = 1;
  float price = 2.5f;
  std::vector<int> steps;
  bool owned = false;

  void Describe(engine::Fields& f) {
    f("name", name);
    f("level", level);
    f("price", price);
    f("steps", steps);
    f("owned", owned);
  }
  bool operator==(const Upgrade&) const = default;
};

struct Save {
  int money = 0;
  std::vector<Upgrade> upgrades;

  void Describe(engine::Fields& f) {
    f("money", money);
    f("upgrades", upgrades);
  }
  bool operator==(const Save&) const = default;
};

Save Sample() { return Save{300, {Upgrade{"Pistol", 3, 0.5f, {1, 2}, true}, Upgrade{"Zoë", 1, 2.5f, {}, false}}}; }

}  // namespace

TEST(JsonTest, WritesDeclaredFieldsInOrderWithoutIndentation) {
  EXPECT_EQ(Json::Write(Upgrade{"Gun", 3, 0.5f, {1, 2}, true}),
            R"({"name":"Gun","level":3,"price":0.5,"steps":[1,2],"owned":true})");
  Save save = Sample();
  Save back;
  std::string error;
  ASSERT_TRUE(Json::Read(Json::Write(save), back, &error)) << error;
  EXPECT_EQ(back, save);
}

TEST(JsonTest, ReadsByNameIgnoringUnknownAndKeepingMissing) {
  Upgrade u;
  u.name = "kept";
  std::string error;
  // The fields come in another order than declared, and the unknown one holds nested values that
  // must be skipped whole. Price and steps are absent and keep what the record had.
  ASSERT_TRUE(Json::Read(R"({"owned":true,"bonus":{"deep":[1,2]},"level":7})", u, &error)) << error;
  EXPECT_EQ(u, (Upgrade{"kept", 7, 2.5f, {}, true}));
}

TEST(JsonTest, BadTextFailsAndLeavesRecordUntouched) {
  // Numbers are not bent to fit: 3.9 is not cut to 3 and 1e40 is too big for an int. The nested
  // case fails at its very last element, after money and one upgrade were already read, so it
  // would expose a half-filled record.
  for (const char* text : {"", "{", "nul", "[1]", "3", R"({"money":"lots"})", R"({"money":3.9})",
                           R"({"money":1,"upgrades":[{"level":2},{"steps":[1,"x"]}]})", R"({"money":1e40})",
                           R"({"upgrades":{}})", "{\"money\":1} trailing"}) {
    Save save = Sample();
    std::string error;
    EXPECT_FALSE(Json::Read(text, save, &error)) << text;
    EXPECT_FALSE(error.empty()) << text;
    EXPECT_EQ(save, Sample()) << "record changed by " << text;
  }
}

TEST(JsonTest, OversizedOrDeepInputIsRefusedBeforeParsing) {
  auto nested = [](int depth) {
    return R"({"money":1,"extra":)" + std::string(depth, '[') + std::string(depth, ']') + "}";
  };
  Save save = Sample();
  std::string error;
  EXPECT_TRUE(Json::Read(nested(127), save, &error)) << error;  // 128 levels with the record
  // The successful read above changed money to 1, so the record is set up afresh for the
  // comparisons below.
  save = Sample();
  for (int depth : {128, 100000}) {
    EXPECT_FALSE(Json::Read(nested(depth), save, &error)) << depth;
    EXPECT_NE(error.find("deeper"), std::string::npos) << error;
    EXPECT_EQ(save, Sample());
  }
  // The padding alone is 16 MiB, so the braces and names around it push the text just past that
  // size.
  std::string huge = R"({"money":2,"pad":")" + std::string(16u << 20, 'x') + "\"}";
  EXPECT_FALSE(Json::Read(huge, save, &error));
  EXPECT_NE(error.find("MiB"), std::string::npos) << error;
  EXPECT_EQ(save, Sample());
}

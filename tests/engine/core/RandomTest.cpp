/*
 * Checks that Random repeats its numbers for a given seed and keeps to its ranges. Every generator
 * here has a fixed seed, so the statistical checks give the same result on each run. Draws advance
 * one sequence per generator, whatever method makes them, so adding or moving a draw changes the
 * values after it.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using engine::Random;

// The first outputs for seed 7 are pinned: a change to the distribution math
// would silently change every replayed level.
TEST(RandomTest, SameSeedGivesSameSequenceOnEveryMachine) {
  Random a(7), b(7);
  std::vector<float> first;
  for (int i = 0; i < 100; ++i) {
    float x = a.Range(-3.0f, 3.0f);
    EXPECT_EQ(x, b.Range(-3.0f, 3.0f));
    EXPECT_EQ(a.Index(10), b.Index(10));
    first.push_back(x);
  }
  // std::mt19937 is fixed by the standard: seed 5489 gives 3499211612 first.
  EXPECT_EQ(Random(5489).NextUInt(), 3499211612u);
  Random pinned(7);
  // These three draws follow each other in one generator; their order is part of what is pinned.
  EXPECT_EQ(pinned.Range(-3.0f, 3.0f), -2.5421505f);
  EXPECT_EQ(pinned.RangeInclusive(0.0f, 10.0f), 2.27339053f);
  EXPECT_EQ(pinned.Index(10), 1);
  Random c(7);
  EXPECT_EQ(c.Range(-3.0f, 3.0f), first[0]);
  c.Reseed(7);
  EXPECT_EQ(c.Range(-3.0f, 3.0f), first[0]);
  Random d(8);
  EXPECT_NE(d.Range(-3.0f, 3.0f), first[0]);
}

TEST(RandomTest, DefaultGeneratorFollowsSeed) {
  Random::Seed(42);
  float a = Random::Default().Range(0.0f, 1.0f);
  int i = Random::Default().Index(1000);
  Random::Seed(42);
  EXPECT_EQ(Random::Default().Range(0.0f, 1.0f), a);
  EXPECT_EQ(Random::Default().Index(1000), i);
}

TEST(RandomTest, RangeStaysInsideItsEnds) {
  struct Case {
    float min, max;
  };
  // Between adjacent floats an open end leaves one possible value, min. In 3 to -3 the open end is
  // -3, the second argument, not the larger one.
  for (Case c : {Case{0.0f, 1.0f}, Case{-5.0f, 5.0f}, Case{1.0f, std::nextafter(1.0f, 2.0f)}, Case{100.0f, 100.0001f},
                 Case{3.0f, -3.0f}}) {
    Random r(1);
    float lo = std::fmin(c.min, c.max), hi = std::fmax(c.min, c.max);
    for (int i = 0; i < 20000; ++i) {
      float x = r.Range(c.min, c.max);
      ASSERT_GE(x, lo) << c.min << ".." << c.max;
      ASSERT_LE(x, hi) << c.min << ".." << c.max;
      ASSERT_NE(x, c.max) << "open end returned for " << c.min << ".." << c.max;
    }
  }
  Random r(1);
  // With equal ends the value comes back even though the end is open.
  EXPECT_EQ(r.Range(2.5f, 2.5f), 2.5f);
  EXPECT_EQ(r.RangeInclusive(-0.0f, -0.0f), -0.0f);
}

TEST(RandomTest, InclusiveRangeReachesBothEnds) {
  // With two adjacent floats as ends, both must come up, and nothing else.
  const float lo = 1.0f, hi = std::nextafter(1.0f, 2.0f);
  Random r(3);
  bool sawLo = false, sawHi = false;
  for (int i = 0; i < 2000; ++i) {
    float x = r.RangeInclusive(lo, hi);
    ASSERT_TRUE(x == lo || x == hi) << x;
    sawLo |= x == lo;
    sawHi |= x == hi;
  }
  EXPECT_TRUE(sawLo && sawHi);
  for (int i = 0; i < 2000; ++i) {
    float x = r.RangeInclusive(2.0f, -2.0f);
    ASSERT_GE(x, -2.0f);
    ASSERT_LE(x, 2.0f);
  }
}

TEST(RandomTest, IndexCoversEveryValueEvenly) {
  Random r(11);
  std::vector<int> counts(6);
  for (int i = 0; i < 60000; ++i) {
    int k = r.Index(6);
    ASSERT_GE(k, 0);
    ASSERT_LT(k, 6);
    ++counts[k];
  }
  // 60000 draws over 6 values give 10000 each; the standard deviation is about 91, so 500 leaves
  // wide room.
  for (int c : counts) EXPECT_NEAR(c, 10000, 500);
  // Zero and negative counts give 0, as a count of 1 does.
  for (int n : {1, 0, -4}) EXPECT_EQ(r.Index(n), 0) << n;
  // Large counts still stay in range.
  for (int i = 0; i < 1000; ++i) {
    int k = r.Index(2147483647);
    ASSERT_GE(k, 0);
    ASSERT_LT(k, 2147483647);
  }
}

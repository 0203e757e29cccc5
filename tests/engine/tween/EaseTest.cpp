#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

using engine::Ease;
using engine::Evaluate;

TEST(Ease, StartMiddleAndEnd) {
  struct Case {
    Ease ease;
    float period;
    float at0, atHalf, at1;
  };
  const Case cases[] = {
      {Ease::Linear, 1, 0, 0.5f, 1},    {Ease::OutExpo, 1, 0, 1 - 1.0f / 32, 1},  // 1 − 2^(−10·½)
      {Ease::InOutSine, 1, 0, 0.5f, 1}, {Ease::Flash, 1, 0, 0.5f, 1},             // one leg: straight to the end
      {Ease::Flash, 2, 0, 1, 0},     // out and back: peak in the middle, ends at the start
      {Ease::Flash, 3, 0, 0.5f, 1},  // out, back, out: halfway back down at ½
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "ease " << static_cast<int>(c.ease) << " period " << c.period);
    EXPECT_NEAR(Evaluate(c.ease, 0, c.period), c.at0, 1e-6f);
    EXPECT_NEAR(Evaluate(c.ease, 0.5f, c.period), c.atHalf, 1e-6f);
    EXPECT_NEAR(Evaluate(c.ease, 1, c.period), c.at1, 1e-6f);
  }
}

TEST(Ease, ShapesBetweenTheEnds) {
  // Out-exponential is fast early, in-out sine slow at both ends.
  EXPECT_NEAR(Evaluate(Ease::OutExpo, 0.1f), 0.5f, 1e-6f);  // half the way in a tenth of the time
  EXPECT_LT(Evaluate(Ease::InOutSine, 0.1f), 0.1f);
  EXPECT_GT(Evaluate(Ease::InOutSine, 0.9f), 0.9f);
  // Progress outside [0, 1] is held at the ends.
  EXPECT_EQ(Evaluate(Ease::OutExpo, -1), 0);
  EXPECT_EQ(Evaluate(Ease::Flash, 2, 3), 1);
  // Flash with two legs rises, then falls symmetrically.
  EXPECT_NEAR(Evaluate(Ease::Flash, 0.25f, 2), 0.5f, 1e-6f);
  EXPECT_NEAR(Evaluate(Ease::Flash, 0.75f, 2), 0.5f, 1e-6f);
}

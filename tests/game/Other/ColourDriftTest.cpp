// The background and a tile layer drift through their palettes; a kill
// flashes the background white for 0.1 s and restores what it showed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/Tilemap.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Other/BackgroundGradient.h"
#include "game/Other/TilemapGradient.h"
#include "tests/game/GameWorld.h"

namespace game::testing {
namespace {

using engine::Rgba;

constexpr float kFrame = 0.01f;
const Rgba kDark{0.1f, 0.2f, 0.3f, 1};

std::string Palette(const std::vector<Rgba>& colors) {
  std::string s;
  for (const Rgba& c : colors)
    s += (s.empty() ? "[" : ", [") + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
         ", " + std::to_string(c.a) + "]";
  return s;
}

class ColourDriftTest : public GameWorld {
 protected:
  // A background sprite and a floor layer, both driven by the same palette.
  void LoadDrift(const std::vector<Rgba>& colors, float speed, float cooldown) {
    std::string drift = R"("colors": [)" + Palette(colors) + R"(], "colorSwitchSpeed": )" + std::to_string(speed) +
                        R"(, "colorSwitchCooldown": )" + std::to_string(cooldown);
    Load(R"({ "scene": "Drift", "objects": [
      { "id": "background", "name": "Background", "components": [
        { "type": "SpriteRenderer", "sprite": "@sprites/ui/white.png", "color": [0.1, 0.2, 0.3, 1] },
        { "type": "BackgroundGradient", "spriteRenderer": "#background", )" +
         drift + R"( } ] },
      { "id": "floor", "name": "Floor", "components": [
        { "type": "Tilemap", "rows": ["..", ".."], "legend": [ { "symbol": ".", "sprite": "@sprites/tiles/floor_wood.png" } ] },
        { "type": "TilemapGradient", "spriteRenderer": "#floor", )" +
         drift + R"( } ] } ] })");
  }
  static BackgroundGradient& Background() { return Get<BackgroundGradient>("Background"); }
  static Rgba Shown() { return Get<engine::SpriteRenderer>("Background").color; }
  static Rgba LayerTint() { return Get<engine::Tilemap>("Floor").tint; }
  static void Frames(int n) { RunFrames(n, kFrame); }
};

void ExpectNear(Rgba a, Rgba b, float tolerance = 1e-5f) {
  EXPECT_NEAR(a.r, b.r, tolerance);
  EXPECT_NEAR(a.g, b.g, tolerance);
  EXPECT_NEAR(a.b, b.b, tolerance);
  EXPECT_NEAR(a.a, b.a, tolerance);
}

// Kills at the given frames after the start: each flash shows white at once
// and remembers what was shown; only the flash that ends last restores, and
// it restores what was shown when it began.
TEST_F(ColourDriftTest, KillFlashRestoresWhatTheLastFlashFound) {
  struct Case {
    const char* name;
    std::vector<int> killFrames;  // frames of kFrame after the first
    bool restoredNearWhite;       // the last flash began during an earlier one
  };
  const Case cases[] = {{"one kill", {20}, false}, {"two kills 0.05 s apart", {20, 25}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadDrift({kDark}, 2, 5);
    Frames(1);
    Background().colors = {Rgba{0.9f, 0.1f, 0.1f, 1}};  // a target far from white and from the start
    std::vector<Rgba> found;
    std::vector<double> killedAt;
    int frame = 1;
    for (int at : c.killFrames) {
      Frames(at - frame);
      frame = at;
      found.push_back(Shown());
      killedAt.push_back(engine::Time::time());
      Background().OnKill();
      ExpectNear(Shown(), Rgba::White());
    }
    EXPECT_EQ(Background().killCourutineCounter, static_cast<int>(c.killFrames.size()));

    // Frame by frame until the counter is back to 0: until then each frame only blends.
    Rgba previous = Shown();
    for (int guard = 0; Background().killCourutineCounter > 0 && guard < 100; ++guard) {
      Frames(1);
      if (Background().killCourutineCounter == 0) break;
      Rgba blended = Rgba::Lerp(previous, Rgba{0.9f, 0.1f, 0.1f, 1}, 2 * kFrame);
      ExpectNear(Shown(), blended, 1e-4f);
      previous = Shown();
    }
    ASSERT_EQ(Background().killCourutineCounter, 0);
    EXPECT_NEAR(engine::Time::time() - killedAt.back(), 0.1, kFrame * 1.01);
    ExpectNear(Shown(), found.back(), 0);
    if (c.restoredNearWhite) {
      EXPECT_GT(found.back().g, 0.9f) << "white after 0.05 s of blending";
    }
    Rgba restored = Shown();
    Frames(1);
    ExpectNear(Shown(), Rgba::Lerp(restored, Rgba{0.9f, 0.1f, 0.1f, 1}, 2 * kFrame), 1e-5f);
  }
}

// Both the background and the layer: the index steps one cooldown after the
// start and wraps; a one-colour palette keeps index 0; a blend share above
// 1 lands on the target without overshooting.
TEST_F(ColourDriftTest, PaletteStepsAndBlend) {
  const Rgba red{1, 0, 0, 1}, green{0, 1, 0, 0.5f}, blue{0, 0, 1, 1};
  struct Case {
    const char* name;
    std::vector<Rgba> colors;
    float speed;
    int frames;  // of kFrame
    int index;
    Rgba shown;
    float tolerance;
  };
  const Case cases[] = {
      {"before the first step", {red, green, blue}, 100, 49, 0, red, 0},
      {"one cooldown later", {red, green, blue}, 100, 53, 1, green, 0},
      {"wraps after the last colour", {red, green, blue}, 100, 156, 0, red, 0},
      {"one colour converges", {blue}, 1, 2000, 0, blue, 1e-3f},
      {"a share above 1 lands on the target", {red, green}, 500, 1, 0, red, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadDrift(c.colors, c.speed, 0.5f);
    Frames(c.frames);
    EXPECT_EQ(Background().currentColor, c.index);
    EXPECT_EQ(Get<TilemapGradient>("Floor").currentColor, c.index);
    ExpectNear(Shown(), c.shown, c.tolerance);
    ExpectNear(LayerTint(), c.shown, c.tolerance);
  }
}

}  // namespace
}  // namespace game::testing

/*
 * Exercises the asset generator from single shapes up to a full run, checking results against
 * numbers worked out by hand. The shape, canvas and sequencer tests stay in memory, while the PNG,
 * WAV, sink and whole-output tests write into a temporary directory and read the result back.
 * Writers return an error string that is empty on success, whereas a sink collects its errors for
 * the test to inspect after the calls. The tests share no state, so they can run in any order.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "AssetSink.h"
#include "Canvas.h"
#include "Generate.h"
#include "PngWriter.h"
#include "Sequencer.h"
#include "Shape.h"
#include "WavWriter.h"

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

// Owns a directory for the length of a scope. Keep it in a named local declared before anything
// that writes there, because the destructor deletes the whole tree. The process id separates
// parallel test runs and the counter separates instances within one run.
class TempDir {
 public:
  TempDir() {
    static int counter = 0;
    path_ =
        fs::temp_directory_path() / ("assetgen_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    // Process ids are reused, so a killed run may have left files under this name.
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~TempDir() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Binary mode keeps the bytes exact for comparison. A file that cannot be opened gives an empty
// string, not an error.
std::string readFile(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Keys are relative to the root, so trees written under different roots can be compared by name.
std::map<std::string, std::string> readTree(const fs::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(root))
    if (e.is_regular_file()) files[fs::relative(e.path(), root).string()] = readFile(e.path());
  return files;
}

// Pixels are packed row by row, four bytes each with alpha last: (2, 1) on a canvas 8 wide reads
// byte (8 + 2) * 4 + 3 = 43. The point must lie on the canvas, as nothing checks it.
int alphaAt(const Canvas& c, int x, int y) { return c.rgba8()[static_cast<std::size_t>((y * c.width() + x) * 4 + 3)]; }

}  // namespace

TEST(ShapeTest, DistanceSignSeparatesInsideFromOutside) {
  const Circle circle({0, 0}, 2);
  const RoundedRect rect(0, 0, 10, 4, 1);
  const Capsule capsule({0, 0}, {10, 0}, 2);
  // An L shape: the notch at (3, 3) is outside although inside the bounds.
  const Polygon ell({{0, 0}, {4, 0}, {4, 2}, {2, 2}, {2, 4}, {0, 4}});
  const Ring arc({0, 0}, 5, 2, 0, 90);
  // The table holds references, so the shapes above must outlive it. The points sit close to the
  // edges: (1.5, 1.5) is about 2.12 from the centre of a circle of radius 2, the capsule of width
  // 2 ends at x = 11, and the ring covers radii 4 to 6.
  struct Case {
    const Shape& shape;
    Point p;
    bool inside;
  } cases[] = {
      {circle, {1.9f, 0}, true},    {circle, {1.5f, 1.5f}, false}, {rect, {5, 2}, true},
      {rect, {0.1f, 0.1f}, false},  // rounded corner cut off
      {capsule, {11.1f, 0}, false}, {capsule, {10.9f, 0}, true},   {ell, {1, 3}, true},
      {ell, {3, 3}, false},         {arc, {0, 5}, true},           {arc, {0, -5}, false},
      {arc, {5.9f, 0}, true},       {arc, {3.0f, 0}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.shape.distance(c.p) <= 0, c.inside) << "point " << c.p.x << "," << c.p.y;
  }
}

TEST(CanvasTest, CoverageGivesExactEdgesAndPartialAlpha) {
  Canvas c(8, 4);
  c.fill(RoundedRect(0, 0, 2.5f, 4, 0), Rgba::hex(0xff0000));
  EXPECT_EQ(alphaAt(c, 0, 0), 255);
  EXPECT_EQ(alphaAt(c, 1, 3), 255);
  // 0.5 * 255 = 127.5, which rounds up to 128.
  EXPECT_EQ(alphaAt(c, 2, 1), 128);  // half the pixel covered
  EXPECT_EQ(alphaAt(c, 3, 1), 0);

  // A transparent pixel carries no stray colour bytes.
  const auto bytes = c.rgba8();
  EXPECT_EQ(bytes[3 * 4 + 0], 0);
}

TEST(CanvasTest, TransformsPlaceShapesAndRestoreUndoesThem) {
  Canvas c(32, 32);
  c.save();
  c.translate(24, 8);
  c.rotate(90);
  // Rotation is applied before translation, so the bar covers x 23 to 25 and y 8 to 14. Unrotated
  // it would cover (28, 8), which is checked to be empty below.
  c.fill(RoundedRect(0, -1, 6, 2, 0), Rgba::hex(0xffffff));  // points +x locally, +y on the canvas
  c.restore();
  // Were the transform still active, this circle would land at (-4, 12), off the canvas.
  c.fill(Circle({4, 28}, 2), Rgba::hex(0xffffff));
  EXPECT_EQ(alphaAt(c, 24, 12), 255);
  EXPECT_EQ(alphaAt(c, 28, 8), 0);
  EXPECT_EQ(alphaAt(c, 4, 28), 255);
}

TEST(PngWriterTest, WrittenFileLoadsBackWithTheSamePixels) {
  TempDir dir;
  Canvas c(5, 3);
  c.fill(RoundedRect(0, 0, 2, 3, 0), Rgba::hex(0x336699, 0.5f));
  c.fill(RoundedRect(3, 1, 2, 2, 0), Rgba::hex(0xfedcba));
  const fs::path file = dir.path() / "a.png";
  ASSERT_EQ(writePng(c, file.string()), "");
  SDL_Surface* loaded = IMG_Load(file.string().c_str());
  ASSERT_NE(loaded, nullptr);
  // The loader picks its own pixel format; RGBA32 fixes the byte order in memory to match rgba8().
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_EQ(rgba->w, 5);
  ASSERT_EQ(rgba->h, 3);
  const auto expected = c.rgba8();
  // Surface rows may be padded, hence pitch, while the expected rows are packed at 5 * 4 = 20
  // bytes.
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5 * 4; ++x)
      EXPECT_EQ(static_cast<const Uint8*>(rgba->pixels)[y * rgba->pitch + x],
                expected[static_cast<std::size_t>(y * 20 + x)])
          << "row " << y << " byte " << x;
  SDL_FreeSurface(rgba);
}

TEST(WavWriterTest, HeaderDescribesMono16BitAndSamplesClip) {
  TempDir dir;
  const fs::path file = dir.path() / "a.wav";
  ASSERT_EQ(writeWav({0.0f, 0.5f, 2.0f, -2.0f}, file.string()), "");
  const std::string b = readFile(file);
  ASSERT_EQ(b.size(), 44u + 8u);
  // Fields are little-endian. The unsigned char casts stop bytes above 127 from sign-extending
  // into the high bits.
  auto u16 = [&](std::size_t at) {
    return static_cast<unsigned>(static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8));
  };
  auto u32 = [&](std::size_t at) { return u16(at) | (u16(at + 2) << 16); };
  EXPECT_EQ(b.substr(0, 4), "RIFF");
  // The RIFF size leaves out its own first 8 bytes: 52 - 8 = 44.
  EXPECT_EQ(u32(4), 36u + 8u);
  EXPECT_EQ(b.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(u16(20), 1u);  // PCM
  EXPECT_EQ(u16(22), 1u);  // mono
  EXPECT_EQ(u32(24), 22050u);
  EXPECT_EQ(u16(34), 16u);  // bits
  EXPECT_EQ(u32(40), 8u);
  // Samples start at byte 44, so this is the second: 0.5 * 32767 = 16383.5, rounded to 16384. The
  // last two clip to plus and minus 1 before scaling, so the minimum is -32767, not -32768.
  EXPECT_EQ(static_cast<int16_t>(u16(46)), 16384);
  EXPECT_EQ(static_cast<int16_t>(u16(48)), 32767);
  EXPECT_EQ(static_cast<int16_t>(u16(50)), -32767);
}

TEST(SequencerTest, SoundRingingPastTheEndFoldsOntoTheStart) {
  Sequencer seq(100, 4);
  // Ignores its arguments and returns 150 samples of 1.0. Starting at 3 * 100 = 300 it runs to
  // 449, and samples 400 to 449 fold onto 0 to 49.
  const Instrument click = [](float, float, float) { return synth::Buffer(150, 1.0f); };
  seq.add(click, {{3.0f, 1.0f, 60, 1.0f}}, 0.5f);
  const synth::Buffer loop = seq.loop();
  ASSERT_EQ(loop.size(), 400u);
  EXPECT_FLOAT_EQ(loop[299], 0.0f);
  EXPECT_FLOAT_EQ(loop[300], 0.5f);
  EXPECT_FLOAT_EQ(loop[0], 0.5f);  // the tail, wrapped
  EXPECT_FLOAT_EQ(loop[49], 0.5f);
  EXPECT_FLOAT_EQ(loop[50], 0.0f);
}

// The whole output: identical across runs, and every animation frame it
// names exists, with the state names the game components request.
TEST(GenerateTest, OutputIsReproducibleAndAnimationFramesExist) {
  TempDir a, b;
  AssetSink first(a.path().string()), second(b.path().string());
  generateAll(first);
  generateAll(second);
  ASSERT_TRUE(first.errors().empty()) << first.errors().front();
  const auto treeA = readTree(a.path()), treeB = readTree(b.path());
  // Equal counts, plus each name of the first tree being found in the second, prove that both hold
  // the same files.
  ASSERT_EQ(treeA.size(), treeB.size());
  for (const auto& [name, bytes] : treeA) EXPECT_TRUE(treeB.at(name) == bytes) << name << " differs";

  std::set<std::string> states;
  for (const char* set : {"player", "playerLegs", "enemy", "enemyLegs"}) {
    const std::string json = treeA.at(std::string("animations/") + set + ".json");
    // Frame references are strings starting with @. Skipping the quote and the @ leaves the path
    // relative to the output root, the same form as the tree's keys.
    for (std::size_t at = json.find("\"@"); at != std::string::npos; at = json.find("\"@", at + 1)) {
      const std::string path = json.substr(at + 2, json.find('"', at + 2) - at - 2);
      EXPECT_TRUE(treeA.count(path)) << set << ": missing frame " << path;
    }
    // Starts with the quote that closes a state's name and relies on the exact spacing of the
    // generated JSON. A change of layout there would leave the set empty and fail the lookups
    // below.
    const std::string marker = "\": { \"frames\"";
    for (std::size_t at = json.find(marker); at != std::string::npos; at = json.find(marker, at + 1)) {
      // Searches back for the quote that opens the name. The set name is prefixed because player
      // and enemy share names such as meleeHold.
      const std::size_t open = json.rfind('"', at - 1);
      states.insert(std::string(set) + ":" + json.substr(open + 1, at - open - 1));
    }
  }
  for (const char* s : {"player:player_idle",
                        "player:player_walk",
                        "player:player_pistolHold",
                        "player:player_rifleHold",
                        "player:meleeHold",
                        "player:meleeSmallHold",
                        "player:meleeHit",
                        "player:meleeSmallHit",
                        "player:player_punch_left",
                        "player:player_punch_right",
                        "playerLegs:playerLegs_walk",
                        "playerLegs:playerLegs_idle",
                        "enemy:enemy_idle",
                        "enemy:enemy_walk",
                        "enemy:enemy_pistolHold",
                        "enemy:enemy_rifleHold",
                        "enemy:meleeHold",
                        "enemy:meleeSmallHold",
                        "enemy:meleeHit",
                        "enemy:meleeSmallHit",
                        "enemyLegs:enemyLegs_walk",
                        "enemyLegs:enemyLegs_idle"})
    EXPECT_TRUE(states.count(s)) << "missing state " << s;
}

TEST(AssetSinkTest, UnwritableRootIsReportedWithThePath) {
  TempDir dir;
  // A regular file stands where the sink needs a directory, so writing fails whatever the user's
  // permissions.
  const fs::path blocker = dir.path() / "file";
  std::ofstream(blocker) << "x";
  AssetSink sink(blocker.string());
  sink.png("sprites/a.png", Canvas(2, 2), "test");
  sink.wav("audio/a.wav", {0.0f}, "test");
  ASSERT_FALSE(sink.errors().empty());
  EXPECT_NE(sink.errors().front().find(blocker.string()), std::string::npos) << sink.errors().front();
}

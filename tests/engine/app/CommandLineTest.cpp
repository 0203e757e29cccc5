// The command line: every flag parses to its option; unknown flags and bad
// values are errors, and the executable then prints usage and exits 2.
#include "engine/app/CommandLine.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/storage/TempFolder.h"

namespace engine {
namespace {

// Puts the flags into one argument list, so a flag that failed to consume its value, or consumed
// its neighbour, would disturb the options after it. The same test then checks the defaults of an
// empty list and the pairs where a later flag overrides an earlier one.
TEST(CommandLineTest, EveryFlagSetsItsOption) {
  ParsedCommandLine p = ParseCommandLine(
      {"--scene", "Level1",        "--touch",  "--fullscreen",   "--data-dir", "/tmp/d",     "--headless", "--frames",
       "120",     "--seed",        "7",        "--screenshot",   "out.png",    "--scenario", "s.json",     "--shots",
       "shots",   "--give-money",  "300",      "--delete-saves", "--renderer", "opengles2",  "--no-vsync", "--fps-cap",
       "0",       "--frame-stats", "--verbose"});
  // Stops the test here on a parse error, since the option values below would say nothing about
  // the flags then.
  ASSERT_EQ(p.error, "");
  const LaunchOptions& o = p.options;
  EXPECT_EQ(o.scene, "Level1");
  EXPECT_EQ(o.inputMode, InputMode::Touch);
  EXPECT_TRUE(o.fullscreen);
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 120);
  EXPECT_EQ(o.seed, 7u);
  EXPECT_EQ(o.screenshot, "out.png");
  EXPECT_EQ(o.scenario, "s.json");
  EXPECT_EQ(o.shots, "shots");
  EXPECT_EQ(o.giveMoney, 300);
  EXPECT_TRUE(o.deleteSaves);
  EXPECT_EQ(o.renderer, "opengles2");
  EXPECT_FALSE(o.vsync);
  // 0 is the lowest cap the parser accepts and must be told apart from leaving the flag out, which
  // gives 144 below.
  EXPECT_EQ(o.fpsCap, 0);
  EXPECT_TRUE(o.frameStats);
  EXPECT_TRUE(o.verbose);

  // An empty argument list is a valid command line and shows the defaults that a plain launch
  // gets.
  LaunchOptions d = ParseCommandLine({}).options;
  EXPECT_EQ(d.inputMode, InputMode::Default);
  EXPECT_FALSE(d.headless);
  // -1 can't be typed, because "--frames -1" is refused in the next test. It therefore marks a run
  // without a frame count, while an explicit 0 stays a value of its own.
  EXPECT_EQ(d.frames, -1);
  EXPECT_FALSE(d.seed);
  EXPECT_FALSE(d.giveMoney);
  EXPECT_EQ(d.renderer, "");  // the best renderer that works
  EXPECT_TRUE(d.vsync);
  EXPECT_EQ(d.fpsCap, 144);

  LaunchOptions later = ParseCommandLine({"--touch", "--pc", "--fullscreen", "--windowed", "--check", "--version",
                                          "--help", "--scene-file", "a/b.json"})
                            .options;
  EXPECT_EQ(later.inputMode, InputMode::PC);  // the last of a pair wins
  EXPECT_FALSE(later.fullscreen);
  EXPECT_TRUE(later.check);
  EXPECT_TRUE(later.version);
  EXPECT_TRUE(later.help);
  EXPECT_EQ(later.sceneFile, "a/b.json");
  EXPECT_TRUE(ParseCommandLine({"-h"}).options.help);
  EXPECT_EQ(ParseCommandLine({"--frames", "0"}).options.frames, 0);
  // --floor is accepted here because --scene comes with it; on its own it is an error.
  EXPECT_EQ(ParseCommandLine({"--scene", "Level1", "--floor", "2"}).options.floor, 2);
  EXPECT_EQ(ParseCommandLine({"--overview", "build/levels"}).options.overview, "build/levels");
}

// Compares the whole message, so the wording, the quoted value and the flag named are all part of
// what callers can rely on.
TEST(CommandLineTest, UnknownFlagsAndBadValuesAreErrors) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // The numbers sit just outside what fits: 4294967296 is 2^32, one more than a 32-bit seed can
  // hold, 1001 is one above the cap's range, and the twenty nines overflow even 64 bits. "12x" and
  // "1e3" begin with digits, so a parser that stopped at the first odd character would wrongly
  // take them as 12 and 1. An empty value counts as a missing one.
  for (const Case& c : std::vector<Case>{
           {{"--bogus"}, "unknown option '--bogus'"},
           {{"level1"}, "unknown option 'level1'"},
           {{"--scene"}, "--scene needs a value"},
           {{"--scene", ""}, "--scene needs a value"},
           {{"--data-dir"}, "--data-dir needs a value"},
           {{"--frames", "-1"}, "--frames needs a whole number ≥ 0, got '-1'"},
           {{"--frames", "12x"}, "--frames needs a whole number ≥ 0, got '12x'"},
           {{"--frames", "1e3"}, "--frames needs a whole number ≥ 0, got '1e3'"},
           {{"--frames", "99999999999999999999"}, "--frames needs a whole number ≥ 0, got '99999999999999999999'"},
           {{"--seed", "-3"}, "--seed needs a whole number ≥ 0, got '-3'"},
           {{"--seed", "4294967296"}, "--seed needs a whole number ≥ 0, got '4294967296'"},
           {{"--give-money", "-5"}, "--give-money needs a whole number ≥ 0, got '-5'"},
           {{"--give-money", "lots"}, "--give-money needs a whole number ≥ 0, got 'lots'"},
           {{"--screenshot", "shot.jpg"}, "--screenshot needs a file name ending in .png"},
           {{"--scene", "A", "--scene-file", "b.json"}, "--scene and --scene-file exclude each other"},
           {{"--headless", "--frames"}, "--frames needs a value"},
           {{"--shots", "shots"}, "--shots goes with --scenario"},
           {{"--renderer", "direct3d"}, "--renderer is software, opengl or opengles2, got 'direct3d'"},
           {{"--renderer"}, "--renderer needs a value"},
           {{"--fps-cap", "-1"}, "--fps-cap needs a whole number from 0 to 1000, got '-1'"},
           {{"--fps-cap", "1001"}, "--fps-cap needs a whole number from 0 to 1000, got '1001'"},
           {{"--scene", "A", "--floor", "-1"}, "--floor needs a whole number ≥ 0, got '-1'"},
           {{"--floor", "1"}, "--floor goes with --scene or --scene-file"},
           {{"--overview", "out", "--scene-file", "a.json"}, "--overview takes a level by --scene NAME"},
           {{"--overview"}, "--overview needs a value"},
           {{"--scene", "A", "--floor", "1", "--scenario", "s.json"}, "--floor and --scenario exclude each other"},
       }) {
    // Labels a failure with the first argument. That needs a non-empty list, and it is not
    // necessarily the flag at fault, as in "--headless --frames".
    SCOPED_TRACE(c.args.front());
    EXPECT_EQ(ParseCommandLine(c.args).error, c.error);
  }
}

TEST(CommandLineTest, UsageListsEveryFlag) {
  std::string usage = UsageText();
  // "--scene " carries a trailing space because the search is for a substring: without it, the
  // entry for "--scene-file" would satisfy the check even if "--scene" were gone from the text.
  for (const char* flag :
       {"--scene ",     "--scene-file", "--floor",      "--overview",     "--pc",      "--touch",      "--windowed",
        "--fullscreen", "--data-dir",   "--headless",   "--frames",       "--seed",    "--screenshot", "--scenario",
        "--shots",      "--check",      "--give-money", "--delete-saves", "--version", "--help"})
    EXPECT_NE(usage.find(flag), std::string::npos) << flag;
}

// Runs the executable; returns its exit status and what it printed.
int RunStoreys(const std::string& args, std::string& output) {
  // Declared before the stream that reads from it, so the stream is closed before the folder
  // object is destroyed.
  testing::TempFolder folder;
  std::string file = (folder / "out.txt").string();
  // The command goes through the shell, which splits args at spaces. "2>&1" has to follow the
  // redirection to the file; the other way round, stderr would still go to the terminal and the
  // error messages would be missing from output.
  int status = std::system((std::string(STOREYS_EXE) + " " + args + " > " + file + " 2>&1").c_str());
  std::ifstream in(file);
  output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // An exit status exists only if the process ended by itself. One killed by a signal gives -1,
  // which matches none of the statuses the tests expect.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(CommandLineTest, TheExecutableExitsTwoWithUsageOnABadCommandLine) {
  std::string out;
  EXPECT_EQ(RunStoreys("--bogus", out), 2);
  EXPECT_NE(out.find("storeys: unknown option '--bogus'"), std::string::npos) << out;
  EXPECT_NE(out.find("Usage: storeys"), std::string::npos) << out;
  // The bad value follows a valid flag, so the executable must refuse the command line as a whole
  // instead of running with the part it understood.
  EXPECT_EQ(RunStoreys("--headless --frames soon", out), 2);
  EXPECT_NE(out.find("--frames needs a whole number"), std::string::npos) << out;
  EXPECT_EQ(RunStoreys("--help", out), 0);
  EXPECT_NE(out.find("Usage: storeys"), std::string::npos);
  EXPECT_EQ(RunStoreys("--version", out), 0);
  // Searching backwards from position 0 can match only at the start, so this checks that the
  // output begins with the program name.
  EXPECT_EQ(out.rfind("storeys ", 0), 0u) << out;
}

// A floor the level lacks ends the run before its first frame, naming the level and its floors.
TEST(CommandLineTest, TheExecutableRefusesAFloorTheLevelLacks) {
  testing::TempFolder data;
  std::string out;
  // The status is 1, not 2: the command line itself is well formed, and the floor turns out wrong
  // only against the level. Warehouse has floors 0 and 1, so 9 is refused here and 1, the highest,
  // is accepted below.
  EXPECT_EQ(RunStoreys("--headless --scene Warehouse --floor 9 --data-dir " + data.path().string(), out), 1);
  EXPECT_NE(out.find("storeys: --floor 9: level 'Warehouse' has 2 floors (0 to 1)"), std::string::npos) << out;
  EXPECT_EQ(RunStoreys("--headless --scene Warehouse --floor 1 --frames 3 --data-dir " + data.path().string(), out), 0)
      << out;
}

}  // namespace
}  // namespace engine

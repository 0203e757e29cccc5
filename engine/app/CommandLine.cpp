/*
 * Turns the argument list into LaunchOptions, working from left to right. ParseCommandLine stops
 * at the first bad argument, and checks which options go together only after the loop, when the
 * whole line is known. It prints nothing and does not touch the shared options: the caller shows
 * the error, or copies the result into LaunchOptions::Current().
 */
#include "engine/app/CommandLine.h"

#include <charconv>
#include <climits>

namespace engine {

// Built on first use and shared by the whole process. The reference is writable, so a change
// through it is seen by later callers.
LaunchOptions& LaunchOptions::Current() {
  static LaunchOptions o;
  return o;
}

// The defaults named here are plain text, not read from the options, so a changed default must be
// edited here as well.
std::string UsageText() {
  return "Usage: storeys [options]\n"
         "  --scene NAME         start in scene NAME (default: MainMenu)\n"
         "  --scene-file PATH    start in the scene file PATH\n"
         "  --floor N            start the level of --scene or --scene-file at its floor N (from 0)\n"
         "  --pc | --touch       input mode: keyboard and mouse, or on-screen sticks\n"
         "  --windowed | --fullscreen\n"
         "  --data-dir DIR       keep settings and saves in DIR\n"
         "  --headless           run without a window (dummy video and audio)\n"
         "  --frames N           stop after N frames\n"
         "  --seed N             seed the random numbers\n"
         "  --screenshot FILE    write the last frame to FILE.png\n"
         "  --scenario FILE      play a scenario file and report its checks\n"
         "  --shots DIR          write a scenario's screenshots into DIR (default: its data folder)\n"
         "  --check              check every file under assets/ and exit\n"
         "  --overview DIR       write a picture of every level (or of --scene NAME) into DIR/NAME.png and exit\n"
         "  --give-money N       set the money to N at start\n"
         "  --delete-saves       delete all saved progress at start\n"
         "  --renderer NAME      draw with NAME: software, opengl or opengles2\n"
         "                       (default: an accelerated one, software if none works)\n"
         "  --no-vsync           do not wait for the display's refresh\n"
         "  --fps-cap N          at most N frames per second without vsync (default 144, 0: no cap)\n"
         "  --frame-stats        print frame times (median, p99) and peak memory at exit\n"
         "  --verbose            print which renderer draws\n"
         "  --version            print the version\n"
         "  --help               print this text\n";
}

namespace {
// The number must fill the whole string: "12x", " 5", "+5" and an empty string fail, and so does a
// value too large for T. A minus sign is accepted only when T is signed.
template <class T>
bool ParseNumber(const std::string& s, T& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  ParsedCommandLine r;
  LaunchOptions& o = r.options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument and moves i past it, so the loop does not read it as an option. It
    // is taken whatever it looks like, so "--floor -1" reaches the range check and gets that
    // message. An empty value is refused, which lets the rest of the code read an empty string as
    // "not given".
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        r.error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--scene") {
      if (!value(o.scene)) return r;
    } else if (a == "--scene-file") {
      if (!value(o.sceneFile)) return r;
    } else if (a == "--floor") {
      if (!value(v)) return r;
      int n = 0;
      if (!ParseNumber(v, n) || n < 0) {
        r.error = "--floor needs a whole number ≥ 0, got '" + v + "'";
        return r;
      }
      o.floor = n;
    } else if (a == "--pc") o.inputMode = InputMode::PC;
    else if (a == "--touch") o.inputMode = InputMode::Touch;
    else if (a == "--windowed" || a == "--fullscreen") {
      // The later of the two switches wins; the second field records that one was given, which the
      // value alone cannot tell.
      o.fullscreen = a == "--fullscreen";
      o.fullscreenGiven = true;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return r;
    } else if (a == "--headless") o.headless = true;
    else if (a == "--frames") {
      if (!value(v)) return r;
      long n = 0;
      // Negative counts are refused because the main loop reads a negative number as no end; 0 is
      // a valid count.
      if (!ParseNumber(v, n) || n < 0) {
        r.error = "--frames needs a whole number ≥ 0, got '" + v + "'";
        return r;
      }
      o.frames = n;
    } else if (a == "--seed") {
      if (!value(v)) return r;
      // Being unsigned, the parse itself rejects "-1", so no range test is needed.
      unsigned n = 0;
      if (!ParseNumber(v, n)) {
        r.error = "--seed needs a whole number ≥ 0, got '" + v + "'";
        return r;
      }
      o.seed = n;
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return r;
      if (!o.screenshot.ends_with(".png")) {
        r.error = "--screenshot needs a file name ending in .png";
        return r;
      }
    } else if (a == "--scenario") {
      if (!value(o.scenario)) return r;
    } else if (a == "--shots") {
      if (!value(o.shots)) return r;
    } else if (a == "--check") o.check = true;
    else if (a == "--overview") {
      if (!value(o.overview)) return r;
    } else if (a == "--give-money") {
      if (!value(v)) return r;
      // Parsed wider than the int it ends up in, so 3000000000 gets the message about the maximum
      // instead of being called not a number. The cast below is then within range.
      long long n = 0;
      if (!ParseNumber(v, n) || n < 0) {
        r.error = "--give-money needs a whole number ≥ 0, got '" + v + "'";
        return r;
      }
      if (n > INT_MAX) {
        r.error = "--give-money is at most " + std::to_string(INT_MAX) + ", got '" + v + "'";
        return r;
      }
      o.giveMoney = static_cast<int>(n);
    } else if (a == "--renderer") {
      if (!value(o.renderer)) return r;
      if (o.renderer != "software" && o.renderer != "opengl" && o.renderer != "opengles2") {
        r.error = "--renderer is software, opengl or opengles2, got '" + o.renderer + "'";
        return r;
      }
    } else if (a == "--no-vsync") o.vsync = false;
    else if (a == "--fps-cap") {
      if (!value(v)) return r;
      int n = 0;
      // 0 passes because it means no cap.
      if (!ParseNumber(v, n) || n < 0 || n > 1000) {
        r.error = "--fps-cap needs a whole number from 0 to 1000, got '" + v + "'";
        return r;
      }
      o.fpsCap = n;
    } else if (a == "--frame-stats") o.frameStats = true;
    else if (a == "--verbose") o.verbose = true;
    else if (a == "--delete-saves") o.deleteSaves = true;
    else if (a == "--version") o.version = true;
    else if (a == "--help" || a == "-h") o.help = true;
    else {
      // Parsing goes on after --help, so "--help --bogus" ends here as an error and not with the
      // help text.
      r.error = "unknown option '" + a + "'";
      return r;
    }
  }
  // Checked after the loop so the order of options does not matter: --shots may come before
  // --scenario. Each test that fails replaces the message before it, so the last one is reported.
  // For example, --floor 2 with --scenario and no scene fails the third test, then the fifth, and
  // the user reads that the two exclude each other.
  if (!o.scene.empty() && !o.sceneFile.empty()) r.error = "--scene and --scene-file exclude each other";
  if (!o.shots.empty() && o.scenario.empty()) r.error = "--shots goes with --scenario";
  // Tests whether a floor was given, not its value, so --floor 0 needs a scene too.
  if (o.floor && (o.scene.empty() && o.sceneFile.empty())) r.error = "--floor goes with --scene or --scene-file";
  if (!o.overview.empty() && !o.sceneFile.empty()) r.error = "--overview takes a level by --scene NAME";
  if (o.floor && !o.scenario.empty()) r.error = "--floor and --scenario exclude each other";
  return r;
}

}  // namespace engine

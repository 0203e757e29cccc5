/*
 * Builds the animation sets as JSON text and hands them to the sink. Character sets come from
 * tables of states that one function turns into text, with body and legs in separate files. The
 * fade, dialogue and hint sets are put together by hand, as their frames run backwards or come
 * from mixed folders. Frames are only named by path, so the counts here must agree with the
 * numbered images.
 */
#include "AnimationSets.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace assetgen {

namespace {

// One row of a set. Several states may share a frameBase and so play the same images under
// different names.
struct State {
  std::string name;
  std::string frameBase;  // file name before "_<frame>.png"
  int frames;
  int fps;
  bool loop;
};

// For group "player", a state with base "walk" and 4 frames lists "@sprites/player/walk_0.png" to
// "walk_3.png". Names are written without escaping, so they must not contain quotes or
// backslashes.
std::string toJson(const std::string& group, const std::vector<State>& states) {
  std::string out = "{ \"states\": {\n";
  for (std::size_t i = 0; i < states.size(); ++i) {
    const State& s = states[i];
    out += "    \"" + s.name + "\": { \"frames\": [";
    for (int f = 0; f < s.frames; ++f) {
      out +=
          (f ? ", " : "") + std::string("\"@sprites/") + group + "/" + s.frameBase + "_" + std::to_string(f) + ".png\"";
    }
    out += "], \"fps\": " + std::to_string(s.fps) + ", \"loop\": " + (s.loop ? "true" : "false") + " }";
    // JSON allows no comma after the last element, so the last state gets only a line break.
    out += i + 1 < states.size() ? ",\n" : "\n";
  }
  out += "} }\n";
  return out;
}

// Body states of one character kind. The punch and swing states appear under
// two names each (camel case and the names the melee code requests), sharing
// the same frames.
std::vector<State> bodyStates(const std::string& prefix) {
  // States without the prefix have the same name for player and enemy, so a weapon can request
  // "meleeHit" from either. A swing of 4 frames at 16 fps lasts 0.25 s, and a punch of 3 at 15 fps
  // lasts 0.2 s.
  return {
      {prefix + "_idle", "idle", 1, 1, true},
      {prefix + "_walk", "walk", 4, 10, true},
      {prefix + "_pistolHold", "pistolHold", 1, 1, true},
      {prefix + "_rifleHold", "rifleHold", 1, 1, true},
      {"meleeHold", "meleeHold", 1, 1, true},
      {"meleeSmallHold", "meleeSmallHold", 1, 1, true},
      {prefix + "_punchLeft", "punchLeft", 3, 15, false},
      {prefix + "_punchRight", "punchRight", 3, 15, false},
      {prefix + "_punch_left", "punchLeft", 3, 15, false},
      {prefix + "_punch_right", "punchRight", 3, 15, false},
      {prefix + "_meleeAttack", "meleeSwing", 4, 16, false},
      {prefix + "_meleeSmallAttack", "meleeSmallSwing", 4, 16, false},
      {"meleeHit", "meleeSwing", 4, 16, false},
      {"meleeSmallHit", "meleeSmallSwing", 4, 16, false},
  };
}

std::vector<State> legStates(const std::string& prefix) {
  return {
      {prefix + "Legs_idle", "legs_idle", 1, 1, true},
      {prefix + "Legs_walk", "legs_walk", 4, 10, true},
  };
}

}  // namespace

void generateAnimationSets(AssetSink& sink) {
  sink.text("animations/player.json", toJson("player", bodyStates("player")));
  // The legs use the group "player" as well, because their images lie in the same folder as the
  // body's.
  sink.text("animations/playerLegs.json", toJson("player", legStates("player")));
  sink.text("animations/enemy.json", toJson("enemy", bodyStates("enemy")));
  sink.text("animations/enemyLegs.json", toJson("enemy", legStates("enemy")));
  // The full-screen fade: out to black, and back in.
  std::string out = "{ \"states\": {\n    \"FadeReverse\": { \"frames\": [";
  // Counting down makes 7 the first frame, so the comma is left out there and not at 0. Eight
  // frames at 8 fps take one second.
  for (int f = 7; f >= 0; --f)
    out += (f < 7 ? ", " : "") + std::string("\"@sprites/ui/fade_") + std::to_string(f) + ".png\"";
  out += "], \"fps\": 8, \"loop\": false },\n    \"FadeAnimation\": { \"frames\": [";
  for (int f = 0; f < 8; ++f)
    out += (f ? ", " : "") + std::string("\"@sprites/ui/fade_") + std::to_string(f) + ".png\"";
  out += "], \"fps\": 8, \"loop\": false }\n} }\n";
  sink.text("animations/fade.json", out);
  // The dialogue window's background: closed (clear), opening and closing.
  auto frames = [](std::initializer_list<int> steps) {
    std::string list;
    for (int f : steps)
      list += (list.empty() ? "" : ", ") + std::string("\"@sprites/ui/textBG_") + std::to_string(f) + ".png\"";
    return list;
  };
  sink.text("animations/dialog.json", "{ \"states\": {\n    \"textBG_closed\": { \"frames\": [" + frames({0}) +
                                          "], \"fps\": 1, \"loop\": false },\n    \"textBG_open\": { \"frames\": [" +
                                          frames({0, 1, 2, 3, 4}) +
                                          "], \"fps\": 12, \"loop\": false },\n    \"textBG_close\": { \"frames\": [" +
                                          frames({4, 3, 2, 1, 0}) + "], \"fps\": 12, \"loop\": false }\n} }\n");
  // The tutorial's hints: a blinking arrow (towards the way on, or down at
  // a weapon), a blinking crosshair (aim) and the aim-mode toggle flipping.
  sink.text("animations/hints.json",
            "{ \"states\": {\n"
            "    \"ArrowBlink\": { \"frames\": [\"@sprites/props/objectiveArrow.png\", \"@sprites/ui/fade_0.png\"], "
            "\"fps\": 2, \"loop\": true },\n"
            "    \"CrosshairBlink\": { \"frames\": [\"@sprites/ui/crosshair_ready.png\", \"@sprites/ui/fade_0.png\"], "
            "\"fps\": 2, \"loop\": true },\n"
            "    \"ToggleFlip\": { \"frames\": [\"@sprites/ui/toggle_on.png\", \"@sprites/ui/toggle_off.png\"], "
            "\"fps\": 1.5, \"loop\": true }\n"
            "} }\n");
}

}  // namespace assetgen

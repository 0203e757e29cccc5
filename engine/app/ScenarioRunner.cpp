/*
 * Plays a JSON scenario on the real frame loop: sets up settings store, random seed and scene,
 * then plays the steps in order. A step injects input, changes state, runs frames or checks
 * something, and all of them work on the same playing scene, so injected input has its effect in
 * the frames that later steps run. Results go to out_ as pass and FAIL lines and into two
 * counters, from which the exit status is made. A failed step does not end the run, while a scene
 * that does not load does.
 */
#include "engine/app/ScenarioRunner.h"

#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <ostream>

#include "engine/app/Frame.h"
#include "engine/content/FieldJson.h"
#include "engine/content/Fields.h"
#include "engine/content/SceneManager.h"
#include "engine/content/Statics.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/input/ScreenMapping.h"
#include "engine/render/ScenarioHooks.h"
#include "engine/storage/SettingsStore.h"

namespace engine {

namespace {
// A fixed delta instead of the wall clock, so a scenario passes the same game time on a fast and
// on a slow machine.
constexpr float kFrameDelta = 1.0f / 60.0f;

// Compares a written field value with an expected JSON value.
bool Matches(const JsonValue& actual, const JsonValue& expected, double tolerance) {
  // An integer and a float compare by value here: with a tolerance of 1e-4 an expected 3 matches
  // 3.00005. Array elements come back through this test with the same tolerance.
  if (expected.is_number() && actual.is_number())
    return std::fabs(actual.get<double>() - expected.get<double>()) <= tolerance;
  if (expected.is_array() && actual.is_array()) {
    // The sizes must agree first: [1, 2] does not match [1, 2, 0], and the loop below indexes both
    // arrays by the expected size.
    if (expected.size() != actual.size()) return false;
    for (size_t i = 0; i < expected.size(); ++i)
      if (!Matches(actual[i], expected[i], tolerance)) return false;
    return true;
  }
  // Strings, booleans, null and objects have to be equal exactly, so numbers inside an object get
  // no tolerance. Two values of different kinds end here too and do not match.
  return actual == expected;
}

// "#id" → the object with that id in the playing scene.
GameObject* ObjectOf(const JsonValue& j) {
  Scene* s = SceneManager::activeScene();
  if (!s || !j.is_string()) return nullptr;
  std::string name = j.get<std::string>();
  // A text without '#' is an object's name. A lone "#" has no id after it and is looked up as a
  // name as well.
  if (name.size() < 2 || name[0] != '#') return s->FindObject(name);
  // "#id/child/path" names a part of a template instance.
  auto slash = name.find('/');
  // In "#door/panel/knob" the slash is at 5, so the id is the 4 characters "door" and "panel/knob"
  // is then searched below that object. Without a slash the whole rest is the id.
  GameObject* o = s->FindById(name.substr(1, slash == std::string::npos ? std::string::npos : slash - 1));
  if (!o || slash == std::string::npos) return o;
  Transform* t = o->transform().Find(name.substr(slash + 1));
  return t ? &t->gameObject() : nullptr;
}

// "Type.field" of an object → that field.
std::optional<FieldRef> FieldOf(GameObject& o, const std::string& spec, std::string& error,
                                Component** owner = nullptr) {
  // The first dot splits the text: "Door.open" asks for the field "open" of the component type
  // "Door".
  auto dot = spec.find('.');
  if (dot == std::string::npos) {
    error = "a field is named \"Type.field\"";
    return std::nullopt;
  }
  const ComponentType* type = TypeRegistry::Find(spec.substr(0, dot));
  if (!type) {
    error = "unknown component type '" + spec.substr(0, dot) + "'";
    return std::nullopt;
  }
  for (auto& c : o.components()) {
    if (!c->Alive() || !type->matches(*c)) continue;
    // One list per thread, refilled by each call. The FieldRef handed out is a copy, so it does
    // not point into a list that the next call replaces.
    static thread_local FieldList list;
    list = FieldList::Of(*c);
    if (const FieldRef* f = list.Find(spec.substr(dot + 1))) {
      if (owner) *owner = c.get();
      return *f;
    }
    // The first live component of the type decides; a second one on the same object is not
    // searched for the field.
    error = type->name + " has no field '" + spec.substr(dot + 1) + "'";
    return std::nullopt;
  }
  error = "object '" + o.name() + "' has no " + type->name;
  return std::nullopt;
}

// The context in which SetStep and StaticStep read a value: they report the first message it
// collected, and object references in the value are looked up by id in the playing scene, giving
// null when no scene plays.
class SilentContext : public ErrorList {
 public:
  SilentContext() : ErrorList("scenario") {}
  GameObject* FindObject(const std::string& id) override {
    Scene* s = SceneManager::activeScene();
    return s ? s->FindById(id) : nullptr;
  }
};

// The names are case-sensitive: "Began" gives nullopt, which TouchStep reports as a bad phase.
std::optional<TouchPhase> PhaseOf(const std::string& s) {
  if (s == "began") return TouchPhase::Began;
  if (s == "moved") return TouchPhase::Moved;
  if (s == "stationary") return TouchPhase::Stationary;
  if (s == "ended") return TouchPhase::Ended;
  if (s == "canceled") return TouchPhase::Canceled;
  return std::nullopt;
}
}  // namespace

// A file that cannot be read or parsed does not get as far as Run, so the summary line is printed
// here in the same form and the status is 1.
int ScenarioRunner::RunFile(const std::string& path) {
  std::string error;
  auto text = ReadTextFile(path, error);
  if (!text) {
    out_ << path << ": " << error << "\n0 passed, 1 failed\n";
    return 1;
  }
  auto doc = ParseJson(*text, error);
  if (!doc) {
    out_ << path << ": " << error << "\n0 passed, 1 failed\n";
    return 1;
  }
  return Run(*doc, path);
}

// Counts a failure and returns false, so that a step can report and leave in one return statement.
// The pointer leads to the place in the scenario, such as /steps/3/key.
bool ScenarioRunner::Problem(const std::string& pointer, const std::string& what) {
  ++failed_;
  out_ << "FAIL " << file_ << ": " << pointer << ": " << what << "\n";
  return false;
}

// Counts one result either way. The detail, mostly the actual value, is printed only when the
// check fails.
void ScenarioRunner::Check(bool ok, const std::string& what, const std::string& detail) {
  if (ok) {
    ++passed_;
    out_ << "pass " << what << "\n";
  } else {
    ++failed_;
    out_ << "FAIL " << what << ": " << detail << "\n";
  }
}

// The steps that let time pass do so through here, which is why a watch sees each of their frames.
// Watches are checked after Frame::Run has swept destroyed objects and applied a scene change.
// frame_ is raised before the check, so the first frame is reported as 1.
void ScenarioRunner::Frames(long count) {
  for (long i = 0; i < count; ++i) {
    Frame::Run(kFrameDelta);
    screenshotKey_.Update();
    ++frame_;
    CheckWatches();
  }
}

// A watch that fails is reported once, with the frame, and then let go.
void ScenarioRunner::CheckWatches() {
  // The index moves on only past a watch that holds. Erasing one brings its successor to the same
  // index: of A, B and C with B broken at 1, C is checked next, also at 1.
  for (size_t i = 0; i < watches_.size();) {
    Watch& w = watches_[i];
    auto invariant = ScenarioHooks::invariants.find(w.name);
    // An invariant returns nothing while it holds and a description once it is broken. One that is
    // no longer registered counts as broken, so its watch cannot pass unnoticed.
    std::optional<std::string> broken = invariant != ScenarioHooks::invariants.end()
                                            ? invariant->second()
                                            : std::optional<std::string>("the invariant is gone");
    if (!broken) {
      ++w.frames;
      ++i;
      continue;
    }
    // Reported before the erase, because w refers to the element that the erase removes.
    Problem(w.pointer, "watch " + w.name + ": frame " + std::to_string(frame_) + ": " + *broken);
    watches_.erase(watches_.begin() + static_cast<long>(i));
  }
}

// CheckWatches has already erased a watch that broke, so one that arrives here has held. Each
// watch thus gives one result: a failure there or a pass here.
void ScenarioRunner::EndWatch(const Watch& w) {
  Check(true, w.pointer + " watch " + w.name + " held for " + std::to_string(w.frames) + " frames", "");
}

// The order of the setup matters: first the store, then the seed, then the scene, so that whatever
// the scene reads from the settings or draws at random while loading comes from this scenario. The
// steps follow, and then the watches that still run are closed.
int ScenarioRunner::Run(const JsonValue& s, const std::string& file) {
  file_ = file;
  passed_ = failed_ = 0;
  frame_ = 0;
  watches_.clear();
  // Each way out of Run goes through this, so the summary line is printed once and the status is 0
  // only without failures.
  auto finish = [&] {
    out_ << passed_ << " passed, " << failed_ << " failed\n";
    return failed_ == 0 ? 0 : 1;
  };
  if (!s.is_object()) {
    Problem("/", "a scenario is an object with \"scene\" and \"steps\"");
    return finish();
  }
  // The settings store: a fresh one in a new folder, or the current one.
  if (auto d = s.find("dataDir"); d != s.end()) {
    if (*d == "fresh") {
      // A new folder of unguessable name, made by us alone (mkdtemp).
      std::string pattern = (std::filesystem::temp_directory_path() / "storeys-scenario-XXXXXX").string();
      // mkdtemp writes the real name over the X's in `pattern` and returns null on failure, which
      // leaves `dir` empty for the test below.
      std::filesystem::path dir = mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
      // The comma drops the false that Problem returns, and the value returned is the status from
      // finish().
      if (dir.empty()) return Problem("/dataDir", "cannot make a fresh data folder in the temp folder"), finish();
      SettingsStore::SetCurrent(std::make_unique<SettingsStore>(dir));
      freshDataDir_ = dir;
    } else if (d->is_string()) {
      SettingsStore::SetCurrent(std::make_unique<SettingsStore>(std::filesystem::path(d->get<std::string>())));
    }
  }
  if (auto st = s.find("store"); st != s.end()) {
    if (!st->is_object()) return Problem("/store", "expected an object of key: value"), finish();
    for (auto& [key, value] : st->items()) {
      auto& store = SettingsStore::Current();
      // Integers are tested first because is_number holds for them too: 3 is stored as an int, 2.5
      // as a float. A value of another kind is a failure, but the remaining keys are still stored.
      if (value.is_number_integer()) store.SetInt(key, value.get<int>());
      else if (value.is_number()) store.SetFloat(key, value.get<float>());
      else if (value.is_string()) store.SetString(key, value.get<std::string>());
      else Problem("/store/" + key, "a stored value is an int, a float or a string");
    }
  }
  if (auto seeds = s.find("seeds"); seeds != s.end()) {
    bool sound = seeds->is_array() && !seeds->empty();
    // When `seeds` is no list or is empty, the loop runs over an empty array instead. An empty
    // list is refused because front() is taken below, and -1 is refused because it is not
    // unsigned.
    for (const JsonValue& v : sound ? *seeds : JsonValue::array()) sound = sound && v.is_number_unsigned();
    if (!sound) return Problem("/seeds", "expected a list of whole numbers ≥ 0, each a seed it passes with"), finish();
    // Only the first seed of the list is used in this run. A seed in the options wins over the
    // scenario's: with 7 there and [1, 2] here, the run starts from 7.
    if (!options_.seed) Random::Seed(seeds->front().get<unsigned>());
  } else if (auto seed = s.find("seed"); seed != s.end() && seed->is_number_integer() && !options_.seed) {
    Random::Seed(seed->get<unsigned>());
  }
  if (options_.seed) Random::Seed(*options_.seed);
  // Checked before the scene loads, so that a missing folder ends the run at once and not at the
  // first screenshot.
  if (std::error_code ec; !options_.shotsDir.empty() && !std::filesystem::is_directory(options_.shotsDir, ec)) {
    Problem("--shots", "no folder '" + options_.shotsDir.string() + "' for the screenshots");
    return finish();
  }

  std::vector<std::string> errors;
  bool loaded = false;
  if (auto sc = s.find("scene"); sc != s.end() && sc->is_string()) {
    loaded = SceneManager::LoadNow(sc->get<std::string>(), errors);
  } else if (auto sf = s.find("sceneFile"); sf != s.end() && sf->is_string()) {
    std::filesystem::path p = sf->get<std::string>();
    // A relative path counts from the scenario's own folder, not from the working directory:
    // "levels/b.json" in tests/a.json means tests/levels/b.json.
    if (p.is_relative()) p = std::filesystem::path(file).parent_path() / p;
    loaded = SceneManager::LoadNow(p.string(), errors);
  } else {
    Problem("/", "a scenario names a \"scene\" or a \"sceneFile\"");
    return finish();
  }
  if (!loaded) {
    // Each loading error counts as a failure of its own, so the summary can show several for one
    // scene.
    for (auto& e : errors) Problem("/scene", e);
    return finish();
  }
  auto steps = s.find("steps");
  if (steps == s.end() || !steps->is_array()) {
    Problem("/steps", "expected a list of steps");
    return finish();
  }
  for (size_t i = 0; i < steps->size(); ++i) {
    std::string p = "/steps/" + std::to_string(i);
    // The try is inside the loop, so a malformed step costs one failure and the steps after it are
    // still played.
    try {
      Step((*steps)[i], p);
    } catch (const std::exception& e) {  // a member of the wrong JSON type, met deep in a step
      Problem(p, std::string("malformed step: ") + e.what());
    }
  }
  // Watches left at the end have held up to the last frame and are counted as passes before the
  // summary is printed.
  for (const Watch& w : watches_) EndWatch(w);
  watches_.clear();
  if (!options_.lastFrameShot.empty()) Screenshot(options_.lastFrameShot, "--screenshot");
  return finish();
}

// The stages of a step, tried in this order: the first whose key the step
// has plays it.
const std::vector<ScenarioRunner::Stage>& ScenarioRunner::Stages() {
  // The order decides when a step has several of these keys: one with both "frames" and
  // "screenshot" only runs frames. "mouse" and "button" lead to the same method, which handles
  // both keys in one call.
  static const std::vector<Stage> stages = {
      {"frames", &ScenarioRunner::FramesStep}, {"seconds", &ScenarioRunner::SecondsStep},
      {"axis", &ScenarioRunner::AxisStep},     {"key", &ScenarioRunner::KeyStep},
      {"mouse", &ScenarioRunner::MouseStep},   {"button", &ScenarioRunner::MouseStep},
      {"touch", &ScenarioRunner::TouchStep},   {"call", &ScenarioRunner::CallStep},
      {"place", &ScenarioRunner::PlaceStep},   {"set", &ScenarioRunner::SetStep},
      {"static", &ScenarioRunner::StaticStep}, {"expect", &ScenarioRunner::ExpectStep},
      {"watch", &ScenarioRunner::WatchStep},   {"screenshot", &ScenarioRunner::ScreenshotStep},
  };
  return stages;
}

bool ScenarioRunner::Step(const JsonValue& j, const std::string& p) {
  if (!j.is_object()) return Problem(p, "a step is an object");
  for (const Stage& stage : Stages())
    if (j.contains(stage.key)) return (this->*stage.play)(j, p);
  return Problem(p, "unknown step");
}

bool ScenarioRunner::FramesStep(const JsonValue& j, const std::string& p) {
  const JsonValue& f = j["frames"];
  if (!f.is_number_integer() || f.get<long>() < 0) return Problem(p + "/frames", "expected a whole number");
  auto until = j.find("untilScene");
  if (until == j.end()) {
    Frames(f.get<long>());
    return true;
  }
  if (!until->is_string()) return Problem(p + "/untilScene", "expected a scene name");
  // At most that many frames, ending once the scene plays; a scene loading
  // in the background is waited for, so the frame it arrives in does not
  // depend on how busy the machine is.
  const std::string scene = until->get<std::string>();
  // The scene is tested before each frame, so no frame is run when it already plays. Using up the
  // frames is no failure in itself; an expect on "scene" afterwards checks the arrival.
  for (long i = 0; i < f.get<long>() && SceneManager::activeSceneName() != scene; ++i) {
    // Waited for before the frame, because Frame::Run applies a finished load at its end.
    SceneManager::WaitForBackgroundLoad();
    Frames(1);
  }
  return true;
}

bool ScenarioRunner::SecondsStep(const JsonValue& j, const std::string& p) {
  const JsonValue& f = j["seconds"];
  if (!f.is_number() || f.get<double>() < 0) return Problem(p + "/seconds", "expected a number ≥ 0");
  // Rounded to the nearest frame: 0.5 s is 30 frames, 0.02 s is 1.2 and so 1, and 0.005 s is 0.3
  // and so none. Rounding also absorbs the inexact 1/60.
  Frames(std::lround(f.get<double>() / kFrameDelta));
  return true;
}

bool ScenarioRunner::AxisStep(const JsonValue& j, const std::string& p) {
  const JsonValue& a = j["axis"];
  if (!a.is_object()) return Problem(p + "/axis", "expected { \"Horizontal\": x, \"Vertical\": y }");
  for (auto& [name, value] : a.items()) {
    // A number sets the axis and null releases it. No frame runs here, and entries ahead of a bad
    // one have already been injected when the step fails.
    if (value.is_null()) Input::ReleaseAxis(name);
    else if (value.is_number()) Input::InjectAxis(name, value.get<float>());
    else return Problem(p + "/axis/" + name, "expected a number or null");
  }
  return true;
}

bool ScenarioRunner::KeyStep(const JsonValue& j, const std::string& p) {
  const JsonValue& k = j["key"];
  auto key = k.is_string() ? KeyFromName(k.get<std::string>()) : std::nullopt;
  if (!key) return Problem(p + "/key", "unknown key");
  std::string action = j.value("action", "press");
  if (action == "press") {
    // A press is down for exactly one frame, and its release is taken up by the next frame that
    // some later step runs. "down" and "up" run no frame, so a key can be held across steps.
    Input::InjectKey(*key, true);
    Frames(1);
    Input::InjectKey(*key, false);
  } else if (action == "down" || action == "up") {
    Input::InjectKey(*key, action == "down");
  } else {
    return Problem(p + "/action", "expected press, down or up");
  }
  return true;
}

bool ScenarioRunner::MouseStep(const JsonValue& j, const std::string& p) {
  // The pointer is moved before the button is handled, so a step with both presses at the new
  // position. No frame runs here.
  if (auto m = j.find("mouse"); m != j.end()) {
    if (m->contains("world")) {
      Vec2 w;
      ErrorList e(file_);
      if (!FieldTraits<Vec2>::Read(&w, (*m)["world"], e, p)) return Problem(p + "/mouse/world", "expected [x, y]");
      // The world point is converted with the view as it is now and injected once. If the camera
      // moves in later frames, another step has to aim again.
      Input::InjectMouseMove(ScreenMapping::worldToScreen(w));
    } else if (m->contains("at")) {  // aim at an object where it is now, as a player's eye follows it
      GameObject* o = ObjectOf((*m)["at"]);
      if (!o) return Problem(p + "/mouse/at", "no such object");
      Vec2 w = o->transform().position().xy();
      // This offset is in world units, as it is added before the conversion to the screen; the one
      // of a touch is in screen units.
      if (m->contains("offset")) {
        Vec2 off;
        ErrorList e(file_);
        if (!FieldTraits<Vec2>::Read(&off, (*m)["offset"], e, p))
          return Problem(p + "/mouse/offset", "expected [x, y]");
        w += off;
      }
      Input::InjectMouseMove(ScreenMapping::worldToScreen(w));
    } else if (m->contains("screen")) {
      Vec2 sp;
      ErrorList e(file_);
      if (!FieldTraits<Vec2>::Read(&sp, (*m)["screen"], e, p)) return Problem(p + "/mouse/screen", "expected [x, y]");
      Input::InjectMouseMove(sp);
    } else {
      return Problem(p + "/mouse", "expected \"world\", \"at\" or \"screen\"");
    }
  }
  if (auto b = j.find("button"); b != j.end()) {
    if (*b == "down") Input::InjectMouseButton(0, true);
    else if (*b == "up") Input::InjectMouseButton(0, false);
    else return Problem(p + "/button", "expected \"down\" or \"up\"");
  }
  return true;
}

bool ScenarioRunner::TouchStep(const JsonValue& j, const std::string& p) {
  const JsonValue& t = j["touch"];
  if (!t.is_object()) return Problem(p + "/touch", "expected { id, phase, at | position }");
  int id = t.value("id", 0);
  auto phase = PhaseOf(t.value("phase", ""));
  if (!phase) return Problem(p + "/touch/phase", "expected began, moved, stationary, ended or canceled");
  Vec2 pos;
  ErrorList e(file_);
  if (t.contains("at")) {
    GameObject* o = ObjectOf(t["at"]);
    if (!o) return Problem(p + "/touch/at", "no such object");
    std::optional<Vec2> sp;
    // The hook's own screen position for the object is preferred. If no hook is installed or it
    // gives none, the object's world position is converted instead.
    if (ScreenMapping::objectToScreen) sp = ScreenMapping::objectToScreen(*o);
    pos = sp ? *sp : ScreenMapping::worldToScreen(o->transform().position().xy());
  } else if (t.contains("position")) {
    if (!FieldTraits<Vec2>::Read(&pos, t["position"], e, p)) return Problem(p + "/touch/position", "expected [x, y]");
  }
  // Added after the conversion, so it is in screen units.
  if (t.contains("offset")) {
    Vec2 off;
    if (!FieldTraits<Vec2>::Read(&off, t["offset"], e, p)) return Problem(p + "/touch/offset", "expected [x, y]");
    pos += off;
  }
  Input::InjectTouch(id, *phase, pos);
  return true;
}

bool ScenarioRunner::CallStep(const JsonValue& j, const std::string& p) {
  GameObject* o = ObjectOf(j["call"]);
  if (!o) return Problem(p + "/call", "no such object");
  std::string op = j.value("op", "");
  auto dot = op.find('.');
  // A missing dot, an unknown type and an unknown operation each leave `operation` null, so one
  // message covers all three.
  const ComponentType* type = dot == std::string::npos ? nullptr : TypeRegistry::Find(op.substr(0, dot));
  const Operation* operation = type ? type->FindOperation(op.substr(dot + 1)) : nullptr;
  if (!operation) return Problem(p + "/op", "unknown operation '" + op + "'");
  EventArg arg;
  if (auto args = j.find("args"); args != j.end() && args->is_array() && !args->empty()) {
    const JsonValue& a = (*args)[0];
    // The JSON kind has to fit the declared argument: a Float takes 2 and 2.5, an Int only 2. Only
    // the first element of "args" is used. An object that is not found is passed as a null
    // reference, and an argument for an operation that takes none ends in the last branch.
    if (operation->arg == ArgKind::Float && a.is_number()) arg.value = a.get<float>();
    else if (operation->arg == ArgKind::Int && a.is_number_integer()) arg.value = a.get<int>();
    else if (operation->arg == ArgKind::Bool && a.is_boolean()) arg.value = a.get<bool>();
    else if (operation->arg == ArgKind::String && a.is_string()) arg.value = a.get<std::string>();
    else if (operation->arg == ArgKind::Object) arg.value = Ref<GameObject>(ObjectOf(a));
    else return Problem(p + "/args", "argument does not fit " + op);
  } else if (operation->arg != ArgKind::None) {
    return Problem(p + "/args", op + " needs an argument");
  }
  // Only the first live component of the type gets the call. Returning right after it also means
  // the loop does not go on over a component list that the operation may have changed.
  for (auto& comp : o->components())
    if (comp->Alive() && type->matches(*comp)) {
      // Caught here so that the failure names the operation; otherwise Run would report it as a
      // malformed step.
      try {
        operation->invoke(*comp, arg);
      } catch (const std::exception& e) {
        return Problem(p, op + " failed: " + e.what());
      }
      return true;
    }
  return Problem(p + "/call", "object has no " + type->name);
}

bool ScenarioRunner::PlaceStep(const JsonValue& j, const std::string& p) {
  GameObject* o = ObjectOf(j["place"]);
  if (!o) return Problem(p + "/place", "no such object");
  Vec2 at;
  ErrorList e(file_);
  if (!j.contains("at") || !FieldTraits<Vec2>::Read(&at, j["at"], e, p + "/at"))
    return Problem(p + "/at", "expected [x, y]");
  // Only x and y are given, so the object keeps its depth: [3, 4] on an object at z = -1 puts it
  // at (3, 4, -1).
  o->transform().SetPosition({at.x, at.y, o->transform().position().z});
  return true;
}

bool ScenarioRunner::SetStep(const JsonValue& j, const std::string& p) {
  GameObject* o = ObjectOf(j["set"]);
  if (!o) return Problem(p + "/set", "no such object");
  std::string error;
  auto f = FieldOf(*o, j.value("field", ""), error);
  if (!f) return Problem(p + "/field", error);
  SilentContext ctx;
  // The read goes straight into the field of the live component, with no copy in between. Without
  // a "value" nothing is read, and the list of messages is still empty.
  if (!j.contains("value") || !f->type->read(f->value, j["value"], ctx, p + "/value"))
    return Problem(p + "/value", ctx.messages.empty() ? "missing value" : ctx.messages.front());
  return true;
}

bool ScenarioRunner::StaticStep(const JsonValue& j, const std::string& p) {
  const JsonValue& st = j["static"];
  // Works as SetStep does, but on a registered static, so it needs no object.
  const FieldRef* f = st.is_string() ? Statics::Find(st.get<std::string>()) : nullptr;
  if (!f) return Problem(p + "/static", "unknown static");
  SilentContext ctx;
  if (!j.contains("value") || !f->type->read(f->value, j["value"], ctx, p + "/value"))
    return Problem(p + "/value", ctx.messages.empty() ? "missing value" : ctx.messages.front());
  return true;
}

bool ScenarioRunner::ExpectStep(const JsonValue& j, const std::string& p) {
  // Expect counts its own result, so a failed expectation is not reported a second time here.
  Expect(j, p);
  return true;
}

// { "watch": "name" } switches an invariant on; "on": false switches it off.
bool ScenarioRunner::WatchStep(const JsonValue& j, const std::string& p) {
  const JsonValue& name = j["watch"];
  if (!name.is_string() || !ScenarioHooks::invariants.contains(name.get<std::string>())) {
    std::string known;
    for (auto& [n, invariant] : ScenarioHooks::invariants) known += (known.empty() ? "" : ", ") + n;
    return Problem(p + "/watch",
                   "no invariant named " + name.dump() + " (known: " + (known.empty() ? "none" : known) + ")");
  }
  // Switching on a watch that already runs changes nothing, and its frame count goes on. Switching
  // off one that does not run, perhaps because it broke earlier, is no failure either.
  auto running = std::find_if(watches_.begin(), watches_.end(), [&](const Watch& w) { return w.name == name; });
  bool on = j.value("on", true);
  if (on && running == watches_.end()) watches_.push_back({name.get<std::string>(), p});
  if (!on && running != watches_.end()) {
    // Closed before the erase, which would leave `running` invalid.
    EndWatch(*running);
    watches_.erase(running);
  }
  return true;
}

// { "screenshot": "name.png" }: what the camera shows now, into the shots folder.
bool ScenarioRunner::ScreenshotStep(const JsonValue& j, const std::string& p) {
  const JsonValue& name = j["screenshot"];
  // An absolute path is refused because joining it with `/` below would discard the shots folder
  // altogether.
  if (!name.is_string() || !name.get<std::string>().ends_with(".png") ||
      std::filesystem::path(name.get<std::string>()).is_absolute())
    return Problem(p + "/screenshot", "expected a file name ending in .png, within the shots folder");
  return Screenshot(ShotsDir() / name.get<std::string>(), p + "/screenshot");
}

// The folder given in the options comes first, then the fresh data folder this runner made, and
// last the folder of the current store's file.
std::filesystem::path ScenarioRunner::ShotsDir() const {
  if (!options_.shotsDir.empty()) return options_.shotsDir;
  if (!freshDataDir_.empty()) return freshDataDir_;
  return SettingsStore::Current().File().parent_path();
}

// A picture that cannot be written counts as a failure; one that is written prints a line but adds
// no pass.
bool ScenarioRunner::Screenshot(const std::filesystem::path& file, const std::string& pointer) {
  std::string error;
  if (!screenshots_.Write(file, error)) return Problem(pointer, file.string() + ": " + error);
  out_ << "screenshot " << file.string() << "\n";
  return true;
}

// Makes one Check for each expectation. The words scene, static, store and count are tried before
// objects, so an object with such a name has to be addressed by "#id". For an object, the first of
// exists, active, text and position that is present decides, and otherwise a field is compared.
void ScenarioRunner::Expect(const JsonValue& j, const std::string& p) {
  const JsonValue& target = j["expect"];
  double tolerance = j.contains("near") && j["near"].is_number() ? j["near"].get<double>() : 1e-4;
  std::string label = p + " " + target.dump();
  if (j.contains("field")) label += " " + j["field"].get<std::string>();
  // Without "equals" the expected value is null.
  const JsonValue expected = j.contains("equals") ? j["equals"] : JsonValue();

  if (target == "scene") {
    std::string name = SceneManager::activeSceneName();
    Check(expected.is_string() && name == expected.get<std::string>(), label, "scene is '" + name + "'");
    return;
  }
  if (target == "static") {
    std::optional<JsonValue> actual = Statics::ReadProperty(j.value("field", ""));
    if (!actual) return Check(false, label, "unknown static"), void();
    Check(Matches(*actual, expected, tolerance), label, "is " + actual->dump());
    return;
  }
  if (target == "store") {
    auto& store = SettingsStore::Current();
    std::string key = j.value("field", "");
    // "atLeast" instead of "equals" for a value that varies a little from run to run (a score).
    const JsonValue bound = j.contains("atLeast") ? j["atLeast"] : JsonValue();
    const JsonValue& wanted = bound.is_number() ? bound : expected;
    JsonValue actual;
    // A missing key reads as null, so "equals": null checks that nothing is stored, and "atLeast"
    // fails on it even with a bound of 0. For a key that exists, the wanted value picks the typed
    // getter: 3 reads an int, 2.5 a float.
    if (!store.HasKey(key)) actual = nullptr;
    else if (wanted.is_string()) actual = store.GetString(key);
    else if (wanted.is_number_integer()) actual = store.GetInt(key, 0);
    else actual = store.GetFloat(key, 0);
    if (bound.is_number())
      Check(actual.is_number() && actual.get<double>() >= bound.get<double>(), label, "is " + actual.dump());
    else Check(Matches(actual, expected, tolerance), label, "is " + actual.dump());
    return;
  }
  if (target == "count") {
    // Live objects carrying a component of that type, or else named so.
    Scene* scene = SceneManager::activeScene();
    std::string what = j.value("field", "");
    // If the registry knows the word as a component type, objects are counted by component,
    // otherwise by name. An object with two such components still counts once.
    const ComponentType* type = TypeRegistry::Find(what);
    long n = 0;
    if (scene)
      for (auto& o : scene->objects()) {
        if (!o->activeInHierarchy() || o->destroying()) continue;
        bool match = false;
        if (type)
          for (auto& c : o->components()) match = match || (c->Alive() && type->matches(*c));
        else match = o->name() == what;
        n += match ? 1 : 0;
      }
    if (j.contains("atLeast") && j["atLeast"].is_number())
      Check(n >= j["atLeast"].get<long>(), label, "counted " + std::to_string(n));
    else Check(Matches(JsonValue(n), expected, 0), label, "counted " + std::to_string(n));
    return;
  }
  GameObject* o = ObjectOf(target);
  // Tested before the null check below, because a missing object is just what "exists": false asks
  // for.
  if (j.contains("exists")) {
    bool want = j["exists"].is_boolean() && j["exists"].get<bool>();
    Check((o != nullptr) == want, label, o ? "it exists" : "it does not exist");
    return;
  }
  if (!o) return Check(false, label, "no such object"), void();
  if (j.contains("active")) {
    bool want = j["active"].is_boolean() && j["active"].get<bool>();
    Check(o->activeInHierarchy() == want, label, o->activeInHierarchy() ? "it is active" : "it is inactive");
    return;
  }
  if (j.contains("text")) {
    std::optional<std::string> text = ScenarioHooks::textOf ? ScenarioHooks::textOf(*o) : std::nullopt;
    Check(text && j["text"].is_string() && *text == j["text"].get<std::string>(), label,
          text ? "shows \"" + *text + "\"" : "shows no text");
    return;
  }
  if (j.contains("position")) {
    Vec2 pos = o->transform().position().xy();
    JsonValue actual = JsonValue::array({pos.x, pos.y});
    // Positions get a wider default of 0.01, so [3.008, 4] passes for [3, 4]. A "near" in the step
    // replaces it.
    Check(Matches(actual, j["position"], j.contains("near") ? tolerance : 1e-2), label, "is at " + actual.dump());
    return;
  }
  std::string error;
  auto f = FieldOf(*o, j.value("field", ""), error);
  if (!f) return Check(false, label, error), void();
  // The field is written out as JSON first, so that "equals" is compared with the same form a
  // value has in a file.
  JsonValue actual = WriteField(*f->type, f->value);
  Check(Matches(actual, expected, tolerance), label, "is " + actual.dump());
}

}  // namespace engine

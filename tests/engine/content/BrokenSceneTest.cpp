// Broken scene files: each problem gives the message
// "file: /json/pointer: what is wrong", no scene is made, nothing crashes.
#include <gtest/gtest.h>

#include "engine/content/Fields.h"
#include "engine/content/SceneEvent.h"
#include "engine/content/SceneFile.h"
#include "engine/core/EngineFixture.h"
#include "engine/core/TypeRegistry.h"

namespace engine::testing {

// A test enum for the loader's enum fields. EnumNames lists the names in the order of the
// enumerators, so a new enumerator needs its name at the same place; the expected messages quote
// the list as "Small, Large".
enum class Size { Small, Large };
inline std::span<const char* const> EnumNames(Size) {
  // Static, because the returned span only points at the array and must stay good after the call.
  static const char* const names[] = {"Small", "Large"};
  return names;
}

namespace {

// A plain record, not a component, nested in Fielded. It describes its own members, so an error
// inside it gets a longer pointer, such as /part/n.
struct Part {
  int n = 0;
  void Describe(Fields& f) { f("n", n); }
};

// One field for each kind of value the table breaks: numbers, bool, string, vector, colour, enum,
// list, references to an object and to a component, nested record and scene event. A scene file
// names it TestFielded, and its JSON keys are the strings given in Describe, not the C++ names.
class Fielded : public Component {
 public:
  int count = 0;
  float speed = 0;
  bool on = false;
  std::string label;
  Vec2 at;
  Rgba tint;
  Size size = Size::Small;
  std::vector<int> numbers;
  Ref<GameObject> target;
  Ref<Fielded> peer;
  Part part;
  SceneEvent onHit;
  void Describe(Fields& f) override {
    f("count", count)("speed", speed)("on", on)("label", label)("at", at)("tint", tint)("size", size);
    f("numbers", numbers)("target", target)("peer", peer)("part", part)("onHit", onHit);
  }
};

// Covers the two flags that make a field compulsory. A NonEmpty list left out of the file is
// reported just like one given as [], since both leave the vector empty.
class Demanding : public Component {
 public:
  std::vector<Vec2> points;
  Ref<GameObject> goal;
  void Describe(Fields& f) override {
    // The row that breaks both fields expects the message for points before the one for goal,
    // which is the order of these two lines.
    f("points", points, Field::NonEmpty);
    f("goal", goal, Field::Required);
  }
};

// Target of the scene events. The bodies are empty because only the check of a call against its
// signature matters here: one operation takes an int, one a float and one nothing, which lets the
// table try a wrong type, a missing argument and one too many.
class Callee : public Component {
 public:
  void SetCount(int) {}
  void SetSpeed(float) {}
  void Poke() {}
};

// One row of the table. The messages must be the complete list in the order the loader gives them,
// since the test compares whole vectors.
struct BrokenCase {
  const char* what;
  std::string text;
  std::vector<std::string> messages;  // "{root}" stands for the assets folder
};

// Object 0, "plain", exists but has no components, so "#plain" is a good object reference and a
// bad component reference. The component under test is at /objects/1/components/0, which the
// prefix C spells out; another object put in front would break both.
std::string WithComponent(const std::string& component) {
  return R"({ "objects": [ { "id": "plain" }, { "id": "c", "components": [ )" + component + " ] } ] }";
}
// Here "callee" is object 1 and the owner of the event is object 2, so the call under test is at
// /objects/2/components/0/onHit/0, as in E. "plain" stays the target that lacks a TestCallee.
std::string WithEvent(const std::string& call) {
  return R"({ "objects": [ { "id": "plain" }, { "id": "callee", "components": [ { "type": "TestCallee" } ] },
    { "id": "c", "components": [ { "type": "TestFielded", "onHit": [ )" +
         call + " ] } ] } ] }";
}
// A chain of `levels` children: the document is 3 + 2 × levels deep.
std::string Nested(int levels) {
  std::string open, close;
  // Each level adds an object and its "children" list. The 3 others are the root object, its
  // "objects" list and the innermost { }. So 62 levels are 127 deep and load, while 63 are 129
  // deep and pass the limit of 128.
  for (int i = 0; i < levels; ++i) {
    open += R"({ "children": [ )";
    close += " ] }";
  }
  return R"({ "objects": [ )" + open + "{ }" + close + " ] }";
}
const std::string C = "test.json: /objects/1/components/0";  // the component of WithComponent
// The first call in the onHit list of the document made by WithEvent.
const std::string E = "test.json: /objects/2/components/0/onHit/0";

// Expected messages are written out in full, so rewording one in the loader means changing its row
// here. The numbers are picked to overflow their field and not the JSON reader: 3000000000 is
// above the int maximum of 2147483647, and 1e300 fits a double but not a float. In the syntax
// error row the stray brace is the 16th character of the text, hence column 16.
std::vector<BrokenCase> Cases() {
  // The last row fixes the order of messages across a file. Duplicate ids and unknown component
  // types come first, for all objects, and wrong field values follow, so both messages about
  // object 1 stand before those about object 0.
  return {
      {"unknown component type", WithComponent(R"({ "type": "Nope" })"), {C + "/type: unknown component type 'Nope'"}},
      {"unknown field",
       WithComponent(R"({ "type": "TestFielded", "speeed": 1 })"),
       {C + "/speeed: unknown field 'speeed' of TestFielded"}},
      {"3.9 into an int",
       WithComponent(R"({ "type": "TestFielded", "count": 3.9 })"),
       {C + "/count: expected an integer, found a number"}},
      {"an int out of range",
       WithComponent(R"({ "type": "TestFielded", "count": 3000000000 })"),
       {C + "/count: integer out of range"}},
      {"-5 into an enum",
       WithComponent(R"({ "type": "TestFielded", "size": -5 })"),
       {C + "/size: expected one of Small, Large (or its number)"}},
      {"an unknown enum name",
       WithComponent(R"({ "type": "TestFielded", "size": "Huge" })"),
       {C + "/size: expected one of Small, Large (or its number)"}},
      {"a string into a float",
       WithComponent(R"({ "type": "TestFielded", "speed": "fast" })"),
       {C + "/speed: expected a number, found a string"}},
      {"a float beyond float range",
       WithComponent(R"({ "type": "TestFielded", "speed": 1e300 })"),
       {C + "/speed: number out of range"}},
      {"a number into a bool",
       WithComponent(R"({ "type": "TestFielded", "on": 1 })"),
       {C + "/on: expected true or false, found an integer"}},
      {"null into a string",
       WithComponent(R"({ "type": "TestFielded", "label": null })"),
       {C + "/label: expected a string, found null"}},
      {"a short Vec2",
       WithComponent(R"({ "type": "TestFielded", "at": [1] })"),
       {C + "/at: expected a list of 2 numbers"}},
      {"a string inside a Vec2",
       WithComponent(R"({ "type": "TestFielded", "at": [1, "x"] })"),
       {C + "/at/1: expected a number, found a string"}},
      {"a bad colour",
       WithComponent(R"({ "type": "TestFielded", "tint": "#12345g" })"),
       {C + "/tint: expected a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a]"}},
      {"a bad list element",
       WithComponent(R"({ "type": "TestFielded", "numbers": [1, 2.5, "x"] })"),
       {C + "/numbers/1: expected an integer, found a number", C + "/numbers/2: expected an integer, found a string"}},
      {"a bad record member",
       WithComponent(R"({ "type": "TestFielded", "part": { "n": "x" } })"),
       {C + "/part/n: expected an integer, found a string"}},
      {"a dangling #id",
       WithComponent(R"({ "type": "TestFielded", "target": "#ghost" })"),
       {C + "/target: no object with id 'ghost'"}},
      {"a reference that is no name",
       WithComponent(R"({ "type": "TestFielded", "target": "plain" })"),
       {C + "/target: expected \"#id\" of an object, \"@templates/…\" or null, found a string"}},
      {"a component reference to an object without it",
       WithComponent(R"({ "type": "TestFielded", "peer": "#plain" })"),
       {C + "/peer: object 'plain' has no component of the referenced type"}},
      {"an empty NonEmpty list and an unset Required reference",
       WithComponent(R"({ "type": "TestDemanding", "points": [] })"),
       {C + "/points: list 'points' of TestDemanding must not be empty",
        C + "/goal: field 'goal' of TestDemanding must be set"}},
      {"a missing NonEmpty list",
       WithComponent(R"({ "type": "TestDemanding", "goal": "#plain" })"),
       {C + "/points: list 'points' of TestDemanding must not be empty"}},
      {"a duplicate id",
       R"({ "objects": [ { "id": "a" }, { "id": "a" } ] })",
       {"test.json: /objects/1/id: duplicate id 'a'"}},
      {"an unknown object key",
       R"({ "objects": [ { "id": "a", "colour": 1 } ] })",
       {"test.json: /objects/0/colour: unknown key 'colour'"}},
      {"a bad position",
       R"({ "objects": [ { "position": "here" } ] })",
       {"test.json: /objects/0/position: expected a list of 2 to 3 numbers"}},
      {"a component without a type",
       WithComponent(R"({ "speed": 1 })"),
       {C + ": a component needs \"type\": \"Name\""}},
      {"a Transform component",
       WithComponent(R"({ "type": "Transform" })"),
       {C + "/type: the transform is given by position, rotation and scale"}},
      {"not an object", "[]", {"test.json: /: a scene file is an object with \"scene\" and \"objects\""}},
      {"no objects", R"({ "scene": "x" })", {"test.json: /: missing \"objects\""}},
      {"an unknown top-level key",
       R"({ "scene": "x", "objcts": [], "objects": [] })",
       {"test.json: /objcts: unknown key 'objcts'"}},
      {"bad JSON syntax",
       "{ \"objects\": [ }",
       {"test.json: parse error at line 1, column 16: syntax error while parsing value - unexpected '}'; expected "
        "'[', '{', or a literal"}},
      {"JSON nested deeper than 128 levels", Nested(63), {"test.json: JSON nested deeper than 128 levels"}},
      {"JSON larger than 16 MiB",
       "{ \"objects\": [], \"x\": \"" + std::string(16u << 20, 'a') + "\" }",
       {"test.json: JSON text is larger than 16 MiB"}},
      {"a missing template",
       R"({ "objects": [ { "template": "@templates/Missing.json" } ] })",
       {"test.json: /objects/0/template: asset 'templates/Missing.json' not found under {root}"}},
      {"a template named without @",
       R"({ "objects": [ { "template": "templates/Gun.json" } ] })",
       {"test.json: /objects/0/template: expected a template name \"@templates/…\""}},
      {"a broken template",
       R"({ "objects": [ { "template": "@templates/Broken.json" } ] })",
       {"test.json: /objects/0/template: asset 'templates/Broken.json': {root}/templates/Broken.json: "
        "/components/0/type: unknown component type 'Nope'"}},
      {"a template that contains itself",
       R"({ "objects": [ { "template": "@templates/Loop.json" } ] })",
       {"test.json: /objects/0/template: asset 'templates/Loop.json': {root}/templates/Loop.json: "
        "/children/0/template: asset 'templates/Loop.json' is part of a loop of templates"}},
      {"two templates that contain each other",
       R"({ "objects": [ { "template": "@templates/Ping.json" } ] })",
       {"test.json: /objects/0/template: asset 'templates/Ping.json': {root}/templates/Ping.json: "
        "/children/0/template: asset 'templates/Pong.json': {root}/templates/Pong.json: /children/0/template: "
        "asset 'templates/Ping.json' is part of a loop of templates"}},
      {"a template whose field names itself",
       R"({ "objects": [ { "template": "@templates/Cluster.json" } ] })",
       {"test.json: /objects/0/template: asset 'templates/Cluster.json': {root}/templates/Cluster.json: "
        "/components/0/target: asset 'templates/Cluster.json' is part of a loop of templates"}},
      {"'set' on a plain object",
       R"({ "objects": [ { "set": { } } ] })",
       {"test.json: /objects/0/set: 'set' only applies to template instances"}},
      {"an override of a missing child",
       R"({ "objects": [ { "template": "@templates/Gun.json", "set": { "Barrel:TestFielded": { "count": 1 } } } ] })",
       {"test.json: /objects/0/set/Barrel:TestFielded: the template has no child 'Barrel'"}},
      {"an override of a missing component",
       R"({ "objects": [ { "template": "@templates/Gun.json", "set": { "TestCallee": { } } } ] })",
       {"test.json: /objects/0/set/TestCallee: the template instance has no component 'TestCallee'"}},
      {"an override with a wrong value",
       R"({ "objects": [ { "template": "@templates/Gun.json", "set": { "TestFielded": { "count": "two" } } } ] })",
       {"test.json: /objects/0/set/TestFielded/count: expected an integer, found a string"}},
      {"a scene event with an unknown operation",
       WithEvent(R"({ "target": "#callee", "call": "TestCallee.Nope" })"),
       {E + "/call: TestCallee has no operation 'Nope' that scene events may call"}},
      {"a scene event with an unknown type",
       WithEvent(R"({ "target": "#callee", "call": "Ghost.Poke" })"),
       {E + "/call: unknown component type 'Ghost'"}},
      {"a scene event with a string for an int",
       WithEvent(R"({ "target": "#callee", "call": "TestCallee.SetCount", "args": ["x"] })"),
       {E + "/call: TestCallee.SetCount takes an int, given a string"}},
      {"a scene event with an argument for none",
       WithEvent(R"({ "target": "#callee", "call": "TestCallee.Poke", "args": [1.5] })"),
       {E + "/call: TestCallee.Poke takes no argument, given a float"}},
      {"a scene event with no argument for an int",
       WithEvent(R"({ "target": "#callee", "call": "TestCallee.SetCount" })"),
       {E + "/call: TestCallee.SetCount takes an int, given no argument"}},
      {"a scene event with two arguments",
       WithEvent(R"({ "target": "#callee", "call": "TestCallee.SetCount", "args": [1, 2] })"),
       {E + "/args: an operation takes at most one argument"}},
      {"a scene event with an int out of range",
       WithEvent(R"({ "target": "#callee", "call": "TestCallee.SetCount", "args": [3000000000] })"),
       {E + "/args: integer out of range"}},
      {"a scene event with a float out of range",
       WithEvent(R"({ "target": "#callee", "call": "TestCallee.SetSpeed", "args": [1e300] })"),
       {E + "/args: number out of range"}},
      {"SetActive without a bool",
       WithEvent(R"({ "target": "#plain", "call": "SetActive", "args": [1] })"),
       {E + "/call: SetActive takes one bool argument"}},
      {"a scene event on an object without the type",
       WithEvent(R"({ "target": "#plain", "call": "TestCallee.Poke" })"),
       {E + "/call: object 'plain' has no TestCallee"}},
      {"a scene event with a dangling target",
       WithEvent(R"({ "target": "#nobody", "call": "TestCallee.Poke" })"),
       {E + "/target: no object with id 'nobody'"}},
      {"a scene event call that is no operation",
       WithEvent(R"({ "target": "#callee", "call": "Poke" })"),
       {E + "/call: unknown call 'Poke' (expected Type.Operation or SetActive)"}},
      {"a scene event that is not a list",
       WithComponent(R"({ "type": "TestFielded", "onHit": {} })"),
       {C + "/onHit: a scene event is a list of { \"target\", \"call\", \"args\" }"}},
      {"several problems at once",
       R"({ "objects": [ { "id": "a", "components": [ { "type": "TestFielded", "count": "1", "speed": true } ] },
                        { "id": "a", "components": [ { "type": "Nope" } ] } ] })",
       {"test.json: /objects/1/id: duplicate id 'a'",
        "test.json: /objects/1/components/0/type: unknown component type 'Nope'",
        "test.json: /objects/0/components/0/count: expected an integer, found a string",
        "test.json: /objects/0/components/0/speed: expected a number, found a bool"}},
  };
}

std::string Substitute(std::string s, const std::string& root) {
  // Replaces one placeholder per round, 6 being the length of "{root}", until none is left; the
  // messages about templates that contain each other hold two. The search starts at the front
  // again after each replacement, so root itself must not contain the placeholder.
  for (size_t at; (at = s.find("{root}")) != std::string::npos;) s.replace(at, 6, root);
  return s;
}

class BrokenSceneTest : public EngineFixture {
 protected:
  void SetUp() override {
    // The engine fixture is set up first, and the test types are registered before any scene text
    // is built, because the loader finds components by these names.
    EngineFixture::SetUp();
    TypeRegistry::Register<Fielded>("TestFielded");
    TypeRegistry::Register<Demanding>("TestDemanding");
    // Scene events can call just the operations listed here, under these names. That is why
    // "TestCallee.Nope" is refused with its own message, apart from the one for an unknown type.
    TypeRegistry::Register<Callee>("TestCallee", [](Operations<Callee>& ops) {
      ops("SetCount", &Callee::SetCount)("SetSpeed", &Callee::SetSpeed)("Poke", &Callee::Poke);
    });
    // The sound template that the "set" rows override. It has a TestFielded but no children and no
    // TestCallee, so overriding "Barrel:TestFielded" or "TestCallee" has nothing to act on.
    assets.Write("templates/Gun.json", R"({ "name": "Gun", "components": [ { "type": "TestFielded" } ] })");
    // Its error must surface in the scene that uses it, with the scene's pointer first and then
    // the template's own path and pointer.
    assets.Write("templates/Broken.json", R"({ "components": [ { "type": "Nope" } ] })");
    // The shortest loop: the template is its own child. Without a check for templates already
    // being loaded, building it would not end.
    assets.Write("templates/Loop.json", R"({ "children": [ { "template": "@templates/Loop.json" } ] })");
    // A loop over two files. Ping names Pong and Pong names Ping, so the repeat shows up only on
    // the second step down, and the message lists both files on the way to it.
    assets.Write("templates/Ping.json", R"({ "children": [ { "template": "@templates/Pong.json" } ] })");
    assets.Write("templates/Pong.json", R"({ "children": [ { "template": "@templates/Ping.json" } ] })");
    // This loop runs through a reference field and not through a child, so checking the children
    // alone would miss it.
    assets.Write("templates/Cluster.json",
                 R"({ "components": [ { "type": "TestFielded", "target": "@templates/Cluster.json" } ] })");
  }
  // The folder where asset names are looked up. Its path differs between runs, which is why the
  // table writes {root} in its place.
  TempAssets assets;
};

TEST_F(BrokenSceneTest, EachProblemGivesItsMessageAndNoScene) {
  // All rows run in one test. The trace names the failing row, and the checks are EXPECTs so that
  // one bad row does not hide those after it.
  for (const BrokenCase& c : Cases()) {
    SCOPED_TRACE(c.what);
    // Parsing reports nothing by itself here: syntax errors, the size limit and the depth limit
    // travel with the parsed result and come out in the errors of the built scene, next to those
    // of building.
    BuiltScene built = BuildScene(ParseSceneText(c.text, "test.json"));
    EXPECT_EQ(built.scene, nullptr);
    std::vector<std::string> expected;
    for (auto& m : c.messages) expected.push_back(Substitute(m, assets.root()));
    // Comparing the whole list also catches surplus messages, such as a second error that merely
    // follows from the first.
    EXPECT_EQ(built.errors, expected);
  }
}

// Without this test a row could pass for a wrong reason, for instance when a helper's frame around
// the component is itself refused. The texts cover both component types, an event call, a template
// override and the deepest nesting that still loads.
TEST_F(BrokenSceneTest, TheSoundVersionsOfTheCasesLoad) {
  // Guards the table: its broken cases differ from these only in the broken part.
  for (const std::string& text :
       {WithComponent(R"({ "type": "TestFielded", "count": 3, "speed": 2, "on": true, "label": "l", "at": [1, 2],
                             "tint": "#ff000080", "size": "Large", "numbers": [1, 2], "target": "#plain",
                             "peer": "#c", "part": { "n": 2 } })"),
        WithComponent(R"({ "type": "TestDemanding", "points": [[0, 0]], "goal": "#plain" })"),
        WithEvent(R"({ "target": "#callee", "call": "TestCallee.SetCount", "args": [1] })"),
        std::string(
            R"({ "objects": [ { "template": "@templates/Gun.json", "set": { "TestFielded": { "count": 2 } } } ] })"),
        Nested(62)}) {
    BuiltScene built = BuildScene(ParseSceneText(text, "test.json"));
    // The list may be empty even when there is no scene, so front() is called only after a check.
    EXPECT_TRUE(built.scene) << text << "\n" << (built.errors.empty() ? "" : built.errors.front());
  }
}

// The same problems as in the table, now read from files on disk. The file's full path takes the
// place of the "test.json" the table passes in, while pointer and wording stay the same.
TEST_F(BrokenSceneTest, CheckingAFileReportsTheSameMessagesWithItsPath) {
  assets.Write("scenes/Bad.json", WithComponent(R"({ "type": "Nope" })"));
  // A template is a single object at the root of its file, so its pointer starts at /components
  // and not at /objects/0.
  assets.Write("templates/BadField.json", R"({ "components": [ { "type": "TestFielded", "count": 3.9 } ] })");
  std::string scene = assets.root() + "/scenes/Bad.json";
  std::string tmpl = assets.root() + "/templates/BadField.json";
  EXPECT_EQ(CheckContentFile(scene),
            std::vector<std::string>{scene + ": /objects/1/components/0/type: unknown component type 'Nope'"});
  EXPECT_EQ(CheckContentFile(tmpl),
            std::vector<std::string>{tmpl + ": /components/0/count: expected an integer, found a number"});
  // A sound file gives an empty list, which is the sign of success.
  EXPECT_EQ(CheckContentFile(assets.root() + "/templates/Gun.json"), std::vector<std::string>{});
  std::vector<std::string> missing = CheckContentFile(assets.root() + "/scenes/None.json");
  // An ASSERT, since the next line reads element 0. A file that cannot be opened gives one message
  // with no JSON pointer, as there is no document to point into.
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_EQ(missing[0], assets.root() + "/scenes/None.json: cannot open file");
}

}  // namespace
}  // namespace engine::testing

// Scene events wired in data: each call reaches the registered operation of
// its target with its argument, or switches the target on or off.
#include "engine/content/SceneEvent.h"

#include <gtest/gtest.h>

#include "engine/content/Fields.h"
#include "engine/core/EngineFixture.h"
#include "engine/core/TypeRegistry.h"

namespace engine::testing {
namespace {

enum class Mood { Calm, Angry };

// Has one operation for each kind of argument an event can carry, and each leaves its effect in a
// field the tests can read.
class Receiver : public Component {
 public:
  int pings = 0, count = 0;
  float speed = 0;
  bool flag = false;
  std::string label;
  Mood mood = Mood::Calm;
  GameObject* target = nullptr;
  // Set from data in the same "#id" form as target, but it refers to the component on that object
  // rather than to the object.
  Ref<Receiver> other;
  void Ping() { ++pings; }
  void SetCount(int n) { count = n; }
  void SetSpeed(float s) { speed = s; }
  void SetFlag(bool b) { flag = b; }
  void SetLabel(const std::string& s) { label = s; }
  void SetMood(Mood m) { mood = m; }
  void SetTarget(GameObject* o) { target = o; }
  void SetOther(Ref<Receiver> r) { other = r; }
};

class LoudReceiver : public Receiver {
 public:
  int shouts = 0;
  void Shout() { ++shouts; }
};

class Sender : public Component {
 public:
  SceneEvent onFire;
  // The key given here is the one the scene text uses for the list of calls.
  void Describe(Fields& f) override { f("onFire", onFire); }
};

class SceneEventTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // Data names an operation by the registered type name, a dot and the name given here, as in
    // "TestReceiver.Ping". The C++ class name plays no part.
    TypeRegistry::Register<Receiver>("TestReceiver", [](Operations<Receiver>& ops) {
      ops("Ping", &Receiver::Ping)("SetCount", &Receiver::SetCount)("SetSpeed", &Receiver::SetSpeed);
      ops("SetFlag", &Receiver::SetFlag)("SetLabel", &Receiver::SetLabel)("SetMood", &Receiver::SetMood);
      ops("SetTarget", &Receiver::SetTarget)("SetOther", &Receiver::SetOther);
    });
    // Only Shout is registered for the derived type; SetCount and the others have to be found
    // through the base set below.
    TypeRegistry::Register<LoudReceiver>("TestLoudReceiver",
                                         [](Operations<LoudReceiver>& ops) { ops("Shout", &LoudReceiver::Shout); });
    // Links the two registered names. Without it, "TestLoudReceiver.SetCount" would name an
    // operation that its type never registered.
    TypeRegistry::SetBase("TestLoudReceiver", "TestReceiver");
    TypeRegistry::Register<Sender>("TestSender");
  }
};

TEST_F(SceneEventTest, CallsReachRegisteredOperationsWithTheirArgument) {
  // An operation without a parameter may leave out "args" or give an empty list, and a single
  // argument may stand without its list, as SetOther shows. "SetActive" has no type prefix because
  // it acts on the object itself, so the door needs no component.
  Scene& s = Load(R"({ "objects": [
    { "id": "r", "components": [ { "type": "TestReceiver" } ] },
    { "id": "loud", "components": [ { "type": "TestLoudReceiver" } ] },
    { "id": "door" },
    { "id": "send", "components": [ { "type": "TestSender", "onFire": [
      { "target": "#r", "call": "TestReceiver.Ping" },
      { "target": "#r", "call": "TestReceiver.Ping", "args": [] },
      { "target": "#r", "call": "TestReceiver.SetCount", "args": [3] },
      { "target": "#r", "call": "TestReceiver.SetSpeed", "args": [2.5] },
      { "target": "#loud", "call": "TestReceiver.SetSpeed", "args": [4] },
      { "target": "#r", "call": "TestReceiver.SetFlag", "args": [true] },
      { "target": "#r", "call": "TestReceiver.SetLabel", "args": ["hello"] },
      { "target": "#r", "call": "TestReceiver.SetMood", "args": [1] },
      { "target": "#r", "call": "TestReceiver.SetTarget", "args": ["#door"] },
      { "target": "#r", "call": "TestReceiver.SetOther", "args": "#loud" },
      { "target": "#loud", "call": "TestLoudReceiver.Shout" },
      { "target": "#loud", "call": "TestLoudReceiver.SetCount", "args": [8] },
      { "target": "#door", "call": "SetActive", "args": [false] } ] } ] } ] })");
  auto& r = *s.FindById("r")->GetComponent<Receiver>();
  auto& loud = *s.FindById("loud")->GetComponent<LoudReceiver>();
  GameObject& door = *s.FindById("door");
  EXPECT_EQ(r.pings, 0);  // nothing runs at load

  s.FindById("send")->GetComponent<Sender>()->onFire.Invoke();
  // Two of the entries call Ping, one without "args" and one with an empty list, and both count.
  EXPECT_EQ(r.pings, 2);
  EXPECT_EQ(r.count, 3);
  EXPECT_FLOAT_EQ(r.speed, 2.5f);
  EXPECT_FLOAT_EQ(loud.speed, 4.0f);  // an int where a float is taken, on a derived type
  EXPECT_TRUE(r.flag);
  EXPECT_EQ(r.label, "hello");
  // The enum travels as its number: 1 is Angry, while the field starts as Calm, which is 0.
  EXPECT_EQ(r.mood, Mood::Angry);
  EXPECT_EQ(r.target, &door);
  // The reference is to a Receiver, and the LoudReceiver on that object satisfies it as a derived
  // type.
  EXPECT_EQ(r.other.Get(), &loud);
  EXPECT_EQ(loud.shouts, 1);
  EXPECT_EQ(loud.count, 8);  // an inherited operation
  EXPECT_FALSE(door.activeSelf());
}

TEST_F(SceneEventTest, SetActiveTrueWakesAnObjectAndDestroyedTargetsAreSkipped) {
  Scene& s = Load(R"({ "objects": [
    { "id": "sleeper", "active": false, "components": [ { "type": "TestReceiver" } ] },
    { "id": "doomed", "components": [ { "type": "TestReceiver" } ] },
    { "id": "send", "components": [ { "type": "TestSender", "onFire": [
      { "target": "#sleeper", "call": "SetActive", "args": [true] },
      { "target": "#doomed", "call": "TestReceiver.Ping" },
      { "target": "#sleeper", "call": "TestReceiver.Ping" } ] } ] } ] })");
  // The frame between the destroy and the Invoke lets the object really go, so the event meets a
  // target that no longer exists.
  s.Destroy(*s.FindById("doomed"));
  Frame::Run(1.0f / 60);
  s.FindById("send")->GetComponent<Sender>()->onFire.Invoke();
  GameObject* sleeper = s.FindById("sleeper");
  EXPECT_TRUE(sleeper->activeInHierarchy());
  // The sleeper's Ping comes after the call to the destroyed object, so this also shows that a
  // skipped call does not stop those behind it.
  EXPECT_EQ(sleeper->GetComponent<Receiver>()->pings, 1);
  // Skipping a destroyed target is silent: it is not reported as an error.
  EXPECT_TRUE(reported.empty());
}

TEST_F(SceneEventTest, CallsAddedInCodeAreCheckedLikeData) {
  Scene& s = Empty();
  GameObject& o = s.CreateObject("o");
  Receiver& r = o.AddComponent<Receiver>();
  GameObject& bare = s.CreateObject("bare");
  SceneEvent e;
  // The argument's type is checked against the operation when the call is added, so 5 fits
  // SetCount and the text "five" does not.
  EXPECT_TRUE(e.Add(o, "TestReceiver.SetCount", EventArg{5}));
  EXPECT_FALSE(e.Add(o, "TestReceiver.SetCount", EventArg{std::string("five")}));
  EXPECT_FALSE(e.Add(o, "TestReceiver.Nope"));
  // SetActive needs its argument, so leaving it out is refused.
  EXPECT_FALSE(e.Add(o, "SetActive"));
  // The operation exists, but this object has no TestReceiver component to run it on.
  EXPECT_FALSE(e.Add(bare, "TestReceiver.Ping"));
  // An operation without its type name is not searched for among the object's components.
  EXPECT_FALSE(e.Add(o, "Ping"));
  // Of the six calls tried only the first was kept; a refused one leaves nothing behind in the
  // event.
  EXPECT_EQ(e.calls().size(), 1u);
  e.Invoke();
  EXPECT_EQ(r.count, 5);
}

}  // namespace
}  // namespace engine::testing

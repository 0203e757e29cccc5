// Instantiate: a deep copy whose references into the copied hierarchy point
// to the copy and whose references outside it stay; templates never run hooks.
#include <gtest/gtest.h>

#include "engine/content/Cloner.h"
#include "engine/content/Fields.h"
#include "engine/content/SceneEvent.h"
#include "engine/content/TemplateAsset.h"
#include "engine/core/EngineFixture.h"
#include "engine/core/HookProbe.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"

namespace engine::testing {
namespace {

// Copies hierarchies whose components refer to one another and checks where each reference of the
// copy leads. Linker holds the kinds of reference to be followed, with Link as a record nested
// inside it, and names them in Describe, which serves both loading from JSON and copying. Most
// checks start from the turret scene, whose links point inside and outside the copied part.
// HookProbe's shared log shows when a copy comes to life and that templates stay silent. The last
// tests cover copies that fail and copies placed inside their own source.
struct Link {
  Ref<GameObject> target;
  void Describe(Fields& f) { f("target", target); }
};

class Linker : public Component {
 public:
  Ref<GameObject> child;
  Ref<Transform> childTransform;
  Ref<Linker> childLinker;
  Ref<GameObject> self;
  Ref<GameObject> outside;
  std::vector<Ref<GameObject>> list;
  Link record;
  int number = 0;
  std::string label;
  SceneEvent onPing;
  int pings = 0;
  // Left out of Describe on purpose of the copy check: a value set on the source must not show up
  // in the copy.
  int notDescribed = 0;

  // The names given here are also the keys used in the scene and template texts below, so a
  // renamed field has to be renamed there too.
  void Describe(Fields& f) override {
    f("child", child);
    f("childTransform", childTransform);
    f("childLinker", childLinker);
    f("self", self);
    f("outside", outside);
    f("list", list);
    f("record", record);
    f("number", number);
    f("label", label);
    f("onPing", onPing);
  }
  // Called through the onPing event as "TestLinker.Ping", which works because SetUp registers it
  // as an operation of the type.
  void Ping() { ++pings; }
};

// Can be added in code without being registered, but cannot be copied, which is what the failure
// test needs.
class Unregistered : public Component {};

class InstantiateTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    HookProbe::Register();
    TypeRegistry::Register<Linker>("TestLinker", [](Operations<Linker>& ops) { ops("Ping", &Linker::Ping); });
    HookProbe::log().clear();
    // The flag and the log are static and shared with other tests, so both are set here and
    // TearDown turns the flag back on.
    HookProbe::logFrameHooks = false;
  }
  void TearDown() override {
    HookProbe::logFrameHooks = true;
    EngineFixture::TearDown();
  }
  std::vector<std::string>& log = HookProbe::log();
};

// A "#id" names an object in the same text, and may come before that object is defined, as
// "#barrel" does. The same "#barrel" fills an object, a transform and a component field, according
// to the field's type. The barrel's link back to "#src" is internal when the turret is copied and
// external when only the barrel is.
const char* kTurretScene = R"({ "objects": [
  { "id": "outside", "name": "Outside" },
  { "id": "src", "name": "Turret", "position": [1, 2], "components": [
      { "type": "TestLinker", "child": "#barrel", "childTransform": "#barrel", "childLinker": "#barrel",
        "self": "#src", "outside": "#outside", "list": ["#barrel", "#outside", null],
        "record": { "target": "#barrel" }, "number": 5, "label": "x",
        "onPing": [ { "target": "#barrel", "call": "TestLinker.Ping" } ] } ],
    "children": [
      { "id": "barrel", "name": "Barrel", "position": [0.5, 0], "components": [
          { "type": "TestLinker", "outside": "#src" }, { "type": "TestHookProbe" },
          { "type": "TestHookProbe", "enabled": false } ] },
      { "id": "spare", "name": "Spare", "active": false } ] } ] })";

TEST_F(InstantiateTest, InternalReferencesPointToTheCopyAndExternalOnesStay) {
  Scene& s = Load(kTurretScene);
  GameObject& src = *s.FindById("src");
  GameObject& outside = *s.FindById("outside");
  GameObject& srcBarrel = *s.FindById("barrel");
  src.GetComponent<Linker>()->notDescribed = 3;
  // Without this frame the source's own probe would start together with the copy's and add a
  // second OnStart to the last check.
  Frame::Run(1.0f / 60);  // the loaded objects start
  log.clear();

  GameObject& copy = s.Instantiate(src, {10, 0, 0}, Quat::FromZ(90));
  ASSERT_NE(&copy, &src);
  EXPECT_EQ(copy.name(), "Turret");
  Transform* barrelT = copy.transform().Find("Barrel");
  ASSERT_NE(barrelT, nullptr);
  GameObject& barrel = barrelT->gameObject();
  ASSERT_NE(&barrel, &srcBarrel);
  auto& l = *copy.GetComponent<Linker>();
  EXPECT_EQ(l.child.Get(), &barrel);
  EXPECT_EQ(l.childTransform.Get(), barrelT);
  EXPECT_EQ(l.childLinker.Get(), barrel.GetComponent<Linker>());
  EXPECT_EQ(l.self.Get(), &copy);
  EXPECT_EQ(l.outside.Get(), &outside);
  // The list is mapped entry by entry: the inner link moves to the copy, the outer one stays, and
  // the null keeps its place.
  ASSERT_EQ(l.list.size(), 3u);
  EXPECT_EQ(l.list[0].Get(), &barrel);
  EXPECT_EQ(l.list[1].Get(), &outside);
  EXPECT_EQ(l.list[2].Get(), nullptr);
  EXPECT_EQ(l.record.target.Get(), &barrel);
  EXPECT_EQ(l.number, 5);
  EXPECT_EQ(l.label, "x");
  EXPECT_EQ(l.notDescribed, 0);  // only described fields are copied
  // The child's link to its own parent is internal too.
  EXPECT_EQ(barrel.GetComponent<Linker>()->outside.Get(), &copy);

  // Pose: the root is placed; the child keeps its local pose under it.
  EXPECT_NEAR(copy.transform().position().x, 10, 1e-5);
  EXPECT_NEAR(copy.transform().angle(), 90, 1e-3);
  EXPECT_NEAR(barrelT->position().x, 10, 1e-5);
  // The barrel's local offset (0.5, 0) turned by 90 degrees becomes (0, 0.5), and added to the
  // root at (10, 0) gives (10, 0.5). The source's own position (1, 2) plays no part.
  EXPECT_NEAR(barrelT->position().y, 0.5, 1e-5);
  Transform* spare = copy.transform().Find("Spare");
  ASSERT_NE(spare, nullptr);
  EXPECT_FALSE(spare->gameObject().activeSelf());
  // Two components of one type on one object are both copied, in order, each with its own enabled
  // flag.
  auto probes = barrel.GetComponents<HookProbe>();
  ASSERT_EQ(probes.size(), 2u);
  EXPECT_TRUE(probes[0]->enabled());
  EXPECT_FALSE(probes[1]->enabled());

  // The source is untouched, and the copy's event calls the copy's child.
  auto& sl = *src.GetComponent<Linker>();
  EXPECT_EQ(sl.child.Get(), &srcBarrel);
  EXPECT_EQ(srcBarrel.GetComponent<Linker>()->outside.Get(), &src);
  l.onPing.Invoke();
  EXPECT_EQ(barrel.GetComponent<Linker>()->pings, 1);
  EXPECT_EQ(srcBarrel.GetComponent<Linker>()->pings, 0);

  // The copy is live: creation hooks now (the disabled probe only OnCreate), start next frame.
  EXPECT_EQ(log, (std::vector<std::string>{"Barrel.OnCreate", "Barrel.OnEnable", "Barrel.OnCreate"}));
  Frame::Run(1.0f / 60);
  // One entry only: the disabled probe does not start, and the source's probe started before the
  // log was cleared.
  EXPECT_EQ(Only(log, {"OnStart"}), std::vector<std::string>{"Barrel.OnStart"});
}

TEST_F(InstantiateTest, CopyingASubtreeKeepsItsLinksToTheRestAsExternal) {
  Scene& s = Load(kTurretScene);
  GameObject& src = *s.FindById("src");
  // Only the barrel is copied here, so src lies outside the copied part although it is the new
  // object's parent.
  GameObject& barrelCopy = s.Instantiate(*s.FindById("barrel"), &src.transform());
  EXPECT_EQ(barrelCopy.GetComponent<Linker>()->outside.Get(), &src);
  EXPECT_EQ(barrelCopy.transform().parent(), &src.transform());
  // Barrel, spare and the new copy.
  EXPECT_EQ(src.transform().childCount(), 3);
  // The source's own links are not disturbed by a new child.
  EXPECT_EQ(src.GetComponent<Linker>()->child.Get(), s.FindById("barrel"));
}

TEST_F(InstantiateTest, TemplatesNeverRunHooksAndTheirCopiesDo) {
  TempAssets assets;
  assets.Write("templates/Bullet.json", R"({ "name": "Bullet", "components": [ { "type": "TestHookProbe" } ] })");
  assets.Write("templates/Gun.json", R"({ "name": "Gun", "components": [
      { "type": "TestLinker", "outside": "@templates/Bullet.json", "child": "#muzzle" } ],
    "children": [ { "id": "muzzle", "name": "Muzzle", "components": [ { "type": "TestLinker" } ] } ] })");
  // In "set", a plain type name reaches the component on the template's root, and
  // "Muzzle:TestLinker" the one on the child of that name.
  Scene& s = Load(R"({ "objects": [
    { "template": "@templates/Gun.json", "id": "gun1", "position": [3, 0],
      "set": { "TestLinker": { "number": 9 }, "Muzzle:TestLinker": { "number": 4 } } },
    { "template": "@templates/Gun.json", "id": "gun2" } ] })");
  RunFrames(3);
  EXPECT_TRUE(log.empty());  // the Bullet template's probe lives in a holder scene

  std::string error;
  // Gives the same loaded asset that the guns link to; the check on l1.outside compares addresses
  // and relies on it.
  auto bulletTemplate = Assets::Load<TemplateAsset>("templates/Bullet.json", error);
  ASSERT_TRUE(bulletTemplate) << error;
  EXPECT_TRUE(bulletTemplate->holder().isTemplateHolder());
  GameObject& gun1 = *s.FindById("gun1");
  GameObject& gun2 = *s.FindById("gun2");
  auto& l1 = *gun1.GetComponent<Linker>();
  EXPECT_EQ(l1.outside.Get(), &bulletTemplate->root());
  EXPECT_EQ(l1.child.Get(), &gun1.transform().Find("Muzzle")->gameObject());
  EXPECT_EQ(gun2.GetComponent<Linker>()->child.Get(), &gun2.transform().Find("Muzzle")->gameObject());
  EXPECT_EQ(l1.number, 9);
  EXPECT_EQ(gun1.transform().Find("Muzzle")->gameObject().GetComponent<Linker>()->number, 4);
  // The values set for gun1 belong to that copy alone: gun2 comes from the same template and still
  // has the default.
  EXPECT_EQ(gun2.GetComponent<Linker>()->number, 0);
  EXPECT_NEAR(gun1.transform().position().x, 3, 1e-6);

  // The source lives in the template's holder scene, but the copy belongs to the scene that
  // Instantiate was called on, so its hooks run.
  GameObject& bullet = s.Instantiate(*l1.outside, {1, 1, 0}, Quat{});
  EXPECT_EQ(&bullet.scene(), &s);
  Frame::Run(1.0f / 60);
  EXPECT_EQ(log, (std::vector<std::string>{"Bullet.OnCreate", "Bullet.OnEnable", "Bullet.OnStart"}));
  // Copying a gun keeps its link to the template: the template is outside the copy.
  GameObject& gun3 = s.Instantiate(gun1);
  EXPECT_EQ(gun3.GetComponent<Linker>()->outside.Get(), &bulletTemplate->root());
  // The 9 comes from gun1 as it stands in the scene; the template itself gives 0, as gun2 shows.
  EXPECT_EQ(gun3.GetComponent<Linker>()->number, 9);
}

TEST_F(InstantiateTest, ASourceThatCannotBeCopiedLeavesTheSceneAsItWas) {
  Scene& s = Empty();
  GameObject& src = s.CreateObject("Src");
  src.AddComponent<HookProbe>();
  GameObject& child = s.CreateObject("Child", &src.transform());
  // Sits on the child, so the failure lies below a root that could be copied by itself.
  child.AddComponent<Unregistered>();  // made in code, unknown to the registry
  size_t before = s.objects().size();
  EXPECT_THROW(s.Instantiate(src), std::runtime_error);
  EXPECT_EQ(s.objects().size(), before);  // no half-made copy stays behind
  log.clear();
  // A failed copy must not leave creation hooks held back: both have to run at once, without a
  // frame in between.
  s.CreateObject("After").AddComponent<HookProbe>();  // the scene still runs hooks
  EXPECT_EQ(log, (std::vector<std::string>{"After.OnCreate", "After.OnEnable"}));
}

TEST_F(InstantiateTest, WithoutAnInstalledClonerACopyFailsByNameAndTheSceneRunsOn) {
  Scene& s = Empty();
  GameObject& src = s.CreateObject("Src");
  // The cloner is set for all scenes, not just this one, so it has to be put back below before
  // anything else is copied.
  Scene::SetCloner(nullptr);
  try {
    s.Instantiate(src);
    ADD_FAILURE() << "copied without a cloner";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "cannot copy 'Src': no cloner is installed (SetUpEngine installs it)");
  }
  Scene::SetCloner(&CloneHierarchy);
  log.clear();
  s.CreateObject("After").AddComponent<HookProbe>();
  EXPECT_EQ(log, (std::vector<std::string>{"After.OnCreate", "After.OnEnable"}));
}

TEST_F(InstantiateTest, ACopyPlacedInsideItsSourceCopiesTheSourceAsItWas) {
  Scene& s = Load(kTurretScene);
  GameObject& src = *s.FindById("src");
  size_t before = s.objects().size();  // outside, turret, barrel, spare
  // The copy becomes a child of the object being copied. If the walk over the source saw it, the
  // copy would contain itself; the counts below show that it does not.
  GameObject& inner = s.Instantiate(src, &src.transform());
  EXPECT_EQ(s.objects().size(), before + 3);
  EXPECT_EQ(inner.transform().parent(), &src.transform());
  EXPECT_EQ(inner.transform().childCount(), 2);  // barrel and spare, not itself
  EXPECT_EQ(src.transform().childCount(), 3);
  // Into a descendant: the source now holds six objects, and so does the copy.
  size_t six = s.objects().size();
  GameObject& deeper = s.Instantiate(src, &s.FindById("barrel")->transform());
  EXPECT_EQ(s.objects().size(), six + 6);
  EXPECT_EQ(deeper.transform().parent(), &s.FindById("barrel")->transform());
  // Barrel, spare and the first copy, which by now is an ordinary child of the source.
  EXPECT_EQ(deeper.transform().childCount(), 3);
}

}  // namespace
}  // namespace engine::testing

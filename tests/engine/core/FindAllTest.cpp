// Finding components: FindAll / FindFirst see active objects only, in
// creation order, and match derived types; GetComponent* do the same per object.
#include <gtest/gtest.h>

#include "engine/core/EngineFixture.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"

namespace engine::testing {
namespace {

// Builds small hierarchies of empty marker components and checks which of them a lookup by type
// returns. Shape is the common base of Circle and Square, while Other stands apart, so a search
// for Shape has to gather both derived types and pass Other by. The fixture registers the four
// types by name because the first test builds its scene from JSON; the second adds its components
// in code.
class Shape : public Component {};
class Circle : public Shape {};
class Square final : public Shape {};
class Other : public Component {};

class FindAllTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    TypeRegistry::Register<Shape>("TestShape");
    TypeRegistry::Register<Circle>("TestCircle");
    TypeRegistry::Register<Square>("TestSquare");
    TypeRegistry::Register<Other>("TestOther");
  }
};

TEST_F(FindAllTest, FindsActiveObjectsOnlyIncludingDerivedTypesInCreationOrder) {
  Scene& s = Load(R"({ "objects": [
    { "id": "c1", "components": [ { "type": "TestCircle" } ] },
    { "id": "plain", "components": [ { "type": "TestShape" }, { "type": "TestOther" } ] },
    { "id": "off", "active": false, "components": [ { "type": "TestSquare" } ] },
    { "id": "parentOff", "active": false, "children": [
      { "id": "underOff", "components": [ { "type": "TestCircle" } ] } ] },
    { "id": "holder", "children": [ { "id": "s1", "components": [ { "type": "TestSquare" } ] } ] },
    { "id": "gone", "components": [ { "type": "TestCircle" } ] } ] })");
  // The scene text gives ids but no names, and name() then yields the id, so the expected lists
  // below can be written with ids.
  auto nameOf = [](Component* c) { return c->gameObject().name(); };
  auto names = [&](const auto& list) {
    std::vector<std::string> out;
    for (auto* c : list) out.push_back(nameOf(c));
    return out;
  };
  s.Destroy(*s.FindById("gone"));  // destroying counts as gone at once

  // Of the six shapes three are left: off is inactive itself, underOff is hidden by its inactive
  // parent, and gone was just destroyed.
  EXPECT_EQ(names(s.FindAll<Shape>()), (std::vector<std::string>{"c1", "plain", "s1"}));
  EXPECT_EQ(names(s.FindAll<Circle>()), std::vector<std::string>{"c1"});
  EXPECT_EQ(names(s.FindAll<Square>()), std::vector<std::string>{"s1"});
  EXPECT_EQ(nameOf(s.FindFirst<Square>()), "s1");

  s.FindById("off")->SetActive(true);
  s.FindById("parentOff")->SetActive(true);
  // Reactivated objects take their place by creation, not by activation: off and underOff come
  // before s1, which was active all along.
  EXPECT_EQ(names(s.FindAll<Shape>()), (std::vector<std::string>{"c1", "plain", "off", "underOff", "s1"}));
  // Switching holder off hides s1 beneath it, so the first active Square is now the one on off.
  s.FindById("holder")->SetActive(false);
  EXPECT_EQ(s.FindFirst<Square>()->gameObject().name(), "off");
  s.FindById("off")->SetActive(false);
  EXPECT_EQ(s.FindFirst<Square>(), nullptr);
}

TEST_F(FindAllTest, GetComponentMatchesDerivedTypesOnTheObjectAndItsHierarchy) {
  Scene& s = Empty();
  GameObject& root = s.CreateObject("root");
  root.AddComponent<Other>();
  GameObject& mid = s.CreateObject("mid", &root.transform());
  Circle& circle = mid.AddComponent<Circle>();
  GameObject& leaf = s.CreateObject("leaf", &mid.transform());
  Square& square = leaf.AddComponent<Square>();

  EXPECT_EQ(mid.GetComponent<Shape>(), &circle);
  EXPECT_EQ(mid.GetComponent<Square>(), nullptr);
  // root has no Shape of its own, so the search goes down and meets circle on mid before square on
  // leaf.
  EXPECT_EQ(root.GetComponentInChildren<Shape>(), &circle);
  EXPECT_EQ(root.GetComponentInChildren<Square>(), &square);
  EXPECT_EQ(leaf.GetComponentInParent<Circle>(), &circle);
  EXPECT_NE(leaf.GetComponentInParent<Other>(), nullptr);
  EXPECT_EQ(root.GetComponentsInChildren<Shape>(), (std::vector<Shape*>{&circle, &square}));
  // This hides leaf as well, since it hangs below mid; without the flag the search from root finds
  // no Shape at all.
  mid.SetActive(false);
  EXPECT_EQ(root.GetComponentInChildren<Shape>(), nullptr);
  EXPECT_EQ(root.GetComponentInChildren<Shape>(true), &circle);
  // The cast goes by the component's real type: a Circle is a Shape but not a Square. The inactive
  // object does not empty the ref.
  EXPECT_EQ(Ref<Component>(circle).As<Shape>().Get(), &circle);
  EXPECT_EQ(Ref<Component>(circle).As<Square>().Get(), nullptr);
}

}  // namespace
}  // namespace engine::testing

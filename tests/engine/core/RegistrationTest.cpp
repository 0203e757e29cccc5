// Registrations run when their module is set up, not when they are made:
// only that module's, in the order a file writes them. A type may name its
// base before the base is registered.
#include "engine/core/Registration.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/TypeRegistry.h"

namespace engine::testing {
namespace {

std::vector<std::string>& ran() {
  static std::vector<std::string> r;
  return r;
}
const Registration first("RegistrationTest", [] { ran().push_back("first"); });
const Registration second("RegistrationTest", [] { ran().push_back("second"); });
const Registration other("RegistrationTest.other", [] { ran().push_back("other"); });

TEST(RegistrationTest, RunsOnlyItsModuleInTheOrderWritten) {
  EXPECT_TRUE(ran().empty());
  Registration::Run("RegistrationTest");
  EXPECT_EQ(ran(), (std::vector<std::string>{"first", "second"}));
}

class Base : public Component {
 public:
  void Bump() {}
};
class Derived : public Base {};

TEST(RegistrationTest, ADerivedTypeInheritsTheOperationsOfABaseRegisteredAfterIt) {
  TypeRegistry::Register<Derived>("RegistrationTestDerived");
  TypeRegistry::SetBase("RegistrationTestDerived", "RegistrationTestBase");
  EXPECT_EQ(TypeRegistry::Find("RegistrationTestDerived")->FindOperation("Bump"), nullptr);
  TypeRegistry::Register<Base>("RegistrationTestBase", [](Operations<Base>& ops) { ops("Bump", &Base::Bump); });
  const ComponentType* derived = TypeRegistry::Find("RegistrationTestDerived");
  ASSERT_NE(derived, nullptr);
  EXPECT_EQ(derived->base, TypeRegistry::Find("RegistrationTestBase"));
  EXPECT_NE(derived->FindOperation("Bump"), nullptr);
}

class Plain : public Component {};
class Framed : public Component {
 public:
  void OnFrame() override {}
};
class FramedHeir : public Framed {
 public:
  void OnPhysicsStep() override {}
};

// The scene leaves out of each frame stage the types whose hook for it is Component's empty one.
TEST(RegistrationTest, ATypeKnowsWhichEveryFrameHooksItLeavesEmptyIncludingWhatItInherits) {
  const uint8_t all = Component::kPhysicsStepHook | Component::kFrameHook | Component::kLateFrameHook;
  struct Case {
    const ComponentType& type;
    uint8_t empty;
  } cases[] = {
      {TypeRegistry::Register<Plain>("RegistrationTestPlain"), all},
      {TypeRegistry::Register<Framed>("RegistrationTestFramed"),
       Component::kPhysicsStepHook | Component::kLateFrameHook},
      {TypeRegistry::Register<FramedHeir>("RegistrationTestFramedHeir"), Component::kLateFrameHook},
  };
  for (const Case& c : cases) EXPECT_EQ(c.type.emptyHooks, c.empty) << c.type.name;
}

}  // namespace
}  // namespace engine::testing

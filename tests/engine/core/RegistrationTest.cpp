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

}  // namespace
}  // namespace engine::testing

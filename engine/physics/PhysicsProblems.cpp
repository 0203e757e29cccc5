/*
 * Passes a message on to the scene's error report only the first time its exact text turns up, and
 * builds the collider names for such messages.
 */
#include "engine/physics/PhysicsProblems.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"

namespace engine {

void PhysicsProblems::ReportOnce(const std::string& message) {
  if (reported_.insert(message).second) Scene::ReportError(message);
}

std::string PhysicsProblems::Who(const Collider2D& c) {
  std::string type = c.TypeName().empty() ? "Collider2D" : c.TypeName();
  return type + " on '" + c.gameObject().name() + "'";
}

}  // namespace engine

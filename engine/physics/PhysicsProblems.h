// PhysicsProblems: reports each distinct problem with physics content once
// (internal to engine/physics); a broken shape is met again at every rebuild.
#pragma once

#include <string>
#include <unordered_set>

namespace engine {

class Collider2D;

class PhysicsProblems {
 public:
  void ReportOnce(const std::string& message);
  // Names a collider in messages: "BoxCollider2D on 'Crate'".
  static std::string Who(const Collider2D& c);

 private:
  std::unordered_set<std::string> reported_;
};

}  // namespace engine

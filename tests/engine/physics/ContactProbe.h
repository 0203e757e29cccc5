// ContactProbe: a test component that logs every contact hook it gets as
// "receiver.Enter(other)", "receiver.Exit(other)", "receiver.Collision(other)",
// naming objects, and can run a reaction on enter.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"

namespace engine::testing {

class ContactProbe : public Component {
 public:
  static std::vector<std::string>& log() {
    static std::vector<std::string> l;
    return l;
  }
  static inline std::vector<Collision2D> collisions;
  // Runs after an enter is logged (the receiving probe, the other collider).
  static inline std::function<void(ContactProbe&, Collider2D&)> onEnter;
  static void Reset() {
    log().clear();
    collisions.clear();
    onEnter = nullptr;
    TypeRegistry::Register<ContactProbe>("ContactProbe");
  }

  void OnTriggerEnter(Collider2D& other) override {
    Write("Enter", other);
    if (onEnter) onEnter(*this, other);
  }
  void OnTriggerExit(Collider2D& other) override { Write("Exit", other); }
  void OnCollisionEnter(Collision2D& c) override {
    Write("Collision", *c.collider);
    collisions.push_back(c);
  }

 private:
  void Write(const char* what, Collider2D& other) {
    log().push_back(gameObject().name() + "." + what + "(" + other.gameObject().name() + ")");
  }
};

}  // namespace engine::testing

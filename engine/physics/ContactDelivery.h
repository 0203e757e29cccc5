// ContactDelivery: hands contact events to the components of the colliders'
// objects once Box2D is done (internal to engine/physics). Events go to the
// enabled components of the collider's object, and of its body's object when
// that is another one; an event is dropped when either collider went away
// earlier in the same delivery.
#pragma once

#include <vector>

#include "engine/physics/ContactPair.h"

namespace engine {

class Scene;

class ContactDelivery {
 public:
  explicit ContactDelivery(Scene& scene) : scene_(scene) {}

  // Delivers the queued events, and those the handlers queue meanwhile.
  void Deliver(std::vector<ContactEvent>& events);
  // A collider leaves the world: exits of the triggers it was in go out now.
  void DeliverRemoved(const std::vector<PairPtr>& removed);

 private:
  // Only the playing scene's components hear of contacts.
  bool Delivering() const;
  void Enter(const PairPtr& p);
  void Exit(const PairPtr& p);
  void Collision(const ContactEvent& e);

  Scene& scene_;
};

}  // namespace engine

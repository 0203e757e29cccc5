/*
 * Passes queued contact events to component hooks, which may disable, destroy or move anything, so
 * each event is checked again before every hook. Enter notes which sides were told, and Exit
 * reaches just those sides, whether it comes from the queue or from DeliverRemoved. Collisions
 * keep no such state and are built once for each side's point of view.
 */
#include "engine/physics/ContactDelivery.h"

#include <exception>

#include "engine/content/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BodyRecord.h"
#include "engine/physics/ColliderRecord.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/ComponentRecords.h"

namespace engine {

namespace {

template <class Hook, class Valid>
void SendToObject(GameObject& o, Hook& hook, Valid& valid) {
  // Walks by index and rereads the size, because a hook may add components and so invalidate
  // iterators. The component at index 0 gets no call.
  for (size_t i = 1; i < o.components().size(); ++i) {
    if (o.destroying() || !o.activeInHierarchy() || !valid()) return;
    Component* comp = o.components()[i].get();
    if (!comp->isActiveAndEnabled()) continue;
    // Caught per component, so one failing hook does not keep the event from the rest.
    try {
      hook(*comp);
    } catch (const std::exception& e) {
      Scene::ReportError(comp->TypeName() + " on '" + comp->gameObject().name() + "': contact hook: " + e.what());
    }
  }
}

// Calls `hook` on the enabled components of the collider's object and of
// its body's object, while `valid()` holds. Objects and components are
// freed only at the end of the frame, so plain pointers hold through the
// delivery; components added by a hook are appended and get the call too.
template <class Hook, class Valid>
void SendToSide(Collider2D& own, Hook&& hook, Valid&& valid) {
  GameObject* first = &own.gameObject();
  const ColliderRecord* record = ComponentRecords::Of(own);
  // The body the fixtures were built on comes first; the collider is asked only when there is no
  // record or the record has no body.
  Rigidbody2D* rb = record && record->body ? record->body->rb : own.attachedRigidbody();
  GameObject* second = rb && &rb->gameObject() != first ? &rb->gameObject() : nullptr;
  SendToObject(*first, hook, valid);
  if (second && second->Alive()) SendToObject(*second, hook, valid);
}

}  // namespace

bool ContactDelivery::Delivering() const { return SceneManager::activeScene() == &scene_; }

void ContactDelivery::Deliver(std::vector<ContactEvent>& events) {
  // Hooks may queue further events, which go out in the next round. After eight rounds the rest
  // stays queued, so hooks that keep triggering each other cannot hang the frame.
  for (int round = 0; round < 8 && !events.empty(); ++round) {
    std::vector<ContactEvent> batch;
    batch.swap(events);
    // The batch is already swapped out, so events of a scene that is not playing are dropped, not
    // saved for later.
    if (!Delivering()) continue;
    for (const ContactEvent& e : batch) {
      switch (e.kind) {
        case ContactEvent::Enter:
          Enter(e.pair);
          break;
        case ContactEvent::Exit:
          Exit(e.pair);
          break;
        case ContactEvent::Collision:
          Collision(e);
          break;
      }
    }
  }
}

void ContactDelivery::DeliverRemoved(const std::vector<PairPtr>& removed) {
  if (!Delivering()) return;
  for (const PairPtr& p : removed)
    if (p->trigger && (p->enteredA || p->enteredB)) Exit(p);
}

void ContactDelivery::Enter(const PairPtr& p) {
  Collider2D* a = p->a.Get();
  Collider2D* b = p->b.Get();
  if (p->removed || !a || !b || !a->isActiveAndEnabled() || !b->isActiveAndEnabled()) return;
  auto valid = [&] {
    return !p->removed && p->a.Get() && p->b.Get() && a->isActiveAndEnabled() && b->isActiveAndEnabled();
  };
  // Set before the hooks run: if one of a's hooks disables b, a is still owed an exit, while b,
  // never told of the enter, gets none.
  p->enteredA = true;
  SendToSide(
      *a, [&](Component& c) { c.OnTriggerEnter(*b); }, valid);
  if (!valid()) return;
  p->enteredB = true;
  SendToSide(
      *b, [&](Component& c) { c.OnTriggerEnter(*a); }, valid);
}

// Exit to each side that had the enter; `other` may be on its way out
// (switched off or destroyed), but must still exist.
void ContactDelivery::Exit(const PairPtr& p) {
  Collider2D* a = p->a.Get();
  Collider2D* b = p->b.Get();
  bool toA = p->enteredA, toB = p->enteredB;
  // Cleared before any hook runs, so a second exit for the same pair, even one raised from inside
  // a hook, finds nobody left to tell.
  p->enteredA = p->enteredB = false;
  if (!a || !b) return;
  auto valid = [&] { return p->a.Get() && p->b.Get(); };
  if (toA)
    SendToSide(
        *a, [&](Component& c) { c.OnTriggerExit(*b); }, valid);
  if (toB && valid())
    SendToSide(
        *b, [&](Component& c) { c.OnTriggerExit(*a); }, valid);
}

void ContactDelivery::Collision(const ContactEvent& e) {
  const PairPtr& p = e.pair;
  Collider2D* a = p->a.Get();
  Collider2D* b = p->b.Get();
  if (p->removed || !a || !b || !a->isActiveAndEnabled() || !b->isActiveAndEnabled()) return;
  auto valid = [&] {
    return !p->removed && p->a.Get() && p->b.Get() && a->isActiveAndEnabled() && b->isActiveAndEnabled();
  };
  // The event's normal runs from a to b, but a receiver expects it to point toward itself. With a
  // left of b the normal is (1, 0): a gets (-1, 0) and b gets (1, 0). The velocity is already b's
  // relative to a, so it is negated for b only.
  Collision2D forA{p->b, p->a, Ref<Rigidbody2D>(b->attachedRigidbody()), e.point, -e.normal, e.relativeVelocity};
  Collision2D forB{p->a, p->b, Ref<Rigidbody2D>(a->attachedRigidbody()), e.point, e.normal, -e.relativeVelocity};
  SendToSide(
      *a, [&](Component& c) { c.OnCollisionEnter(forA); }, valid);
  if (valid())
    SendToSide(
        *b, [&](Component& c) { c.OnCollisionEnter(forB); }, valid);
}

}  // namespace engine

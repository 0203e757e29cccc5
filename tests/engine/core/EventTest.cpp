// Event: attach and detach by member function; a handler attached twice runs
// once; handlers of destroyed objects are skipped; changes made while firing
// take effect for the next fire.
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include "engine/core/EngineFixture.h"
#include "engine/core/Scene.h"

namespace engine::testing {
namespace {

class Listener : public Component {
 public:
  int a = 0, b = 0;
  Event* event = nullptr;
  void OnA() { ++a; }
  void OnB() { ++b; }
  void DetachSelf() {
    ++a;
    event->Detach(this, &Listener::DetachSelf);
  }
  void AttachB() {
    ++a;
    event->Attach(this, &Listener::OnB);
  }
};

struct Plain {  // handlers need not be scene objects
  int calls = 0;
  void On() { ++calls; }
};

using EventTest = EngineFixture;

TEST_F(EventTest, AHandlerAttachedTwiceRunsOncePerFire) {
  Scene& s = Empty();
  Listener& x = s.CreateObject("x").AddComponent<Listener>();
  Listener& y = s.CreateObject("y").AddComponent<Listener>();
  Event e;
  e.Attach(&x, &Listener::OnA);
  e.Attach(&x, &Listener::OnA);
  e.Attach(&x, &Listener::OnB);  // another method of the same object is another handler
  e.Attach(&y, &Listener::OnA);  // the same method of another object too
  EXPECT_EQ(e.handlerCount(), 3u);
  e.Fire();
  e.Fire();
  EXPECT_EQ(x.a, 2);
  EXPECT_EQ(x.b, 2);
  EXPECT_EQ(y.a, 2);

  e.Detach(&x, &Listener::OnA);
  e.Detach(&x, &Listener::OnA);  // detaching what is not attached does nothing
  e.Fire();
  EXPECT_EQ(x.a, 2);
  EXPECT_EQ(x.b, 3);
  e.Attach(&x, &Listener::OnA);
  e.Fire();
  EXPECT_EQ(x.a, 3);

  Plain p;
  e.Attach(&p, &Plain::On);
  e.Attach(&p, &Plain::On);
  e.Fire();
  EXPECT_EQ(p.calls, 1);
}

TEST_F(EventTest, HandlersOfDestroyedObjectsAreSkippedAndDropped) {
  Scene& s = Empty();
  GameObject& gone = s.CreateObject("gone");
  Listener& g = gone.AddComponent<Listener>();
  Listener& stays = s.CreateObject("stays").AddComponent<Listener>();
  Event e;
  e.Attach(&g, &Listener::OnA);
  e.Attach(&stays, &Listener::OnA);
  s.Destroy(gone);
  Frame::Run(1.0f / 60);  // the component's memory is freed here
  e.Fire();
  EXPECT_EQ(stays.a, 1);
  EXPECT_EQ(e.handlerCount(), 1u);
}

// Memory of a destroyed handler is often reused for the next object of the
// same type; that object's handler must still be attached.
TEST_F(EventTest, AHandlerAtTheAddressOfADestroyedOneIsAttached) {
  alignas(Listener) unsigned char storage[sizeof(Listener)];
  Event e;
  auto* first = new (storage) Listener;
  e.Attach(first, &Listener::OnA);
  first->~Listener();
  auto* second = new (storage) Listener;
  e.Attach(second, &Listener::OnA);
  e.Fire();
  EXPECT_EQ(second->a, 1);
  EXPECT_EQ(e.handlerCount(), 1u);
  second->~Listener();
}

TEST_F(EventTest, AttachAndDetachDuringFireApplyFromTheNextFire) {
  Scene& s = Empty();
  Listener& x = s.CreateObject("x").AddComponent<Listener>();
  Listener& y = s.CreateObject("y").AddComponent<Listener>();
  Event e;
  x.event = y.event = &e;
  e.Attach(&x, &Listener::DetachSelf);
  e.Attach(&y, &Listener::AttachB);
  e.Fire();
  EXPECT_EQ(x.a, 1);
  EXPECT_EQ(y.a, 1);
  EXPECT_EQ(y.b, 0);
  e.Fire();
  EXPECT_EQ(x.a, 1);
  EXPECT_EQ(y.a, 2);
  EXPECT_EQ(y.b, 1);
}

}  // namespace
}  // namespace engine::testing

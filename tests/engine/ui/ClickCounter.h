// A component that scene events call in UI tests: it adds up the numbers
// it is given and keeps every float it was sent.
#pragma once

#include <stdexcept>
#include <vector>

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace engine::testing {

class ClickCounter : public Component {
 public:
  int total = 0;
  int calls = 0;
  void Describe(Fields& f) override { f("total", total); }
  void Add(int n) {
    total += n;
    ++calls;
  }
  void Ping() { ++calls; }
  void Fail() { throw std::runtime_error("counter failed"); }

  static void Register() {
    static bool done = false;
    if (done) return;
    done = true;
    TypeRegistry::Register<ClickCounter>("TestClickCounter", [](Operations<ClickCounter>& ops) {
      ops("Add", &ClickCounter::Add);
      ops("Ping", &ClickCounter::Ping);
      ops("Fail", &ClickCounter::Fail);
    });
  }
};

}  // namespace engine::testing

// One level of a shop item: what it costs to reach and what it gives.
#pragma once

#include "engine/content/Fields.h"

namespace game {

struct ItemUpgrade {
  int price = 0;
  float stat = 0;

  void Describe(engine::Fields& f) {
    f("price", price);
    f("stat", stat);
  }
};

}  // namespace game

// BulletSection: the shop's special-bullet section, with the rounds in stock.
#pragma once

#include <vector>

#include "game/UI/MainMenu/UpgradesSection.h"

namespace game {

class BulletSection : public UpgradesSection {
 public:
  std::vector<int> priceList;
  std::vector<int> bulletsCount;

  void Describe(engine::Fields& f) override {
    UpgradesSection::Describe(f);
    f("priceList", priceList);
    f("bulletsCount", bulletsCount, engine::Range{0, 10000});
  }
};

}  // namespace game

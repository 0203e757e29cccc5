/*
 * Reads the shop's JSON asset into one shared record on the first call of either method, so a
 * broken file is reported once, and holds stored perk stats within bounds taken from that record.
 */
#include "game/UI/MainMenu/ShopCatalog.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Assets.h"
#include "engine/content/Json.h"
#include "engine/core/Scene.h"
#include "engine/storage/Json.h"

namespace game {

const UpgradeSaves& ShopCatalog::Default() {
  static UpgradeSaves catalog = [] {
    UpgradeSaves record;
    std::string error;
    auto text = engine::ReadTextFile(engine::Assets::Resolve(kAsset), error);
    if (!text || !engine::Json::Read(*text, record, &error))
      engine::Scene::ReportError(engine::Assets::Resolve(kAsset) + ": " + error);
    record.hasLists = true;
    // Counts pair with bullet items by index, so missing ones are filled with 0.
    if (record.bulletsCount.size() < record.bulletsUpgradeItems.size())
      record.bulletsCount.resize(record.bulletsUpgradeItems.size(), 0);
    return record;
  }();
  return catalog;
}

float ShopCatalog::ClampPerkStat(int n, float stat) {
  const auto& perks = Default().percsUpgradeItems;
  if (n < 0 || n >= static_cast<int>(perks.size()) || perks[static_cast<size_t>(n)].upgrades.empty())
    return std::isfinite(stat) ? stat : 0.0f;
  const auto& levels = perks[static_cast<size_t>(n)].upgrades;
  // NaN compares false with both bounds, so std::clamp would let it through.
  if (std::isnan(stat)) return levels.front().stat;
  auto [lowest, highest] =
      std::minmax_element(levels.begin(), levels.end(), [](auto& a, auto& b) { return a.stat < b.stat; });
  constexpr float kRoom = 10;
  const float low = std::min(lowest->stat, 0.0f);
  // Level stats of 5 to 20 give a range of 0 to 200; infinity becomes 200.
  const float high = std::max(highest->stat * kRoom, 0.0f);
  return std::clamp(stat, low, high);
}

}  // namespace game

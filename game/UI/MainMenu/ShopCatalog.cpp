#include "game/UI/MainMenu/ShopCatalog.h"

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
    if (record.bulletsCount.size() < record.bulletsUpgradeItems.size())
      record.bulletsCount.resize(record.bulletsUpgradeItems.size(), 0);
    return record;
  }();
  return catalog;
}

}  // namespace game

#include "game/UI/MainMenu/UpgradeSavesMender.h"

#include <climits>

#include "engine/content/Json.h"
#include "engine/storage/Json.h"
#include "game/UI/MainMenu/ShopCatalog.h"

namespace game {

namespace {

using engine::JsonValue;

// A whole number within int; 3.9, "3", true and 1e10 are not.
bool IntOf(const JsonValue& v, int& out) {
  if (v.is_number_unsigned()) {
    if (v.get<unsigned long long>() > INT_MAX) return false;
  } else if (!v.is_number_integer() || v.get<long long>() < INT_MIN || v.get<long long>() > INT_MAX) {
    return false;
  }
  out = v.get<int>();
  return true;
}

class Mending {
 public:
  explicit Mending(UpgradeSavesMender::Result& result) : result_(result) {}

  void Mended(const std::string& where) {
    if (result_.mended++ == 0) result_.firstProblem = where;
  }

  // An int member read only when it is a whole number within int.
  bool ReadInt(const JsonValue& object, const char* name, int& out, const std::string& where) {
    auto it = object.find(name);
    if (it != object.end() && IntOf(*it, out)) return true;
    Mended(where + name);
    return false;
  }

  // An item that reads whole is kept whole. Otherwise it is the catalogue's
  // item with the player's own level and switch, where those read.
  UpgradesItem ReadItem(const JsonValue& json, const UpgradesItem* shipped, const std::string& where) {
    UpgradesItem item;
    if (json.is_object() && engine::Json::Read(json.dump(), item)) return item;
    item = shipped ? *shipped : UpgradesItem{};
    if (!json.is_object()) {
      Mended(where);
      return item;
    }
    int level = item.level;
    if (ReadInt(json, "level", level, where + "/")) item.level = level;
    auto on = json.find("isEnabled");
    if (on != json.end() && on->is_boolean()) item.isEnabled = on->get<bool>();
    else Mended(where + "/isEnabled");
    // Texts, prices and stats are the catalogue's: the main menu takes them
    // from the shop at its next save anyway.
    return item;
  }

  void ReadItems(const JsonValue& record, const char* name, const std::vector<UpgradesItem>& shipped,
                 std::vector<UpgradesItem>& out) {
    auto it = record.find(name);
    if (it == record.end() || !it->is_array()) {
      Mended(std::string("/") + name);
      out = shipped;
      return;
    }
    out.clear();
    for (size_t i = 0; i < it->size(); ++i)
      out.push_back(ReadItem((*it)[i], i < shipped.size() ? &shipped[i] : nullptr,
                             "/" + std::string(name) + "/" + std::to_string(i)));
  }

  void ReadCounts(const JsonValue& record, const std::vector<int>& shipped, std::vector<int>& out) {
    auto it = record.find("bulletsCount");
    if (it == record.end() || !it->is_array()) {
      Mended("/bulletsCount");
      out = shipped;
      return;
    }
    out.clear();
    for (size_t i = 0; i < it->size(); ++i) {
      int n = 0;
      if (!IntOf((*it)[i], n)) {
        n = i < shipped.size() ? shipped[i] : 0;
        Mended("/bulletsCount/" + std::to_string(i));
      }
      out.push_back(n);
    }
  }

 private:
  UpgradeSavesMender::Result& result_;
};

}  // namespace

UpgradeSavesMender::Result UpgradeSavesMender::Read(std::string_view text, const UpgradeSaves& catalogue,
                                                    UpgradeSaves& record) {
  Result result;
  record = catalogue;
  std::string error;
  std::optional<JsonValue> json = engine::ParseJson(std::string(text), error);
  if (!json || !json->is_object()) {
    result.firstProblem = json ? "the record is not a JSON object" : error;
    return result;
  }
  result.read = true;
  Mending mending(result);
  int startWeapon = catalogue.startWeapon;
  if (mending.ReadInt(*json, "startWeapon", startWeapon, "/")) record.startWeapon = startWeapon;
  mending.ReadItems(*json, "armoryUpgradeItems", catalogue.armoryUpgradeItems, record.armoryUpgradeItems);
  mending.ReadItems(*json, "percsUpgradeItems", catalogue.percsUpgradeItems, record.percsUpgradeItems);
  mending.ReadItems(*json, "bulletsUpgradeItems", catalogue.bulletsUpgradeItems, record.bulletsUpgradeItems);
  mending.ReadCounts(*json, catalogue.bulletsCount, record.bulletsCount);
  // Perk stats beyond what the shop sells (3e38 hit points) are damage too.
  for (size_t n = 0; n < record.percsUpgradeItems.size(); ++n) {
    auto& levels = record.percsUpgradeItems[n].upgrades;
    for (size_t l = 0; l < levels.size(); ++l) {
      float held = ShopCatalog::ClampPerkStat(static_cast<int>(n), levels[l].stat);
      if (held == levels[l].stat) continue;
      levels[l].stat = held;
      mending.Mended("/percsUpgradeItems/" + std::to_string(n) + "/upgrades/" + std::to_string(l) + "/stat");
    }
  }
  // Every bullet item needs its count.
  for (size_t i = record.bulletsCount.size(); i < record.bulletsUpgradeItems.size(); ++i)
    record.bulletsCount.push_back(i < catalogue.bulletsCount.size() ? catalogue.bulletsCount[i] : 0);
  record.hasLists = true;
  return result;
}

}  // namespace game

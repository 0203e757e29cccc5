#include "game/UI/MainMenu/SavesManager.h"

#include <cstdio>

#include "engine/app/CommandLine.h"
#include "engine/content/SceneManager.h"
#include "engine/content/Statics.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/storage/Json.h"
#include "engine/storage/SettingsStore.h"
#include "game/Other/SaveKeys.h"
#include "game/UI/MainMenu/ShopCatalog.h"
#include "game/UI/MainMenu/UpgradeSavesMender.h"

namespace game {

using engine::SettingsStore;

namespace {
void WriteRecord(const game::UpgradeSaves& record) {
  SettingsStore::Current().SetString(SaveKeys::kUpgrades, engine::Json::Write(record));
}

// The first key under which a damaged record's text can be kept without
// covering another one: "Upgrades.damaged", then "Upgrades.damaged-2", …
std::string DamagedKey(const std::string& text) {
  auto& store = SettingsStore::Current();
  for (int n = 1;; ++n) {
    std::string key = std::string(SaveKeys::kUpgrades) + ".damaged";
    if (n > 1) key += "-" + std::to_string(n);
    if (!store.HasKey(key) || store.GetString(key) == text || n == 100) return key;
  }
}

// Keeps a damaged record's text aside before anything replaces it, stores
// the mended record (when there is one) in its place, and tells the player
// once per run.
void KeepDamaged(const std::string& text, const game::UpgradeSavesMender::Result& result,
                 const game::UpgradeSaves* mended) {
  auto& store = SettingsStore::Current();
  const std::string key = DamagedKey(text);
  store.Transaction([&] {
    if (store.SetString(key, text) && mended) WriteRecord(*mended);
  });
  static std::string told;
  if (told == text) return;
  told = text;
  std::string notice = "saves: the upgrade record was damaged (" + result.firstProblem;
  if (result.mended > 1) notice += " and " + std::to_string(result.mended - 1) + " more";
  notice += mended ? "); those parts take the shop's values, the rest is kept" : "); it is rebuilt from the shop";
  notice += ", the damaged text is kept as \"" + key + "\"";
  std::fprintf(stderr, "%s\n", notice.c_str());
}

// Reads the stored record; false when there is none or it is no record at
// all. A damaged record is mended member by member.
bool ReadRecord(game::UpgradeSaves& into) {
  std::string text = SettingsStore::Current().GetString(SaveKeys::kUpgrades, "");
  if (text.empty()) return false;
  game::UpgradeSaves parsed;
  auto result = game::UpgradeSavesMender::Read(text, game::ShopCatalog::Default(), parsed);
  if (result.read && result.mended == 0) {
    into = std::move(parsed);
    return true;
  }
  KeepDamaged(text, result, result.read ? &parsed : nullptr);
  if (!result.read) return false;
  into = std::move(parsed);
  return true;
}
}  // namespace

void SavesManager::Describe(engine::Fields& f) {
  f("giveMoney", giveMoney);
  f("money", money);
  f("deleteSaves", deleteSaves);
  f("inputForPC", inputForPC);
  f("moneyTextObjects", moneyTextObjects);
  f("armorySection", armorySection);
  f("percsSection", percsSection);
  f("bulletSection", bulletSection);
}

int SavesManager::Money() { return SettingsStore::Current().GetInt(SaveKeys::kMoney, 0); }

void SavesManager::SetMoney(int value) {
  SettingsStore::Current().SetInt(SaveKeys::kMoney, value);
  ShowMoney(value);
}

void SavesManager::ShowMoney(int value) {
  SavesManager* manager = Instance.Get();
  if (!manager) return;  // no main menu loaded: the stored value stands
  for (auto& label : manager->moneyTextObjects)
    if (engine::Text* text = label.Get()) text->SetText(std::to_string(value) + "$");
}

void SavesManager::LoadInfo() {
  game::UpgradeSaves read;
  if (ReadRecord(read)) {
    UpgradeSaves = std::move(read);
    return;
  }
  // A record already in memory stays: replacing it would lose what the
  // player owns at the next save. With none (a level reached without the
  // main menu), play with the shop's catalogue rather than empty lists.
  if (!UpgradeSaves.hasLists) UpgradeSaves = ShopCatalog::Default();
}

void SavesManager::EnsureRecord() {
  if (!UpgradeSaves.hasLists) LoadInfo();
}

void SavesManager::Save() {
  SavesManager* manager = Instance.Get();
  if (!manager) return;
  // The record takes the sections' items as they are now (a copy that
  // outlives the main menu; the shop saves after every change).
  if (auto* s = manager->armorySection.Get()) UpgradeSaves.armoryUpgradeItems = s->upgradeItems;
  if (auto* s = manager->percsSection.Get()) UpgradeSaves.percsUpgradeItems = s->upgradeItems;
  if (auto* s = manager->bulletSection.Get()) {
    UpgradeSaves.bulletsUpgradeItems = s->upgradeItems;
    UpgradeSaves.bulletsCount = s->bulletsCount;
  }
  UpgradeSaves.hasLists = true;
  WriteRecord(UpgradeSaves);
}

void SavesManager::SaveDuringGameplay() {
  if (!UpgradeSaves.hasLists) return;
  WriteRecord(UpgradeSaves);
}

const UpgradesItem* SavesManager::Perk(int n) {
  EnsureRecord();
  if (n < 0) return nullptr;
  auto& perks = UpgradeSaves.percsUpgradeItems;
  if (n < static_cast<int>(perks.size())) return &perks[static_cast<size_t>(n)];
  // A record from an older shop lacks this perk: it counts at its catalogue value.
  auto& shipped = ShopCatalog::Default().percsUpgradeItems;
  if (n < static_cast<int>(shipped.size())) return &shipped[static_cast<size_t>(n)];
  return nullptr;
}

float SavesManager::PerkStat(int n) {
  const UpgradesItem* item = Perk(n);
  if (!item) return 0;
  const ItemUpgrade* upgrade = item->UpgradeAt(item->isEnabled ? item->level : 0);
  return upgrade ? upgrade->stat : 0;
}

void SavesManager::ApplyDesignerSwitches() {
  const engine::LaunchOptions& o = engine::LaunchOptions::Current();
  InputForPC = o.inputMode == engine::InputMode::PC || (o.inputMode == engine::InputMode::Default &&
                                                        engine::Time::platform() == engine::RuntimePlatform::Desktop);
  if (o.giveMoney) SetMoney(*o.giveMoney);
  if (o.deleteSaves) SettingsStore::Current().DeleteAll();
}

void SavesManager::OnValidate() {
  if (giveMoney) SetMoney(money);
  if (deleteSaves) SettingsStore::Current().DeleteAll();
  InputForPC = inputForPC;
}

void SavesManager::OnCreate() {
  // The input mode comes from the command line (--pc / --touch).
  inputForPC = InputForPC;
  Instance = this;
  InputForPC = inputForPC;
  SetMoney(Money());
  SettingsStore::Current().SetInt(SaveKeys::kLoadedLevel, -1);
  if (engine::Time::platform() != engine::RuntimePlatform::Desktop) engine::Time::SetTargetFrameRate(60);
  TakeSectionItems();
  UpgradeSaves = {};
  if (!ReadRecord(UpgradeSaves)) {
    UpgradeSaves.startWeapon = 0;
    Save();
  }
  if (SettingsStore::Current().GetInt(SaveKeys::kTutorial, 0) == 0) engine::SceneManager::LoadScene(2);
  LoadArmory();
  LoadPercs();
  LoadBullets();
}

void SavesManager::TakeSectionItems() {
  if (auto* s = armorySection.Get()) s->TakeCatalogue();
  if (auto* s = percsSection.Get()) s->TakeCatalogue();
  if (auto* s = bulletSection.Get()) s->TakeCatalogue();
}

// A stored record may disagree with the scene (an older shop, a damaged
// save): levels are held inside their items' upgrades and every bullet kind
// gets a count by each section's KeepInRange; a start weapon that the
// armory lacks or the player never bought becomes none.
void SavesManager::LoadArmory() {
  UpgradesSection* section = armorySection.Get();
  if (!section) return;
  auto& items = UpgradeSaves.armoryUpgradeItems;
  if (items.empty()) {
    section->currentIndex = 0;
    section->KeepInRange();
    return;
  }
  // A stored list longer than the scene's is read only as far as the scene goes.
  for (size_t i = 0; i < items.size() && i < section->upgradeItems.size(); ++i)
    section->upgradeItems[i].level = items[i].level;
  section->KeepInRange();
  const int chosen = UpgradeSaves.startWeapon;
  const bool owned = chosen >= 0 && chosen < static_cast<int>(section->upgradeItems.size()) &&
                     section->upgradeItems[static_cast<size_t>(chosen)].level > 0;
  if (!owned) UpgradeSaves.startWeapon = 0;
  section->currentIndex = UpgradeSaves.startWeapon;
}

void SavesManager::LoadPercs() {
  PercsSection* section = percsSection.Get();
  if (!section) return;
  auto& items = UpgradeSaves.percsUpgradeItems;
  for (size_t i = 0; i < items.size() && i < section->upgradeItems.size(); ++i) {
    section->upgradeItems[i].level = items[i].level;
    section->upgradeItems[i].isEnabled = items[i].isEnabled;
  }
  section->KeepInRange();
}

void SavesManager::LoadBullets() {
  BulletSection* section = bulletSection.Get();
  if (!section) return;
  section->KeepInRange();  // a count for every kind before the record's come in
  auto& items = UpgradeSaves.bulletsUpgradeItems;
  for (size_t i = 0; i < items.size() && i < section->upgradeItems.size(); ++i) {
    section->upgradeItems[i].level = items[i].level;
    if (i < UpgradeSaves.bulletsCount.size() && i < section->bulletsCount.size())
      section->bulletsCount[i] = UpgradeSaves.bulletsCount[i];
  }
  section->KeepInRange();
}

namespace {
const engine::Registration registration("game", [] {
  engine::TypeRegistry::Register<SavesManager>("SavesManager");
  engine::Statics::Register("SavesManager.UpgradeSaves", SavesManager::UpgradeSaves);
  engine::Statics::Register("SavesManager.InputForPC", SavesManager::InputForPC);
  engine::Statics::Register("SavesManager.Instance", SavesManager::Instance);
  engine::Statics::RegisterProperty("SavesManager.Money", [] { return engine::JsonValue(SavesManager::Money()); });
});
}  // namespace

}  // namespace game

// BulletCounter: a screen label with the rounds left in the chosen kind —
// the held gun's magazine for its own bullets, else the special stock.
// It exists only while the perk that grants it is bought and switched on,
// and never with the bandana, which makes counting pointless.
#pragma once

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace game {

class BulletCounter : public engine::Component {
 public:
  int percsListNumber = 2;
  engine::Ref<engine::Text> textComponent;
  engine::Ref<engine::CanvasGroup> canvasGroup;

  void Describe(engine::Fields& f) override { f("percsListNumber", percsListNumber); }
  void OnStart() override;
  void OnFrame() override;

 private:
  bool PerkGranted() const;
  // From the upgrade record: the slot's own flag is set by a start hook
  // that may come after this one.
  bool WearsBandana() const;
  static bool Shown();
};

}  // namespace game

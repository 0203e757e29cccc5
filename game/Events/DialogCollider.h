// DialogCollider: a dialogue zone. The player walking in is turned to a set
// facing and the scene's dialogue window speaks the zone's lines; the zone
// fires its events as the dialogue starts and ends, and may remove itself
// after use. After a checkpoint reload only necessary zones speak again.
#pragma once

#include <vector>

#include "engine/content/Fields.h"
#include "engine/content/SceneEvent.h"
#include "engine/core/Component.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Animator.h"
#include "game/UI/DialogLine.h"
#include "game/UI/DialogUI.h"

namespace game {

class DialogCollider : public engine::Component {
 public:
  engine::Ref<DialogUI> dialogUI;
  std::vector<DialogLine> dialog;
  engine::Vec3 playerRotation{0, 0, 0};
  bool isNecessary = true;
  engine::SceneEvent onDialogActivated;
  engine::SceneEvent onDialogEnd;

  bool destroyAfterUse() const { return destroyAfterUse_; }

  void Describe(engine::Fields& f) override {
    f("dialogUI", dialogUI, engine::Field::Required);
    f("dialog", dialog);
    f("playerRotation", playerRotation, engine::Range{-360, 360});
    f("isNecessary", isNecessary);
    f("destroyAfterUse", destroyAfterUse_);
    f("onDialogActivated", onDialogActivated);
    f("onDialogEnd", onDialogEnd);
  }
  void OnStart() override;
  void OnTriggerEnter(engine::Collider2D& other) override;

 private:
  engine::Ref<engine::Animator> textBG_animator;
  bool destroyAfterUse_ = false;
};

}  // namespace game

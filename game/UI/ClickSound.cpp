/*
 * Keeps one click handler on each button below the object: Listen attaches to the buttons it
 * hasn't met, and OnLateFrame runs it again once the scene's structure version has moved.
 */
#include "game/UI/ClickSound.h"

#include <algorithm>
#include "engine/core/Registration.h"
#include "engine/core/TypeRegistry.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace game {

void ClickSound::Listen() {
  heardAt_ = scene().structureVersion();
  // References that have gone empty leave the list first, so it doesn't grow as buttons come and
  // go.
  std::erase_if(heard_, [](const engine::Ref<engine::Button>& b) { return !b; });
  for (engine::Button* button : gameObject().GetComponentsInChildren<engine::Button>(true)) {
    // The list is what keeps a button found by an earlier search from being attached twice.
    if (std::any_of(heard_.begin(), heard_.end(), [&](const auto& b) { return b.Get() == button; })) continue;
    button->clicked.Attach(this, &ClickSound::Click);
    heard_.emplace_back(button);
  }
}

void ClickSound::OnLateFrame() {
  if (scene().structureVersion() != heardAt_) Listen();
}

void ClickSound::Click() {
  if (engine::AudioSource* source = sound.Get()) source->Play();
}

namespace {
const engine::Registration registration("game", [] {
  engine::TypeRegistry::Register<ClickSound>(
      "ClickSound", [](engine::Operations<ClickSound>& ops) { ops("Click", &ClickSound::Click); });
});
}  // namespace

}  // namespace game

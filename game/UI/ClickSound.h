// ClickSound: plays its audio source whenever a button anywhere under its
// object is clicked, the hidden ones (pause and finish menus) and those
// made later included.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/ui/Button.h"

namespace game {

class ClickSound : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> sound;

  void Describe(engine::Fields& f) override { f("sound", sound, engine::Field::Required); }
  void OnStart() override { Listen(); }
  // Buttons made after the start (shop rows, level tiles) are found here,
  // in frames where the scene's objects changed.
  void OnLateFrame() override;
  void Click();

 private:
  void Listen();
  std::vector<engine::Ref<engine::Button>> heard_;
  uint64_t heardAt_ = 0;  // the scene's structure version at the last search
};

}  // namespace game

// PercsSection: the shop's perk section.
#pragma once

#include "game/UI/MainMenu/UpgradesSection.h"

namespace game {

class PercsSection : public UpgradesSection {};

}  // namespace game

// UpgradeSavesMender: reads the stored upgrade record member by member, so
// that one damaged member costs only itself. A member that is missing or of
// the wrong type (a level stored as "3", a stat of null) takes its value from
// the shop's catalogue; everything else keeps what the player saved.
#pragma once

#include <string>
#include <string_view>

#include "game/UI/MainMenu/UpgradeSaves.h"

namespace game {

class UpgradeSavesMender {
 public:
  struct Result {
    bool read = false;         // false: the text is no JSON object at all
    int mended = 0;            // members that took their catalogue value
    std::string firstProblem;  // where the first of them was, for the notice
  };

  // Fills `record` from `text`, with the catalogue's values where the text
  // has none that read. On a result that is not read, `record` is the
  // catalogue.
  static Result Read(std::string_view text, const UpgradeSaves& catalogue, UpgradeSaves& record);
};

}  // namespace game

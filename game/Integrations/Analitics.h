// Analitics: the game's three analytics events, passed on unchanged to the
// platform's analytics client.
#pragma once

#include <string>

namespace game {

class Analitics {
 public:
  static void OnLevelStart(int levelNumber);
  static void OnGameFinished(bool isUserCompleteLevel, float score, int levelNumber);
  static void OnUpgrade(const std::string& upgradeName, int upgradeLevel);
};

}  // namespace game

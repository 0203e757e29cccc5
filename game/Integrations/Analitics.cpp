/*
 * Looks up the current analytics client anew for every event and keeps no copy, so an event goes
 * to whichever client is current at that moment.
 */
#include "game/Integrations/Analitics.h"

#include "engine/storage/AnalyticsClient.h"

namespace game {

void Analitics::OnLevelStart(int levelNumber) { engine::AnalyticsClient::Current().GameStarted(levelNumber); }

void Analitics::OnGameFinished(bool isUserCompleteLevel, float score, int levelNumber) {
  engine::AnalyticsClient::Current().GameFinished(isUserCompleteLevel, score, levelNumber);
}

void Analitics::OnUpgrade(const std::string& upgradeName, int upgradeLevel) {
  engine::AnalyticsClient::Current().Upgrade(upgradeName, upgradeLevel);
}

}  // namespace game

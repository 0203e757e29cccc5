// storeys: the game's executable.
#include "engine/app/Application.h"
#include "engine/app/CommandLine.h"
#include "engine/app/OverviewWriter.h"
#include "game/GameTypes.h"
#include "game/Other/FloorStart.h"
#include "game/Other/GameOptions.h"
#include "game/Other/LevelOverview.h"
#include "game/UI/MainMenu/SavesManager.h"

// The callbacks set here are only stored; Application::Main takes control on the last line, so the
// type registration and every callback must be in place before it.
int main(int argc, char** argv) {
  game::RegisterGameTypes();
  engine::Application::onStart = [] {
    game::SavesManager::ApplyDesignerSwitches();
    game::GameOptions::ApplyStored();
  };
  // With no floor in the launch options this returns an empty string and leaves the scene alone.
  engine::Application::onFirstScene = [](engine::Scene& scene) -> std::string {
    const auto& floor = engine::LaunchOptions::Current().floor;
    return floor ? game::FloorStart::Apply(scene, *floor) : "";
  };
  engine::OverviewWriter::wants = game::LevelOverview::IsLevel;
  engine::OverviewWriter::mark = game::LevelOverview::Mark;
  return engine::Application::Main(argc, argv);
}

// storeys: the game's executable.
#include "engine/app/Application.h"
#include "game/GameTypes.h"
#include "game/Other/GameOptions.h"
#include "game/UI/MainMenu/SavesManager.h"

int main(int argc, char** argv) {
  game::RegisterGameTypes();
  engine::Application::onStart = [] {
    game::SavesManager::ApplyDesignerSwitches();
    game::GameOptions::ApplyStored();
  };
  return engine::Application::Main(argc, argv);
}

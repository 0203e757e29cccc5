// storeys: the game's executable.
#include "engine/app/Application.h"
#include "game/GameTypes.h"

int main(int argc, char** argv) {
  game::RegisterGameTypes();
  return engine::Application::Main(argc, argv);
}

// Installs the ui module's services: where a UI element is on screen, and
// UI labels' text for scenarios (chained before the world labels').
#pragma once

namespace engine {
void InstallUiHooks();
}

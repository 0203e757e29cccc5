// Installs the render module's services: the presenter, the world-to-screen
// mapping through the main camera, and world labels' text for scenarios.
#pragma once

namespace engine {
void InstallRenderHooks();
}

// SdlPresenter: the Presenter on SDL — a resizable window with the
// renderer WindowRenderer picks (or the one asked for), vsync unless turned
// off, the logical screen letterboxed into it, F11 for fullscreen; or,
// headless, an offscreen software target for screenshots. Installed by
// InstallRenderHooks.
#pragma once

#include <memory>
#include <string>

#include "engine/render/Presenter.h"

namespace engine {

std::unique_ptr<Presenter> CreateSdlPresenter(const DisplayOptions& options, std::string& error);

}  // namespace engine

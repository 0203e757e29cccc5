// Helpers for UI tests: scenes on a canvas whose reference resolution is
// the logical screen (1280×720), so one canvas unit is one screen pixel,
// and pointer input fed through engine::Input frame by frame.
#pragma once

#include <string>

#include "engine/core/EngineFixture.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"

namespace engine::testing {

class UiFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
  }
  void TearDown() override {
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
    EngineFixture::TearDown();
  }

  // A scene of one canvas (1 unit = 1 pixel) holding `children` (JSON objects).
  Scene& LoadCanvas(const std::string& children, const std::string& more = "") {
    return Load(R"({ "scene": "Ui", "objects": [ )" + more + (more.empty() ? "" : ", ") +
                R"({ "id": "canvas", "name": "Canvas",
                     "components": [ { "type": "Canvas", "referenceResolution": [1280, 720] } ],
                     "children": [ )" +
                children + "] } ] }");
  }

  static void Touch(int finger, TouchPhase phase, Vec2 screen) {
    Input::InjectTouch(finger, phase, screen);
    RunFrames(1);
  }
  static void Tap(Vec2 screen, int finger = 0) {
    Touch(finger, TouchPhase::Began, screen);
    Touch(finger, TouchPhase::Ended, screen);
  }
};

}  // namespace engine::testing

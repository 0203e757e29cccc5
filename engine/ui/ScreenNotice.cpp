/*
 * Shows a timed message through a render overlay. Show() reuses the scene's notice object or
 * creates one, enabling it registers Draw() as the overlay, and OnFrame() counts the time down and
 * destroys the object at zero. Disabling it takes the overlay away again.
 */
#include "engine/ui/ScreenNotice.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/RenderOverlays.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {
constexpr int kOrder = 1 << 20;  // over every canvas
constexpr float kFade = 0.4f;    // seconds of fading out at the end
constexpr float kPadding = 10;
constexpr float kFromBottom = 48;
}  // namespace

ScreenNotice& ScreenNotice::Show(Scene& scene, const std::string& text, float seconds) {
  GameObject* object = scene.FindObject(kObjectName);
  ScreenNotice* notice = object ? object->GetComponent<ScreenNotice>() : nullptr;
  if (!notice) notice = &scene.CreateObject(kObjectName).AddComponent<ScreenNotice>();
  notice->text = text;
  notice->seconds = seconds;
  return *notice;
}

void ScreenNotice::OnEnable() {
  // The callback captures a bare this, so the id is kept for OnDisable() to unregister it.
  overlayId_ = scene().Service<RenderOverlays>().Add(Ref<Component>(*this), kOrder, [this](Renderer& r) { Draw(r); });
}

void ScreenNotice::OnDisable() {
  if (auto* overlays = scene().FindService<RenderOverlays>(); overlays && overlayId_) overlays->Remove(overlayId_);
  overlayId_ = 0;
}

void ScreenNotice::OnFrame() {
  seconds -= Time::unscaledDeltaTime();
  if (seconds <= 0) scene().Destroy(gameObject());
}

void ScreenNotice::Draw(Renderer& renderer) {
  TextStyle style;
  style.size = 22;
  image_.Set(text, style);
  Vec2 size = image_.size();
  // Fully opaque until kFade seconds are left, then fading in a straight line: 0.2 s left gives
  // 0.5.
  float alpha = std::clamp(seconds / kFade, 0.0f, 1.0f);
  float x = (static_cast<float>(Screen::width()) - size.x) / 2;
  // Places the text's bottom edge, not the box's, kFromBottom above the screen's. On a screen 1080
  // high, text 30 high starts at 1002 and the box covers 997 to 1037.
  float y = static_cast<float>(Screen::height()) - kFromBottom - size.y;
  renderer.FillRect({x - kPadding, y - kPadding / 2, size.x + 2 * kPadding, size.y + kPadding},
                    {0.08f, 0.09f, 0.12f, 0.8f * alpha});
  renderer.DrawText(image_, {.rect = {x, y, size.x, size.y}, .tint = {1, 1, 1, alpha}});
}

}  // namespace engine

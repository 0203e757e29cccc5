/*
 * Draws the user interface images, from joystick and buttons to crosshairs and fade frames, and
 * hands each to the sink with its output path and a description. Helpers return a finished canvas
 * for the pictures with variants or many parts; the simpler ones are drawn directly in
 * generateUiSprites. Shapes are painted back to front, so a later fill or stroke covers an earlier
 * one and the order of calls is part of the picture.
 */
#include "UiSprites.h"

#include "Canvas.h"
#include "Palette.h"

namespace assetgen {

namespace {

namespace pal = palette;

// Pressed moves the face down by 2 and leaves out the darker slab behind it. Released, the face
// spans y 1 to 43 and the slab 5 to 47, so a 4 px edge shows below and makes the button look
// raised.
Canvas button(bool pressed) {
  Canvas c(96, 48);
  const float drop = pressed ? 2.0f : 0.0f;
  if (!pressed) c.fill(RoundedRect(1, 5, 94, 42, 11), pal::uiAccentDark.darker(0.35f));
  const Rgba top = pressed ? pal::uiAccentDark : pal::uiAccent;
  c.fill(RoundedRect(1, 1 + drop, 94, 42, 11),
         [top](Point p) { return top.lighter(0.15f).mix(top, (p.y - 1) / 42.0f); });
  c.stroke(RoundedRect(1, 1 + drop, 94, 42, 11), pal::outline, 2.0f);
  c.fill(RoundedRect(10, 5 + drop, 76, 5, 2.5f), pal::white.withAlpha(pressed ? 0.12f : 0.25f));
  return c;
}

Canvas panel() {
  // 48x48 with a 12 px border: slice at 12 px on each side.
  Canvas c(48, 48);
  c.fill(RoundedRect(0, 0, 48, 48, 10), pal::uiPanel);
  c.stroke(RoundedRect(0, 0, 48, 48, 10), pal::outline, 1.5f);
  // Inset by 2 with the radius cut from 10 to 8, so the inner corners stay concentric with the
  // outer ones and the curves lie within the 12 px slice.
  c.stroke(RoundedRect(2, 2, 44, 44, 8), pal::uiBorder, 2.0f);
  return c;
}

// The dialogue window's background at one step of its opening: the panel,
// faded in over the frames and grown from its middle band to full height.
Canvas dialogBackground(int step, int steps) {
  Canvas c(48, 48);
  // steps must be at least 2, since the divisor is steps - 1. Step 1 of 5 gives t 0.25, height 30,
  // y 9 and alpha 0.4375; step 4 gives t 1 and the same shapes as panel(), so the opening ends on
  // the panel's look.
  const float t = static_cast<float>(step) / static_cast<float>(steps - 1);
  if (step == 0) return c;
  const float h = 24 + 24 * t;
  const float y = (48 - h) / 2;
  c.fill(RoundedRect(0, y, 48, h, 10), pal::uiPanel);
  c.stroke(RoundedRect(0, y, 48, h, 10), pal::outline, 1.5f);
  c.stroke(RoundedRect(2, y + 2, 44, h - 4, 8), pal::uiBorder, 2.0f);
  // Applied after the drawing, so the fill and both borders fade together.
  c.multiplyAlpha(0.25f + 0.75f * t);
  return c;
}

Canvas toggle(bool on) {
  Canvas c(64, 32);
  c.fillOutlined(RoundedRect(1, 3, 62, 26, 13), on ? pal::uiAccent : pal::uiOff, pal::outline, 2.0f);
  const float x = on ? 47.0f : 17.0f;
  c.fillOutlined(Circle({x, 16}, 11), pal::offWhite, pal::outline, 2.0f);
  return c;
}

Canvas lockIcon() {
  Canvas c(32, 32);
  // The arc is stroked wide and dark first, then narrower in metal, which leaves a dark rim. The
  // two short legs carry its ends down into the body, which is drawn later and covers their lower
  // parts.
  c.stroke(Ring({16, 13}, 7.0f, 4.5f, 180, 360), pal::outline, 4.5f);
  c.stroke(Ring({16, 13}, 7.0f, 2.5f, 180, 360), pal::metalLight, 2.5f);
  c.fill(RoundedRect(8.5f, 12, 3, 4, 0.5f), pal::metalLight);
  c.fill(RoundedRect(20.5f, 12, 3, 4, 0.5f), pal::metalLight);
  c.fillOutlined(RoundedRect(5, 14, 22, 16, 3), pal::gold, pal::outline, 1.8f);
  c.fill(Circle({16, 20.5f}, 2.5f), pal::outline);
  c.fill(RoundedRect(15, 21, 2, 5, 0.8f), pal::outline);
  return c;
}

Canvas coinIcon() {
  Canvas c(32, 32);
  c.fillOutlined(Circle({16, 16}, 14), pal::goldDark, pal::outline, 1.6f);
  // Centred 1 px higher than the dark disc, so the rim is 1.5 px at the top and 3.5 px at the
  // bottom and reads as thickness.
  c.fill(Circle({16, 15}, 11.5f), pal::gold);
  c.stroke(Circle({16, 15}, 9.5f), pal::goldDark, 1.2f);
  // A dollar sign from strokes.
  c.stroke(Ring({16, 12}, 3.3f, 2.0f, 20, 270), pal::goldDark, 2.0f);
  c.stroke(Ring({16, 18}, 3.3f, 2.0f, 200, 450), pal::goldDark, 2.0f);
  c.fill(Capsule({16, 6.5f}, {16, 23.5f}, 1.6f), pal::goldDark);
  return c;
}

// The PC crosshair, white so the game tints it. Ready: a full cross with a
// centre dot. Not ready: an X inside a broken ring, so the two differ by
// shape as well as by colour.
Canvas crosshair(bool ready) {
  Canvas c(64, 64);
  const Point centre{32, 32};
  if (ready) {
    const Point arms[4][2] = {{{32, 4}, {32, 22}}, {{32, 42}, {32, 60}}, {{4, 32}, {22, 32}}, {{42, 32}, {60, 32}}};
    for (const auto& arm : arms) c.fill(Capsule(arm[0], arm[1], 7.0f), pal::outline);
    for (const auto& arm : arms) c.fill(Capsule(arm[0], arm[1], 3.5f), pal::white);
    c.fillOutlined(Circle(centre, 3.0f), pal::white, pal::outline, 1.5f);
  } else {
    for (int k = 0; k < 4; ++k) {
      // The arcs cover 15-75, 105-165, 195-255 and 285-345 degrees, so the 30 degree gaps fall on
      // the axes, between the arms of the X.
      const float from = 15.0f + 90.0f * static_cast<float>(k);
      c.stroke(Ring(centre, 24.0f, 6.5f, from, from + 60.0f), pal::outline, 6.5f);
      c.stroke(Ring(centre, 24.0f, 3.0f, from, from + 60.0f), pal::white, 3.0f);
    }
    const Point x[2][2] = {{{20, 20}, {44, 44}}, {{20, 44}, {44, 20}}};
    // Both dark strokes come before both white ones; painted in turn, the second stroke's outline
    // would cut through the first at the crossing.
    for (const auto& stroke : x) c.fill(Capsule(stroke[0], stroke[1], 7.0f), pal::outline);
    for (const auto& stroke : x) c.fill(Capsule(stroke[0], stroke[1], 3.5f), pal::white);
  }
  return c;
}

}  // namespace

void generateUiSprites(AssetSink& sink) {
  Canvas ring(128, 128);
  ring.fill(Circle({64, 64}, 62), pal::outline.withAlpha(0.25f));
  ring.stroke(Circle({64, 64}, 62), pal::offWhite.withAlpha(0.75f), 4.0f);
  ring.stroke(Circle({64, 64}, 56), pal::offWhite.withAlpha(0.25f), 1.5f);
  sink.png("sprites/ui/joystick_ring.png", ring, "on-screen joystick background ring");

  Canvas handle(64, 64);
  handle.fill(Circle({32, 32}, 30), [](Point p) {
    return pal::offWhite.mix(pal::uiBorder.darker(0.2f), (p.y - 2) / 60.0f).withAlpha(0.85f);
  });
  handle.stroke(Circle({32, 32}, 30), pal::outline.withAlpha(0.6f), 2.0f);
  sink.png("sprites/ui/joystick_handle.png", handle, "on-screen joystick handle");

  sink.png("sprites/ui/button.png", button(false), "button, normal (9-slice: 12 px)");
  sink.png("sprites/ui/button_pressed.png", button(true), "button, pressed (9-slice: 12 px)");
  sink.png("sprites/ui/panel.png", panel(), "panel with border (9-slice: 12 px)");

  for (int k = 0; k < 5; ++k)
    sink.png("sprites/ui/textBG_" + std::to_string(k) + ".png", dialogBackground(k, 5),
             "dialogue window background, opening step " + std::to_string(k) + "/4 (9-slice: 12 px; 0 is clear)");

  Canvas track(128, 16);
  // The end curves finish 5 px in, 1 px of margin plus radius 4, inside the 6 px slice. The filled
  // part below uses the same rectangle, so it covers the track exactly.
  track.fillOutlined(RoundedRect(1, 4, 126, 8, 4), pal::uiOff, pal::outline, 1.5f);
  sink.png("sprites/ui/slider_track.png", track, "slider track (9-slice: 6 px)");
  Canvas fillBar(128, 16);
  fillBar.fillOutlined(RoundedRect(1, 4, 126, 8, 4), pal::uiAccent, pal::outline, 1.5f);
  sink.png("sprites/ui/slider_fill.png", fillBar, "slider filled part (9-slice: 6 px)");
  Canvas knob(32, 32);
  knob.fillOutlined(Circle({16, 16}, 13), pal::offWhite, pal::outline, 2.0f);
  knob.fill(Circle({16, 16}, 5), pal::uiAccent);
  sink.png("sprites/ui/slider_knob.png", knob, "slider knob");

  sink.png("sprites/ui/toggle_on.png", toggle(true), "toggle, on");
  sink.png("sprites/ui/toggle_off.png", toggle(false), "toggle, off");
  sink.png("sprites/ui/lock.png", lockIcon(), "lock icon");
  sink.png("sprites/ui/coin.png", coinIcon(), "coin / money icon");

  sink.png("sprites/ui/crosshair_ready.png", crosshair(true),
           "PC crosshair, weapon ready: full cross (tinted by code)");
  sink.png("sprites/ui/crosshair_blocked.png", crosshair(false),
           "PC crosshair, weapon not ready: X in a broken ring (tinted by code)");

  Canvas white(4, 4);
  white.fill(RoundedRect(0, 0, 4, 4, 0), pal::white);
  sink.png("sprites/ui/white.png", white, "white 4x4 block for fades and tints");

  // The full-screen fade, from clear (0) to black (7).
  for (int k = 0; k < 8; ++k) {
    Canvas shade(4, 4);
    // Dividing by 7, one less than the 8 frames, puts frame 7 at alpha 1; frame 3 is at about
    // 0.43.
    shade.fill(RoundedRect(0, 0, 4, 4, 0), Rgba::hex(0x000000).withAlpha(static_cast<float>(k) / 7.0f));
    sink.png("sprites/ui/fade_" + std::to_string(k) + ".png", shade,
             "black 4x4 block at alpha " + std::to_string(k) + "/7 (fade frame)");
  }
}

}  // namespace assetgen

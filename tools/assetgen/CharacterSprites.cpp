/*
 * Paints the top-down sprites of one character kind as separate layers: upper bodies in a set of
 * poses, legs, and corpses. bodyPoses holds hand positions and twist as plain data, drawBody turns
 * one entry into arms, torso, hands and head, and generateCharacterSprites gives every finished
 * canvas to the sink under the look's folder. Coordinates count from the frame centre, with +x
 * ahead and +y to the character's right. Later shapes cover earlier ones, so the order of the
 * drawing calls is the layering.
 */
#include "CharacterSprites.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Canvas.h"
#include "Palette.h"

namespace assetgen {

namespace {

namespace pal = palette;
// Only the canvas size and its centre depend on this. The shapes use fixed lengths, so another
// value would not scale them.
constexpr int kFrame = 64;
constexpr float kPi = 3.14159265358979f;
constexpr float kLine = 1.4f;

// bodyPoses fills these members by position, so their order matters. Hands are points in the frame
// and are not turned by twist. A positive twist brings the left shoulder forward: at 18 degrees
// its x goes from 0.5 to about 3.9.
struct Pose {
  Point leftHand;   // the character's left: canvas -y
  Point rightHand;  // the character's right: canvas +y
  float twist = 0;  // shoulder rotation, degrees
  bool swoosh = false;
  float swooshFrom = 0, swooshTo = 0;
};

// Angle 0 is straight ahead and positive angles lead to the character's right, because y grows
// downwards.
Point polar(float radius, float degrees) {
  const float r = degrees * kPi / 180.0f;
  return {radius * std::cos(r), radius * std::sin(r)};
}

// Turns p about the frame centre. It has to turn the same way as Canvas::rotate, since drawBody
// places the shoulders with this and the torso with the canvas.
Point rotated(Point p, float degrees) {
  const float r = degrees * kPi / 180.0f, c = std::cos(r), s = std::sin(r);
  return {p.x * c - p.y * s, p.x * s + p.y * c};
}

Canvas frameCanvas() {
  Canvas c(kFrame, kFrame);
  c.translate(kFrame / 2.0f, kFrame / 2.0f);
  return c;
}

void drawArm(Canvas& c, const CharacterLook& look, Point shoulder, Point hand) {
  c.fillOutlined(Capsule(shoulder, hand, 6.5f), look.jacket, pal::outline, kLine);
}

void drawHead(Canvas& c, const CharacterLook& look, float twist) {
  c.save();
  // The head takes half of the twist, so it stays closer to the facing direction than the
  // shoulders do.
  c.rotate(twist * 0.5f);
  // The face shows as a sliver of skin in front of the hair: the facing cue.
  c.fillOutlined(Circle({2.6f, 0}, 6.4f), pal::skin, pal::outline, kLine);
  // Both circles have the same radius and their centres are 3.2 apart, so painting the hair second
  // leaves at most 3.2 of skin at the front.
  c.fillOutlined(Circle({-0.6f, 0}, 6.4f), look.hair, pal::outline, kLine);
  c.fill(Circle({-2.0f, -2.0f}, 2.0f), look.hair.lighter(0.18f));
  c.restore();
}

void drawBody(Canvas& c, const CharacterLook& look, const Pose& pose) {
  // The arc goes down first so that arms and body cover it. Each stroke is as wide as the ring's
  // own width argument; change the two together.
  if (pose.swoosh) {
    c.stroke(Ring({0, 0}, 24.0f, 7.0f, pose.swooshFrom, pose.swooshTo), pal::white.withAlpha(0.35f), 7.0f);
    c.stroke(Ring({0, 0}, 25.5f, 2.5f, pose.swooshFrom, pose.swooshTo), pal::white.withAlpha(0.6f), 2.5f);
  }
  // The arms are drawn outside the rotated state below, so the shoulders are turned here. That way
  // the twist moves the shoulder end while the hand stays where the pose puts it.
  const Point leftShoulder = rotated({0.5f, -11.0f}, pose.twist);
  const Point rightShoulder = rotated({0.5f, 11.0f}, pose.twist);
  drawArm(c, look, leftShoulder, pose.leftHand);
  drawArm(c, look, rightShoulder, pose.rightHand);

  c.save();
  c.rotate(pose.twist);
  const Rgba jacket = look.jacket, shade = look.jacketShade;
  // Paint receives local points, so the shading turns with the torso. The mix weight is 0 from x =
  // 3 forwards, 0.5 at x = -3 and 1 from x = -9 back.
  c.fill(Ellipse({-1.0f, 0}, 9.0f, 14.5f),
         [jacket, shade](Point p) { return jacket.mix(shade, std::clamp((-p.x + 3.0f) / 12.0f, 0.0f, 1.0f)); });
  c.stroke(Ellipse({-1.0f, 0}, 9.0f, 14.5f), pal::outline, kLine);
  // Collar.
  c.fill(Ellipse({3.0f, 0}, 3.0f, 6.0f), shade);
  c.restore();

  // Hands follow the torso so that one held close to the chest still shows.
  c.fillOutlined(Circle(pose.leftHand, 3.4f), pal::skin, pal::outline, 1.1f);
  c.fillOutlined(Circle(pose.rightHand, 3.4f), pal::skin, pal::outline, 1.1f);
  drawHead(c, look, pose.twist);
}

// The feet stay at y = -6 and 6 and move only along x. The shoe is centred 3.5 ahead of the
// trouser end and is painted over it.
void drawLegs(Canvas& c, const CharacterLook& look, float leftFootX, float rightFootX) {
  const Point feet[2] = {{leftFootX, -6.0f}, {rightFootX, 6.0f}};
  for (const Point& f : feet) {
    c.fillOutlined(Capsule({0, f.y}, {f.x - 1.0f, f.y}, 7.5f), look.pants, pal::outline, kLine);
    c.fillOutlined(Ellipse({f.x + 2.5f, f.y}, 5.0f, 3.4f), pal::shoes, pal::outline, 1.0f);
  }
}

// Leaves its rotation on the canvas, so every corpse needs a fresh one. Variant 0 selects the
// first pose and any other value the second.
void drawCorpse(Canvas& c, const CharacterLook& look, int variant) {
  c.rotate(variant == 0 ? -12.0f : 20.0f);
  // Shifts the first foot and the blood between the variants: that foot's y is -11 for variant 0
  // and -6.2 otherwise.
  const float spread = variant == 0 ? 1.0f : -0.6f;
  // Legs.
  const Point feet[2] = {{-25.0f, -8.0f - 3.0f * spread}, {-24.0f, 9.0f}};
  for (int i = 0; i < 2; ++i) {
    const float hipY = i == 0 ? -4.5f : 4.5f;
    c.fillOutlined(Capsule({-6.0f, hipY}, feet[i], 7.5f), look.pants, pal::outline, kLine);
    c.fillOutlined(Ellipse({feet[i].x - 2.5f, feet[i].y}, 3.0f, 4.0f), pal::shoes, pal::outline, 1.0f);
  }
  // Arms flung out.
  const Point hands[2] = {variant == 0 ? Point{16.0f, -24.0f} : Point{-2.0f, -25.0f},
                          variant == 0 ? Point{-4.0f, 22.0f} : Point{20.0f, 21.0f}};
  drawArm(c, look, {6.0f, -10.0f}, hands[0]);
  drawArm(c, look, {6.0f, 10.0f}, hands[1]);
  c.fillOutlined(Circle(hands[0], 3.4f), pal::skin, pal::outline, 1.1f);
  c.fillOutlined(Circle(hands[1], 3.4f), pal::skin, pal::outline, 1.1f);
  // Torso lying flat: wider than when standing.
  c.fillOutlined(RoundedRect(-8.0f, -11.0f, 19.0f, 22.0f, 7.0f), look.jacket, pal::outline, kLine);
  c.fill(Polygon({{10.0f, -5.0f}, {3.0f, 0}, {10.0f, 5.0f}}), look.jacketShade);
  c.fill(Ellipse({1.0f, 3.0f * spread}, 4.5f, 3.5f), pal::blood);
  c.fill(Ellipse({2.0f, 2.0f * spread}, 2.0f, 1.5f), pal::bloodLight);
  // Head face up.
  c.fillOutlined(Circle({16.5f, 0}, 6.6f), look.hair, pal::outline, kLine);
  c.fillOutlined(Circle({18.5f, 0}, 5.4f), pal::skin, pal::outline, 1.0f);
  // Both ends are the same point, which makes the capsule a round dot.
  c.fill(Capsule({19.5f, -2.0f}, {19.5f, -2.0f}, 1.4f), pal::outline);
  c.fill(Capsule({19.5f, 2.0f}, {19.5f, 2.0f}, 1.4f), pal::outline);
}

struct NamedPose {
  std::string name;
  Pose pose;
};

std::vector<NamedPose> bodyPoses() {
  std::vector<NamedPose> poses;
  // Members left out keep their defaults: no twist and no swoosh.
  const Pose idle{{4.0f, -14.0f}, {4.0f, 14.0f}};
  poses.push_back({"idle_0", idle});
  for (int f = 0; f < 4; ++f) {
    // One hand gains what the other loses. In frame 0 s is about 3.5, so the left hand is at x =
    // 6.5, the right at -0.5, and the twist is about -2.8.
    const float s = std::sin(static_cast<float>(f) * kPi / 2.0f + kPi / 4.0f) * 5.0f;
    poses.push_back({"walk_" + std::to_string(f), {{3.0f + s, -14.0f}, {3.0f - s, 14.0f}, -s * 0.8f}});
  }
  poses.push_back({"pistolHold_0", {{19.0f, -2.5f}, {19.0f, 2.5f}, 0}});
  poses.push_back({"rifleHold_0", {{24.0f, 3.5f}, {11.0f, 4.5f}, 12.0f}});
  poses.push_back({"meleeHold_0", {{11.0f, 7.0f}, {9.0f, 12.0f}, 14.0f}});
  poses.push_back({"meleeSmallHold_0", {{5.0f, -14.0f}, {15.0f, 9.0f}, 8.0f}});

  // Punches: the striking hand goes out and comes back, the other guards.
  const Point leftReach[3] = {{10.0f, -10.0f}, {23.0f, -3.0f}, {14.0f, -8.0f}};
  const float leftTwist[3] = {6.0f, 18.0f, 8.0f};
  for (int f = 0; f < 3; ++f) {
    poses.push_back({"punchLeft_" + std::to_string(f), {leftReach[f], {9.0f, 10.0f}, leftTwist[f]}});
    // The right punch mirrors the left by negating y and twist: frame 1 turns (23, -3) with twist
    // 18 into (23, 3) with twist -18.
    poses.push_back(
        {"punchRight_" + std::to_string(f), {{9.0f, -10.0f}, {leftReach[f].x, -leftReach[f].y}, -leftTwist[f]}});
  }
  // Two-handed swing from the right side across the front to the left.
  const float swing[4] = {70.0f, 25.0f, -25.0f, -65.0f};
  for (int f = 0; f < 4; ++f) {
    const Point hands = polar(16.0f, swing[f]);
    Pose p{{hands.x, hands.y - 2.5f}, {hands.x - 2.0f, hands.y + 2.5f}, swing[f] * 0.35f};
    // Only the two middle frames have an arc. Its end stays at 80, near the starting side, while
    // its start moves on: frame 1 spans 5 to 80 degrees and frame 2 spans -80 to 80.
    if (f == 1 || f == 2) {
      p.swoosh = true;
      p.swooshFrom = swing[f] - (f == 1 ? 20.0f : 55.0f);
      p.swooshTo = 80.0f;
    }
    poses.push_back({"meleeSwing_" + std::to_string(f), p});
  }
  // One-handed slash with the right hand.
  const float slash[4] = {50.0f, 10.0f, -30.0f, -5.0f};
  for (int f = 0; f < 4; ++f) {
    Pose p{{5.0f, -14.0f}, polar(20.0f, slash[f]), slash[f] * 0.3f};
    if (f == 1 || f == 2) {
      p.swoosh = true;
      // Here the arc starts at the hand's own angle, so it grows from 10..55 to -30..55 degrees.
      p.swooshFrom = slash[f];
      p.swooshTo = 55.0f;
    }
    poses.push_back({"meleeSmallSwing_" + std::to_string(f), p});
  }
  return poses;
}

}  // namespace

// The group is part of each path, so two looks with the same group would write to the same names.
void generateCharacterSprites(AssetSink& sink, const CharacterLook& look) {
  const std::string dir = "sprites/" + look.group + "/";
  for (const NamedPose& np : bodyPoses()) {
    Canvas c = frameCanvas();
    drawBody(c, look, np.pose);
    sink.png(dir + np.name + ".png", c, look.group + " body, " + np.name);
  }
  {
    Canvas c = frameCanvas();
    drawLegs(c, look, 1.0f, 1.0f);
    sink.png(dir + "legs_idle_0.png", c, look.group + " legs standing");
  }
  for (int f = 0; f < 4; ++f) {
    // Uses the same phase as the walk poses in bodyPoses, so body and leg frames with equal
    // numbers belong together; change both formulas at once.
    const float s = std::sin(static_cast<float>(f) * kPi / 2.0f + kPi / 4.0f) * 9.0f;
    Canvas c = frameCanvas();
    drawLegs(c, look, 1.0f + s, 1.0f - s);
    sink.png(dir + "legs_walk_" + std::to_string(f) + ".png", c, look.group + " legs walking");
  }
  for (int v = 0; v < 2; ++v) {
    Canvas c = frameCanvas();
    drawCorpse(c, look, v);
    sink.png(dir + "corpse_" + std::to_string(v) + ".png", c, look.group + " corpse");
  }
}

}  // namespace assetgen

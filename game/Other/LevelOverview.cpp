/*
 * Draws a level's content as coloured marks over its rendered world, with a legend in a separate
 * box. Mark makes one Pen, which turns world positions into screen pixels and owns the text
 * images, and passes it through the Mark functions and DrawLegend. What is drawn later lies on
 * top, so the order of the calls, and of the loops inside them, decides what stays visible. The
 * first LevelTaskManager supplies floors and spawn points; without one those parts are left out
 * and the rest is still drawn.
 */
#include "game/Other/LevelOverview.h"

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/render/TextImage.h"
#include "game/CustomLevelEvents/NukeTimer.h"
#include "game/Enemy/Enemy.h"
#include "game/Events/ActionTrigger.h"
#include "game/Events/DialogCollider.h"
#include "game/Events/FloorEndCollider.h"
#include "game/Events/Glass.h"
#include "game/Other/LevelCheck.h"
#include "game/Other/LevelTaskManager.h"
#include "game/Weapon/Weapon.h"

namespace game {

using engine::Rgba;
using engine::Vec2;

namespace {

constexpr Rgba kSpawn{0.2f, 0.95f, 0.35f, 1};
constexpr Rgba kArmed{1, 0.22f, 0.22f, 1};
constexpr Rgba kUnarmed{1, 0.85f, 0.1f, 1};
constexpr Rgba kPatrol{0.45f, 0.7f, 1, 0.9f};
constexpr Rgba kWeapon{0.2f, 1, 1, 1};
constexpr Rgba kExit{0.3f, 1, 0.55f, 1};
constexpr Rgba kFinish{1, 0.8f, 0.2f, 1};
constexpr Rgba kTrigger{1, 0.5f, 0.1f, 1};
constexpr Rgba kDialogue{0.8f, 0.45f, 1, 1};
constexpr Rgba kGlass{0.7f, 0.9f, 1, 1};
constexpr Rgba kBomb{1, 0.25f, 0.75f, 1};
constexpr Rgba kLabel{1, 1, 1, 1};
constexpr float kLine = 3;  // pixels

// Replaces the alpha rather than multiplying it, so the colour's own alpha has no effect.
Rgba Faded(Rgba c, float a) { return {c.r, c.g, c.b, a}; }

template <class T>
std::vector<T*> All(const engine::Scene& scene) {
  std::vector<T*> out;
  for (auto& object : scene.objects())
    for (T* c : object->GetComponents<T>()) out.push_back(c);
  return out;
}

// Drawing in world units through the view, in screen pixels for widths and text.
class Pen {
 public:
  // Keeps references to both arguments, so the view and the renderer must outlive the pen.
  Pen(const engine::WorldView& view, engine::Renderer& renderer) : view_(view), r_(renderer) {}

  Vec2 At(Vec2 world) const { return view_.ToScreen(world); }
  // Turns a world length into pixels: at a scale of 40, a radius of 0.5 units gives 20. Ring takes
  // pixels, so sizes in world units must pass through here first.
  float Pixels(float units) const { return units * view_.scale(); }

  void Line(Vec2 a, Vec2 b, Rgba c, float width = kLine) { r_.DrawLine(At(a), At(b), width, c); }
  void Ring(Vec2 centre, float radiusPx, Rgba c, float width = kLine) { RingOnScreen(At(centre), radiusPx, c, width); }
  // Approximates the circle by 48 chords of 7.5 degrees; the last one ends at a full turn and so
  // closes the ring.
  void RingOnScreen(Vec2 s, float radiusPx, Rgba c, float width) {
    constexpr int kSides = 48;
    for (int i = 0; i < kSides; ++i)
      r_.DrawLine(Around(s, radiusPx, i, kSides), Around(s, radiusPx, i + 1, kSides), width, c);
  }
  void Disc(Vec2 s, float radiusPx, Rgba c) {
    constexpr int kSides = 20;
    std::vector<Vec2> corners;
    for (int i = 0; i < kSides; ++i) corners.push_back(Around(s, radiusPx, i, kSides));
    r_.FillPolygon(corners, c);
  }
  void Diamond(Vec2 s, float halfPx, Rgba c) {
    r_.FillPolygon({{s.x, s.y - halfPx}, {s.x + halfPx, s.y}, {s.x, s.y + halfPx}, {s.x - halfPx, s.y}}, c);
  }
  void Square(Vec2 s, float halfPx, Rgba c) { r_.FillRect({s.x - halfPx, s.y - halfPx, 2 * halfPx, 2 * halfPx}, c); }
  // The outline of every collider of an object.
  void Outline(const engine::GameObject& object, Rgba c) {
    for (engine::Collider2D* collider : object.GetComponents<engine::Collider2D>()) {
      std::vector<engine::ShapePiece> pieces;
      std::string error;
      // A collider that yields no shapes is left out of the picture rather than stopping it.
      if (!collider->WorldShapes(pieces, error)) continue;
      for (const engine::ShapePiece& p : pieces) {
        // A circle piece becomes a ring; its radius goes through Pixels because the ring wants
        // screen pixels. Corner points are joined in order, and the modulo closes the shape: four
        // points give 0-1, 1-2, 2-3 and 3-0.
        if (p.circle) Ring(p.center, Pixels(p.radius), c);
        for (size_t i = 0; i < p.points.size(); ++i) Line(p.points[i], p.points[(i + 1) % p.points.size()], c);
      }
    }
  }
  // Text with its top-left at `s` (a dark shadow keeps it readable on any floor).
  Vec2 Text(const std::string& text, Vec2 s, int size, Rgba c) {
    // Each image is held by pointer, so its address stays the same while the vector grows; the
    // renderer was given a reference to it.
    texts_.push_back(std::make_unique<engine::TextImage>());
    engine::TextImage& t = *texts_.back();
    engine::TextStyle style;
    style.size = size;
    t.Set(text, style);
    Vec2 extent = t.size();
    // The shadow goes first, one pixel right and down, so that the coloured text covers it.
    r_.DrawText(t, {.rect = {s.x + 1, s.y + 1, extent.x, extent.y}, .tint = {0, 0, 0, 0.8f}});
    r_.DrawText(t, {.rect = {s.x, s.y, extent.x, extent.y}, .tint = c});
    // The size lets the legend move its cursor down by the height the text really took.
    return extent;
  }
  // A label beside a world point.
  void Label(const std::string& text, Vec2 world, Rgba c, int size = 14) {
    // Shifts the text 14 pixels right and 9 up, clear of the spawn squares (8 from the centre) and
    // weapon diamonds (9).
    Text(text, At(world) + Vec2{14, -9}, size, c);
  }
  engine::Renderer& renderer() { return r_; }

 private:
  static Vec2 Around(Vec2 s, float r, int i, int n) {
    float a = 2 * 3.14159265f * static_cast<float>(i) / static_cast<float>(n);
    return {s.x + r * std::cos(a), s.y + r * std::sin(a)};
  }
  const engine::WorldView& view_;
  engine::Renderer& r_;
  std::vector<std::unique_ptr<engine::TextImage>> texts_;  // alive until the frame is drawn
};

Vec2 PositionOf(const engine::Component& c) { return c.transform().position().xy(); }

// Gives the first floor whose list names the enemy. None means no level or no list, and
// MarkEnemies then writes \"F?\".
std::optional<size_t> FloorOf(const LevelTaskManager* level, const Enemy& enemy) {
  if (!level) return std::nullopt;
  for (size_t f = 0; f < level->floors.size(); ++f)
    for (auto& listed : level->floors[f].enemies)
      if (listed.Get() == &enemy) return f;
  return std::nullopt;
}

// Goes over the enemies three times, for sight, patrols and bodies, so that one enemy's wide sight
// ring never covers another's marks.
void MarkEnemies(Pen& pen, const engine::Scene& scene, const LevelTaskManager* level) {
  auto enemies = All<Enemy>(scene);
  for (const Enemy* e : enemies) {  // sight under everything
    Rgba c = e->weapon ? kArmed : kUnarmed;
    pen.Ring(PositionOf(*e), pen.Pixels(e->visionRange), Faded(c, 0.35f), 2);
  }
  for (const Enemy* e : enemies) {
    const auto& points = e->patroolPoints;
    // The modulo closes the loop: three points give 0-1, 1-2 and 2-0. A single point has no line
    // and shows only its square.
    for (size_t i = 0; points.size() > 1 && i < points.size(); ++i)
      pen.Line(points[i].xy(), points[(i + 1) % points.size()].xy(), kPatrol, 2);
    for (const auto& p : points) pen.Square(pen.At(p.xy()), 3, kPatrol);
  }
  for (const Enemy* e : enemies) {
    Rgba c = e->weapon ? kArmed : kUnarmed;
    // Half a world unit, so the ring grows with the picture's scale, while its line stays 4 pixels
    // wide.
    pen.Ring(PositionOf(*e), pen.Pixels(0.5f), c, 4);
    std::optional<size_t> floor = FloorOf(level, *e);
    pen.Label(floor ? "F" + std::to_string(*floor) : "F?", PositionOf(*e), c);
  }
}

void MarkWeapons(Pen& pen, const engine::Scene& scene) {
  for (const Weapon* w : All<Weapon>(scene)) {
    // The same test as the level check, so a weapon in an enemy's hand gets no mark; its enemy's
    // colour shows it instead.
    if (!LevelCheck::IsFree(*w, scene)) continue;
    Vec2 s = pen.At(PositionOf(*w));
    pen.Diamond(s, 9, kWeapon);
    // The smaller black diamond over the first leaves a coloured rim.
    pen.Diamond(s, 5, {0, 0, 0, 1});
    pen.Label(w->gameObject().name(), PositionOf(*w), kWeapon);
  }
}

void MarkZones(Pen& pen, const engine::Scene& scene) {
  // Exits and the finish over the kinds of zone they may also be.
  for (const ActionTrigger* t : All<ActionTrigger>(scene)) pen.Outline(t->gameObject(), kTrigger);
  for (const DialogCollider* d : All<DialogCollider>(scene)) pen.Outline(d->gameObject(), kDialogue);
  for (const Glass* g : All<Glass>(scene)) pen.Outline(g->gameObject(), kGlass);
  for (const FloorEndCollider* exit : All<FloorEndCollider>(scene)) {
    pen.Outline(exit->gameObject(), kExit);
    // An exit without a target is still outlined and labelled; only its line is missing.
    if (const engine::Transform* target = exit->targetPlayerPosition.Get())
      pen.Line(PositionOf(*exit), target->position().xy(), Faded(kExit, 0.5f), 2);
    pen.Label("exit", PositionOf(*exit), kExit);
  }
  for (const engine::GameObject* zone : LevelCheck::FinishZones(scene)) {
    pen.Outline(*zone, kFinish);
    pen.Label("finish", zone->transform().position().xy(), kFinish);
  }
  for (const NukeTimer* b : All<NukeTimer>(scene)) {
    pen.Disc(pen.At(PositionOf(*b)), 8, kBomb);
    pen.Label("bomb", PositionOf(*b), kBomb);
  }
}

void MarkSpawns(Pen& pen, const LevelTaskManager* level) {
  if (!level) return;
  // Runs over the spawn points rather than the floors, so spare ones are marked too; empty entries
  // are skipped but keep their number.
  for (size_t f = 0; f < level->spawns.size(); ++f)
    if (const engine::Transform* spawn = level->spawns[f].Get()) {
      pen.Square(pen.At(spawn->position().xy()), 8, kSpawn);
      pen.Label("spawn " + std::to_string(f), spawn->position().xy(), kSpawn, 16);
    }
}

// Counts the scene's enemies by the floor that lists them, not the entries of the list, so an
// empty or repeated entry adds nothing. With five enemies, three of them armed, and four kills
// needed, floor 1 reads \"floor 1: 5 enemies, 3 armed, kill 4\".
std::string FloorLine(const engine::Scene& scene, const LevelTaskManager& level, size_t f) {
  int enemies = 0, armed = 0;
  for (const Enemy* e : All<Enemy>(scene))
    if (FloorOf(&level, *e) == f) {
      ++enemies;
      if (e->weapon) ++armed;
    }
  return "floor " + std::to_string(f) + ": " + std::to_string(enemies) + " enemies, " + std::to_string(armed) +
         " armed, kill " + std::to_string(level.floors[f].enemiesToKill);
}

// Works in screen pixels from the box's top-left corner. y is a cursor that each text moves down
// by its own height, so a longer floor list pushes the key and the finish lines further down.
void DrawLegend(Pen& pen, const engine::Scene& scene, const LevelTaskManager* level, const engine::ScreenRect& box) {
  pen.renderer().FillRect(box, {0.06f, 0.06f, 0.08f, 0.94f});
  float x = box.x + 16, y = box.y + 14;
  y += pen.Text(scene.name(), {x, y}, 24, kLabel).y + 6;
  if (level) {
    y += pen.Text(std::to_string(level->floors.size()) + " floors", {x, y}, 15, kLabel).y + 4;
    for (size_t f = 0; f < level->floors.size(); ++f) y += pen.Text(FloorLine(scene, *level, f), {x, y}, 14, kLabel).y;
  }
  y += 14;
  struct Key {
    const char* text;
    Rgba colour;
    int shape;  // 0 square, 1 ring, 2 line, 3 diamond, 4 disc, 5 outline box
  };
  // Uses the same colour constants as the marks, so a changed colour reaches both. The sight
  // sample is stronger than on the map, 0.6 against 0.35. A new kind of mark needs its own row
  // here.
  const Key keys[] = {
      {"spawn of a floor", kSpawn, 0},
      {"armed enemy (F: its floor)", kArmed, 1},
      {"unarmed enemy", kUnarmed, 1},
      {"sight radius", Faded(kArmed, 0.6f), 1},
      {"patrol loop", kPatrol, 2},
      {"free weapon", kWeapon, 3},
      {"floor exit (line: where it leads)", kExit, 5},
      {"zone that finishes the level", kFinish, 5},
      {"action trigger", kTrigger, 5},
      {"dialogue zone", kDialogue, 5},
      {"glass", kGlass, 5},
      {"bomb", kBomb, 4},
  };
  for (const Key& k : keys) {
    // The centre of the sample, in a column left of the text at x + 30; each row is 22 pixels
    // high.
    Vec2 s{x + 10, y + 9};
    switch (k.shape) {
      case 0:
        pen.Square(s, 7, k.colour);
        break;
      case 1:
        pen.RingOnScreen(s, 8, k.colour, 3);
        break;
      case 2:
        pen.renderer().DrawLine({s.x - 10, s.y}, {s.x + 10, s.y}, 2, k.colour);
        break;
      case 3:
        pen.Diamond(s, 8, k.colour);
        break;
      case 4:
        pen.Disc(s, 7, k.colour);
        break;
      default:
        // The four sides of an 18 by 14 box around s. Only the first entry names std::pair; the
        // others take their type from it.
        for (auto [a, b] : {std::pair{Vec2{-9, -7}, Vec2{9, -7}},
                            {Vec2{9, -7}, Vec2{9, 7}},
                            {Vec2{9, 7}, Vec2{-9, 7}},
                            {Vec2{-9, 7}, Vec2{-9, -7}}})
          pen.renderer().DrawLine(s + a, s + b, 2, k.colour);
    }
    pen.Text(k.text, {x + 30, y}, 14, kLabel);
    y += 22;
  }
  y += 8;
  if (level)
    for (size_t f = 0; f < level->floors.size(); ++f) {
      const FloorRequirements& floor = level->floors[f];
      // Gathered over both events, so a floor gets one line even when both finish the level.
      // Finishing zones are not listed here, as they are marked on the map.
      bool finishes = false;
      for (const engine::SceneEvent* ev : {&floor.onEnemiesKilled, &floor.onTasksDone})
        for (const engine::SceneCall& c : ev->calls()) finishes = finishes || c.call == "LevelTaskManager.FinishLevel";
      if (finishes) y += pen.Text("floor " + std::to_string(f) + " finishes when done", {x, y}, 14, kFinish).y;
    }
}

}  // namespace

bool LevelOverview::IsLevel(const engine::Scene& scene) { return !All<LevelTaskManager>(scene).empty(); }

// Spawn points come after enemies, zones and weapons so that they stay on top. The legend is last,
// and its nearly opaque background hides marks that fall under it.
void LevelOverview::Mark(engine::Scene& scene, const engine::WorldView& view, engine::Renderer& renderer,
                         const engine::ScreenRect& legend) {
  Pen pen(view, renderer);
  auto levels = All<LevelTaskManager>(scene);
  const LevelTaskManager* level = levels.empty() ? nullptr : levels.front();
  MarkEnemies(pen, scene, level);
  MarkZones(pen, scene);
  MarkWeapons(pen, scene);
  MarkSpawns(pen, level);
  DrawLegend(pen, scene, level, legend);
}

}  // namespace game

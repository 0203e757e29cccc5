/*
 * Works out a UI element's rectangle from its anchors, pivot and size delta, and keeps its
 * anchored position and its Transform in agreement. rect() climbs through parentRect() to the root
 * canvas, whose size is the base for the rectangles below it. Sync() compares the Transform with
 * the position it wrote last time to tell which of the two views changed. Point queries go through
 * SyncChain() first, because a world position is right only once the ancestors are placed, and
 * then convert between UI and screen space.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Registration.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

// Each axis has its own weight, so the pivot's x and y pick their points between the anchors
// independently.
Vec2 Lerp(Vec2 a, Vec2 b, Vec2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }

}  // namespace

bool RectTransform::IsCanvasRoot() const {
  const Canvas* c = gameObject().GetComponent<Canvas>();
  return c && c->isRootCanvas();
}

UiRect RectTransform::rect() const {
  if (IsCanvasRoot()) {
    Vec2 s = gameObject().GetComponent<Canvas>()->size();
    return {-s.x / 2, -s.y / 2, s.x, s.y};
  }
  return RectIn(parentRect());
}

UiRect RectTransform::RectIn(const UiRect& parent) const {
  // With equal anchors the parent's part is zero and the size is sizeDelta itself. Anchors 0 and 1
  // in a parent 400 wide with sizeDelta.x = -20 give a width of 380, which with pivot.x = 0.5 runs
  // from -190 to 190.
  Vec2 size = sizeDelta + Vec2{(anchorMax.x - anchorMin.x) * parent.width, (anchorMax.y - anchorMin.y) * parent.height};
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

UiRect RectTransform::parentRect() const {
  Transform* p = transform().parent();
  if (!p) return {};
  GameObject& po = p->gameObject();
  // A RectTransform on the parent wins, since its rect() already handles a root canvas on the same
  // object; the branch below serves a canvas object that has none.
  if (const RectTransform* rt = po.GetComponent<RectTransform>()) return rt->rect();
  if (const Canvas* c = po.GetComponent<Canvas>(); c && c->isRootCanvas()) {
    Vec2 s = c->size();
    return {-s.x / 2, -s.y / 2, s.x, s.y};
  }
  return {};
}

Vec2 RectTransform::AnchorReference() const { return AnchorReferenceIn(parentRect()); }

Vec2 RectTransform::AnchorReferenceIn(const UiRect& p) const {
  // The pivot chooses the point between the anchors. With anchors at 0 and 0.5, pivot 0.5 and a
  // parent running from -200 to 200, the fraction is 0.25 and the reference lies at x = -100.
  Vec2 anchor = Lerp(anchorMin, anchorMax, pivot);
  return {p.x + anchor.x * p.width, p.y + anchor.y * p.height};
}

void RectTransform::Sync() {
  if (IsCanvasRoot()) return;  // the canvas places its own object
  SyncIn(parentRect());
}

void RectTransform::SyncIn(const UiRect& parent) {
  Transform& t = transform();
  Vec2 reference = AnchorReferenceIn(parent);
  Vec3 local = t.localPosition();
  bool reparented = synced_ && lastParent_.Get() != t.parent();
  // On the first sync a Transform still at (0, 0) counts as unplaced, so the anchoredPosition
  // field decides. After a change of parent the Transform is read even at (0, 0).
  if (!synced_ || reparented) {
    // First layout, or a new parent: a Transform that was placed on purpose
    // (a copy made at a position, a re-parented element) keeps its place.
    if (local.x != 0 || local.y != 0 || reparented) anchoredPosition = local.xy() - reference;
  } else if (local.x != written_.x || local.y != written_.y) {
    // Moved through its Transform since the last layout (a tween, code).
    anchoredPosition = local.xy() - lastReference_;
  }
  // An outside move was measured from the old reference, so a parent resized in the meantime is
  // not taken for part of it. Reference 100 and Transform at 110, then moved to 130 while the
  // reference becomes 150: the anchored position turns into 30 and the element lands at 180.
  Vec2 want = reference + anchoredPosition;
  if (want.x != local.x || want.y != local.y) t.SetLocalPosition({want.x, want.y, local.z});
  // The next Sync() compares against this exact value, so a layout's own write is not mistaken for
  // an outside move.
  written_ = want;
  lastReference_ = reference;
  if (lastParent_.Get() != t.parent()) lastParent_ = Ref<Transform>(t.parent());
  synced_ = true;
}

// The chain is gathered from the element upwards and synced in reverse, so each parent is settled
// before its children. The canvas is placed before them all, as their rectangles derive from its
// size.
void RectTransform::SyncChain() {
  std::vector<RectTransform*> chain;
  for (Transform* t = &transform(); t; t = t->parent())
    if (RectTransform* rt = t->gameObject().GetComponent<RectTransform>()) chain.push_back(rt);
  if (Canvas* c = canvas()) c->Place();
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->Sync();
}

Vec2 RectTransform::AnchoredPosition() {
  Sync();
  return anchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
  Sync();  // take in any move of the Transform first, so it does not override this one
  anchoredPosition = position;
  // The second pass carries the new value into the Transform. On a root canvas both passes return
  // at once and only the field changes.
  Sync();
}

Canvas* RectTransform::canvas() const {
  Canvas* found = nullptr;
  for (Transform* t = &transform(); t; t = t->parent())
    if (Canvas* c = t->gameObject().GetComponent<Canvas>()) found = c;
  // The walk does not stop at the first canvas; a later hit overwrites an earlier one, which
  // leaves the outermost.
  return found;
}

Vec2 RectTransform::ScreenPivot() {
  SyncChain();
  return UiToScreen(transform().position().xy());
}

Vec2 RectTransform::ScreenCenter() {
  SyncChain();
  return UiToScreen(transform().TransformPoint(Vec3(rect().center())).xy());
}

Vec2 RectTransform::ScreenToLocal(Vec2 screen) {
  SyncChain();
  return transform().InverseTransformPoint(Vec3(ScreenToUi(screen))).xy();
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) { return rect().Contains(ScreenToLocal(screen)); }

Vec2 RectTransform::ScreenPointToAnchoredPosition(Vec2 screen) {
  SyncChain();
  Transform* parent = transform().parent();
  Vec2 inParent = parent ? parent->InverseTransformPoint(Vec3(ScreenToUi(screen))).xy() : ScreenToUi(screen);
  // Reverses the sum in SyncIn(): a place in the parent's space less the anchor reference. Without
  // a parent, UI space itself serves as the parent's space.
  return inParent - AnchorReference();
}

// Does no syncing, so the chain must be up to date before the call. Size takes the absolute scale
// and the sign goes into the flips: scale.x = -2 on a width of 50 gives 100 with flipX set.
Quad RectTransform::ScreenQuad(const UiRect& local) {
  const Transform& t = transform();
  Vec3 scale = t.lossyScale();
  float w = std::fabs(scale.x) * local.width;
  float h = std::fabs(scale.y) * local.height;
  Vec2 centre = UiToScreen(t.TransformPoint(Vec3(local.center())).xy());
  Quad q;
  q.rect = {centre.x - w / 2, centre.y - h / 2, w, h};
  q.angle = t.angle();
  q.flipX = scale.x < 0;
  q.flipY = scale.y < 0;
  return q;
}

ScreenRect RectTransform::ScreenBounds() {
  SyncChain();
  UiRect r = rect();
  const Transform& t = transform();
  // All four corners are needed because a turned element's extremes may lie on any of them. A 100
  // by 100 square turned 45 degrees at scale 1 has bounds about 141 on each side.
  Vec2 corners[4] = {r.min(), {r.x + r.width, r.y}, r.max(), {r.x, r.y + r.height}};
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (Vec2 c : corners) {
    Vec2 s = UiToScreen(t.TransformPoint(Vec3(c)).xy());
    x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

namespace {
const Registration registration("engine", [] { TypeRegistry::Register<RectTransform>("RectTransform"); });
}  // namespace

}  // namespace engine

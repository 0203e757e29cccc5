/*
 * Runs a clock over one named state of an animation set and hands the sprite due to the object's
 * FrameTarget. OnCreate picks a starting state, Play switches and rewinds, and OnFrame adds scaled
 * time; ShowFrame then passes a sprite on only when the frame index changes or it is forced.
 */
#include "engine/render/Animator.h"

#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Registration.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/FrameTarget.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

// Found again only when the set changes (Play forgets what it found).
const AnimationState* Animator::Current() const {
  if (!animations || current_.empty()) return nullptr;
  if (!(animations == foundIn_)) {
    found_ = animations->Find(current_);
    foundIn_ = animations;
  }
  return found_;
}

void Animator::OnCreate() {
  // A current name here means that Play already ran, and its choice must not be replaced by the
  // default.
  if (!animations || !current_.empty()) return;
  if (!state.empty()) {
    Play(state);
  } else if (!animations->states().empty()) {
    Play(animations->states().front().name);
  }
}

void Animator::Play(const std::string& name) {
  // Playing the current state again does not rewind it, even when it has finished.
  if (name == current_) return;
  if (!animations || !animations->Find(name)) {
    // Shared by all animators, so the same missing state in the same set is reported once, not on
    // every call.
    static std::set<std::string> reported;
    std::string where = animations ? "@" + animations.path() : std::string("no animation set");
    if (reported.insert(where + "\n" + name).second)
      Scene::ReportError("Animator on '" + gameObject().name() + "': no state '" + name + "' in " + where);
    return;
  }
  current_ = name;
  // Without this, Current would see an unchanged set and go on returning the previous state.
  foundIn_ = {};
  time_ = 0;
  frame_ = -1;
  // A disabled animator keeps showing what it shows; the new state appears once it runs again.
  if (isActiveAndEnabled()) ShowFrame(true);
}

bool Animator::isFinished() const {
  const AnimationState* s = Current();
  // A state of 4 frames at 8 fps finishes at 0.5 seconds; one with a rate of 0 has no duration and
  // counts as finished at once.
  return s && !s->loop && time_ >= s->duration();
}

void Animator::OnFrame() {
  if (!Current()) return;
  time_ += Time::deltaTime() * speed;
  ShowFrame(false);
}

void Animator::ShowFrame(bool force) {
  const AnimationState* s = Current();
  if (!s) return;
  int frame = s->FrameAt(time_);
  if (frame == frame_ && !force) return;
  frame_ = frame;
  // A state without frames gives -1, which must not reach the index below.
  if (frame < 0) return;
  if (auto* target = gameObject().GetComponent<FrameTarget>()) target->ShowFrame(s->frames[static_cast<size_t>(frame)]);
}

namespace {
const Registration registration("engine", [] {
  TypeRegistry::Register<Animator>("Animator", [](Operations<Animator>& ops) { ops("Play", &Animator::Play); });
});
}  // namespace

}  // namespace engine

// Deep copy of an object hierarchy into a scene, used by Instantiate and
// by template instances in scene files. Described fields are copied;
// references into the copied hierarchy are remapped to the copy, others kept.
#pragma once

namespace engine {

class GameObject;
class Scene;
class Transform;

// The scene must be building (no hooks run); the caller activates the copy.
GameObject& CloneHierarchy(Scene& into, const GameObject& source, Transform* parent);

}  // namespace engine

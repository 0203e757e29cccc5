/*
 * Copies an object hierarchy in two passes after a check that can refuse it. The first pass
 * creates the objects and components and notes in a RefMap which copy stands for which original.
 * The second copies the described fields and remaps their references. It has to wait until the map
 * is complete, since a field may refer to an object that comes later in the hierarchy.
 */
#include "engine/content/Cloner.h"

#include <stdexcept>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/content/Fields.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeInfo.h"

namespace engine {

namespace {
// A source component and its copy, of the same type, waiting for the field pass. Neither pointer
// is owned.
struct Pair {
  const Component* from;
  Component* to;
};

// Every component of the hierarchy must be of a registered, creatable type;
// checked before anything is made so a refused copy leaves nothing behind.
void CheckCopyable(const GameObject& src) {
  for (auto& c : src.components()) {
    // The transform is skipped because each new object already has one; CopyObjects copies its
    // values directly.
    if (c.get() == &src.transform() || !c->Alive()) continue;
    if (!c->Type() || !c->Type()->create)
      throw std::runtime_error("cannot copy '" + src.name() + "': a component type is not registered");
  }
  for (Transform* child : src.transform().children())
    if (child->gameObject().Alive()) CheckCopyable(child->gameObject());
}

GameObject& CopyObjects(Scene& into, const GameObject& src, Transform* parent, RefMap& map, std::vector<Pair>& pairs,
                        std::unordered_set<const GameObject*>& made) {
  GameObject& dst = into.CreateObject(src.name(), parent);
  // Noted before the children are walked: when a copy of P is placed under P, it is already among
  // P's children by then.
  made.insert(&dst);
  dst.SetTag(src.tag());
  dst.SetLayer(src.layer());
  dst.SetActive(src.activeSelf());
  const Transform& st = src.transform();
  Transform& dt = dst.transform();
  dt.SetLocalPosition(st.localPosition());
  dt.SetLocalRotation(st.localRotation());
  dt.SetLocalScale(st.localScale());
  // Object, transform and components are mapped separately, since a field may refer to any of
  // them.
  map.Add(&src, &dst);
  map.Add(&st, &dt);
  for (auto& c : src.components()) {
    if (c.get() == &st || !c->Alive()) continue;
    const ComponentType* type = c->Type();
    if (!type || !type->create)
      throw std::runtime_error("cannot copy '" + src.name() + "': a component type is not registered");
    Component& copy = dst.AddComponent(type->create());
    copy.SetEnabled(c->enabled());
    map.Add(c.get(), &copy);
    pairs.push_back({c.get(), &copy});
  }
  // A copy placed inside its source shows up among the source's children:
  // copy the source as it was, never the copy itself.
  for (Transform* child : st.children())
    if (child->gameObject().Alive() && !made.count(&child->gameObject()))
      CopyObjects(into, child->gameObject(), &dt, map, pairs, made);
  return dst;
}
}  // namespace

GameObject& CloneHierarchy(Scene& into, const GameObject& source, Transform* parent) {
  CheckCopyable(source);
  RefMap map;
  std::vector<Pair> pairs;
  std::unordered_set<const GameObject*> made;
  GameObject& root = CopyObjects(into, source, parent, map, pairs, made);
  for (auto& [from, to] : pairs) {
    // The cast is only there to list the fields; the source's values are read, not changed.
    FieldList src = FieldList::Of(const_cast<Component&>(*from));
    FieldList dst = FieldList::Of(*to);
    const auto& s = src.fields();
    const auto& d = dst.fields();
    // Fields are matched by position, which relies on both components describing the same fields
    // in the same order.
    for (size_t i = 0; i < s.size() && i < d.size(); ++i) {
      d[i].type->copy(d[i].value, s[i].value);
      // Straight after the copy the field still refers to the source's objects; remapping moves
      // references within the hierarchy to their copies.
      d[i].type->remap(d[i].value, map);
    }
  }
  return root;
}

}  // namespace engine

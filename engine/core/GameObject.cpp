/*
 * Builds an object around its Transform, attaches further components and reports changes to the
 * scene.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {
  // The Transform is wired by hand instead of through Attach, so it is the first component and the
  // scene gets no ComponentAttached call for it.
  auto t = std::make_unique<Transform>();
  transform_ = t.get();
  t->owner_ = this;
  t->type_ = TypeRegistry::Find(typeid(Transform));
  components_.push_back(std::move(t));
}

GameObject::~GameObject() {
  // Components die with the object; make refs to them read none first.
  for (auto& c : components_) c->MarkDead();
  MarkDead();
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  activeSelf_ = value;
  scene_->ObjectActivationChanged(*this);
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.owner_ = this;
  // typeid on the reference yields the derived class, not Component.
  if (!c.type_) c.type_ = TypeRegistry::Find(typeid(c));
  components_.push_back(std::move(component));
  scene_->ComponentAttached(c);
  return c;
}

}  // namespace engine

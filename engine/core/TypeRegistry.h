// TypeRegistry: component types by name, so scene files can name them and
// Instantiate can make fresh copies. Each type registers itself beside its
// class, through an engine::Registration run at start (SetUpEngine, the
// game's RegisterGameTypes).
//
//   TypeRegistry::Register<Door>("Door", [](Operations<Door>& ops) {
//     ops("Open", &Door::Open);            // scene events may call Door.Open
//     ops("SetCode", &Door::SetCode);      // with one int, float, bool, string or object
//   });
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeInfo.h"

namespace engine {

template <class A>
struct RefTarget;
template <class C>
struct RefTarget<Ref<C>> {
  using type = C;
};

template <class T>
class Operations {
 public:
  explicit Operations(ComponentType& type) : type_(type) {}

  template <class C>
  requires std::is_base_of_v<C, T> Operations& operator()(const char* name, void (C::*method)()) {
    type_.operations.push_back(
        {name, ArgKind::None, [method](Component& c, const EventArg&) { (static_cast<T&>(c).*method)(); }});
    return *this;
  }
  template <class C, class A>
  requires std::is_base_of_v<C, T> Operations& operator()(const char* name, void (C::*method)(A)) {
    using Arg = std::remove_cvref_t<A>;
    type_.operations.push_back({name, KindOf<Arg>(), [method](Component& c, const EventArg& a) {
                                  (static_cast<T&>(c).*method)(Extract<Arg>(a));
                                }});
    return *this;
  }

 private:
  template <class Arg>
  static constexpr ArgKind KindOf() {
    if constexpr (std::is_same_v<Arg, bool>) return ArgKind::Bool;
    else if constexpr (std::is_integral_v<Arg> || std::is_enum_v<Arg>) return ArgKind::Int;
    else if constexpr (std::is_floating_point_v<Arg>) return ArgKind::Float;
    else if constexpr (std::is_same_v<Arg, std::string>) return ArgKind::String;
    else return ArgKind::Object;
  }
  template <class Arg>
  static Arg Extract(const EventArg& a) {
    if constexpr (std::is_same_v<Arg, bool>) return std::get<bool>(a.value);
    else if constexpr (std::is_integral_v<Arg> || std::is_enum_v<Arg>) return static_cast<Arg>(std::get<int>(a.value));
    else if constexpr (std::is_floating_point_v<Arg>) return static_cast<Arg>(std::get<float>(a.value));
    else if constexpr (std::is_same_v<Arg, std::string>) return std::get<std::string>(a.value);
    else if constexpr (std::is_same_v<Arg, Ref<GameObject>>) return std::get<Ref<GameObject>>(a.value);
    else if constexpr (std::is_same_v<Arg, GameObject*>) return std::get<Ref<GameObject>>(a.value).Get();
    else {
      // A component argument: that component of the passed object.
      GameObject* o = std::get<Ref<GameObject>>(a.value).Get();
      if constexpr (std::is_pointer_v<Arg>) {
        return o ? o->template GetComponent<std::remove_pointer_t<Arg>>() : nullptr;
      } else {
        using Target = typename RefTarget<Arg>::type;
        return Arg(o ? o->template GetComponent<Target>() : nullptr);
      }
    }
  }
  ComponentType& type_;
};

class TypeRegistry {
 public:
  template <class T>
  static ComponentType& Register(const std::string& name, std::function<void(Operations<T>&)> ops = {}) {
    ComponentType& type = Add(typeid(T), name);
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
      type.create = [] { return std::unique_ptr<Component>(new T()); };
    type.matches = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    type.emptyHooks = EmptyHooksOf<T>();
    type.operations.clear();
    if (ops) {
      Operations<T> o(type);
      ops(o);
    }
    return type;
  }
  // Declares that a type derives from another, so it inherits its operations.
  // Either may be registered first; the link is made once both are.
  static void SetBase(const std::string& derived, const std::string& base);

  static const ComponentType* Find(const std::string& name);
  static const ComponentType* Find(const std::type_info& type);
  static std::vector<const ComponentType*> All();
  // Makes a component by registered name; nullptr for unknown or abstract types.
  static std::unique_ptr<Component> Create(const std::string& name);

 private:
  // A hook T does not override is still Component's own member.
  template <class T>
  static constexpr uint8_t EmptyHooksOf() {
    using Hook = void (Component::*)();
    uint8_t bits = 0;
    if constexpr (std::is_same_v<decltype(&T::OnPhysicsStep), Hook>) bits |= Component::kPhysicsStepHook;
    if constexpr (std::is_same_v<decltype(&T::OnFrame), Hook>) bits |= Component::kFrameHook;
    if constexpr (std::is_same_v<decltype(&T::OnLateFrame), Hook>) bits |= Component::kLateFrameHook;
    return bits;
  }
  static ComponentType& Add(const std::type_info& type, const std::string& name);
};

}  // namespace engine

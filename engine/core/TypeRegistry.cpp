/*
 * Indexes component types by name and by C++ type. Entries are heap-allocated and never removed,
 * so pointers handed out stay valid while later registrations fill in or relink the same entry.
 */
#include "engine/core/TypeRegistry.h"

#include <map>
#include <unordered_map>

namespace engine {

namespace {
struct Tables {
  std::map<std::string, std::unique_ptr<ComponentType>> byName;
  std::unordered_map<std::type_index, ComponentType*> byType;
  // Declared bases by derived name; linked as soon as both types are registered,
  // so a derived type may be registered before its base.
  std::map<std::string, std::string> baseOf;
};
// Built on first use, so registration works however early in static initialization it runs.
Tables& tables() {
  static Tables t;
  return t;
}

void LinkBases(Tables& t) {
  // Goes over every declared pair each time; repeating a link is harmless, and a pair with one
  // side unregistered waits for a later call.
  for (auto& [derived, base] : t.baseOf) {
    auto d = t.byName.find(derived), b = t.byName.find(base);
    if (d != t.byName.end() && b != t.byName.end()) d->second->base = b->second.get();
  }
}
}  // namespace

ComponentType& TypeRegistry::Add(const std::type_info& type, const std::string& name) {
  auto& t = tables();
  // Registering a name again reuses its entry, keeping base links and held pointers intact.
  auto& slot = t.byName[name];
  if (!slot) {
    slot = std::make_unique<ComponentType>();
    slot->name = name;
  }
  t.byType[std::type_index(type)] = slot.get();
  LinkBases(t);
  return *slot;
}

void TypeRegistry::SetBase(const std::string& derived, const std::string& base) {
  auto& t = tables();
  t.baseOf[derived] = base;
  LinkBases(t);
}

const ComponentType* TypeRegistry::Find(const std::string& name) {
  auto& t = tables();
  auto it = t.byName.find(name);
  return it == t.byName.end() ? nullptr : it->second.get();
}

const ComponentType* TypeRegistry::Find(const std::type_info& type) {
  auto& t = tables();
  auto it = t.byType.find(std::type_index(type));
  return it == t.byType.end() ? nullptr : it->second;
}

std::vector<const ComponentType*> TypeRegistry::All() {
  std::vector<const ComponentType*> out;
  for (auto& [name, type] : tables().byName) out.push_back(type.get());
  return out;
}

std::unique_ptr<Component> TypeRegistry::Create(const std::string& name) {
  const ComponentType* type = Find(name);
  // Register leaves create empty for types that are abstract or lack a default constructor.
  if (!type || !type->create) return nullptr;
  auto c = type->create();
  c->type_ = type;
  return c;
}

}  // namespace engine

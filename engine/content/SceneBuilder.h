// SceneBuilder: turns the objects of a scene or template file into a
// scene's objects. Two passes: first every object and component is made
// (so "#id" names resolve in any order), then every field is read.
// Every problem is collected as "file: /json/pointer: what is wrong".
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/content/Fields.h"
#include "engine/content/Json.h"
#include "engine/core/Scene.h"

namespace engine {

class SceneBuilder : public ErrorList {
 public:
  SceneBuilder(Scene& scene, std::string file);

  // Pass 1 for a list of objects at `pointer` (e.g. "/objects").
  void AddObjects(const JsonValue& list, const std::string& pointer, Transform* parent = nullptr);
  GameObject* AddObject(const JsonValue& object, const std::string& pointer, Transform* parent);
  // Pass 2: reads every field and override; then checks required fields.
  void ReadFields();
  // Each component's own content rules (Component::CheckContent) over the
  // scene's objects, as "file: object 'name', Type: problem".
  void CheckComponents(const Scene& scene);

  GameObject* FindObject(const std::string& id) override;
  bool ok() const { return messages.empty(); }

 private:
  struct PendingComponent {
    Component* component;
    const JsonValue* json;
    std::string pointer;
  };
  struct PendingOverrides {
    GameObject* object;
    const JsonValue* json;
    std::string pointer;
  };
  // The stages of AddObject, in order.
  GameObject* MakeFromTemplate(const JsonValue& j, const std::string& p, Transform* parent);
  GameObject* MakePlain(const JsonValue& j, const std::string& p, Transform* parent);
  void ReadId(GameObject& o, const JsonValue& j, const std::string& p);
  void ReadHeader(GameObject& o, const JsonValue& j, const std::string& p);
  void ReadPose(GameObject& o, const JsonValue& j, const std::string& p);
  void AddComponents(GameObject& o, const JsonValue& j, const std::string& p);
  void AddComponent(GameObject& o, const JsonValue& cj, const std::string& cp);
  bool InRange(Vec3 v, const Range& range, const char* what, const std::string& p);
  void ReadComponentFields(Component& c, const JsonValue& j, const std::string& p, bool overrides);
  void CheckRequired(Component& c, const std::string& p);

  Scene& scene_;
  std::unordered_map<std::string, GameObject*> ids_;
  std::vector<PendingComponent> components_;
  std::vector<PendingOverrides> overrides_;
};

}  // namespace engine

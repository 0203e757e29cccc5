/*
 * Builds game objects in a Scene from parsed JSON and gathers problems as it goes. AddObjects and
 * AddObject recurse through the tree, create objects and components, and fill ids_, components_
 * and overrides_; ReadFields then walks those two queues and fills in the values. The queues hold
 * plain pointers into the caller's JSON document, so it must stay alive and unchanged until
 * ReadFields returns. An error skips the smallest part that cannot be used and the walk goes on,
 * so one run reports many problems and the caller asks ok() at the end.
 */
#include "engine/content/SceneBuilder.h"

#include "engine/content/Assets.h"
#include "engine/content/Cloner.h"
#include "engine/content/FieldJson.h"
#include "engine/content/TemplateAsset.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

namespace {
// The keys AddObject lets through. A new key must be listed here as well as read by one of the
// stages, or it is reported as unknown.
const char* const kObjectKeys[] = {"id",       "name",  "tag",        "layer",    "active",   "position",
                                   "rotation", "scale", "components", "children", "template", "set"};

bool IsObjectKey(const std::string& k) {
  for (auto* key : kObjectKeys)
    if (k == key) return true;
  return false;
}

// Where objects may sit and how far they may be stretched: beyond this,
// shapes and views built from them stop being meaningful in float.
constexpr Range kPositionRange{-1e6, 1e6};
constexpr Range kScaleRange{-1e4, 1e4};

// Key "a/b" becomes "a~1b"; left alone, its slash would read as two pointer steps. Going character
// by character keeps a '~' written by one replacement from being escaped again.
std::string Escape(const std::string& key) {  // JSON pointer escaping
  std::string out;
  for (char c : key) {
    if (c == '~') out += "~0";
    else if (c == '/') out += "~1";
    else out += c;
  }
  return out;
}
}  // namespace

SceneBuilder::SceneBuilder(Scene& scene, std::string file) : ErrorList(std::move(file)), scene_(scene) {}

// Null means the id is unknown. ids_ is complete only once the first pass is over, which is why
// fields that name objects wait for ReadFields.
GameObject* SceneBuilder::FindObject(const std::string& id) {
  auto it = ids_.find(id);
  return it == ids_.end() ? nullptr : it->second;
}

void SceneBuilder::AddObjects(const JsonValue& list, const std::string& pointer, Transform* parent) {
  if (!list.is_array()) {
    Error(pointer, "expected a list of objects, found " + JsonKindName(list));
    return;
  }
  // The index extends the pointer: the second child of "/objects/0" is reported as
  // "/objects/0/children/1".
  for (size_t i = 0; i < list.size(); ++i) AddObject(list[i], pointer + "/" + std::to_string(i), parent);
}

GameObject* SceneBuilder::AddObject(const JsonValue& j, const std::string& p, Transform* parent) {
  if (!j.is_object()) {
    Error(p, "expected an object, found " + JsonKindName(j));
    return nullptr;
  }
  // An unknown key is reported but the object is still built, so problems deeper inside it show up
  // in the same run.
  for (auto& [key, value] : j.items())
    if (!IsObjectKey(key)) Error(p + "/" + Escape(key), "unknown key '" + key + "'");

  // The object has to exist before the stages below, and a template is cloned first so that the
  // header and pose given here replace the cloned values. When no object could be made, the
  // entry's id, components and children are skipped too.
  GameObject* o = j.contains("template") ? MakeFromTemplate(j, p, parent) : MakePlain(j, p, parent);
  if (!o) return nullptr;
  ReadId(*o, j, p);
  ReadHeader(*o, j, p);
  ReadPose(*o, j, p);
  AddComponents(*o, j, p);
  if (auto ch = j.find("children"); ch != j.end()) AddObjects(*ch, p + "/children", &o->transform());
  return o;
}

GameObject* SceneBuilder::MakeFromTemplate(const JsonValue& j, const std::string& p, Transform* parent) {
  const JsonValue& t = j["template"];
  std::string error;
  GameObject* source = nullptr;
  // The size test refuses a lone "@". "@templates/Door" is looked up as "templates/Door".
  if (t.is_string() && t.get<std::string>().size() > 1 && t.get<std::string>()[0] == '@') {
    source = FindTemplate(t.get<std::string>().substr(1), error);
  } else {
    error = "expected a template name \"@templates/…\"";
  }
  if (!source) {
    Error(p + "/template", error);
    return nullptr;
  }
  GameObject* o = nullptr;
  // A clone that throws becomes an error on this entry, and the builder carries on with the next
  // one.
  try {
    o = &CloneHierarchy(scene_, *source, parent);
  } catch (const std::exception& e) {
    Error(p + "/template", e.what());
    return nullptr;
  }
  // Only remembered here: the overrides are applied in ReadFields, when every object that they may
  // refer to has been made.
  if (auto s = j.find("set"); s != j.end()) overrides_.push_back({o, &*s, p + "/set"});
  return o;
}

GameObject* SceneBuilder::MakePlain(const JsonValue& j, const std::string& p, Transform* parent) {
  if (j.contains("set")) Error(p + "/set", "'set' only applies to template instances");
  return &scene_.CreateObject("GameObject", parent);
}

// The first object with an id keeps it: emplace leaves the map alone on a duplicate, so the later
// object stays in the scene but is not registered. The id goes both to ids_, for lookups during
// this build, and to the scene.
void SceneBuilder::ReadId(GameObject& o, const JsonValue& j, const std::string& p) {
  auto id = j.find("id");
  if (id == j.end()) return;
  if (!id->is_string() || id->get<std::string>().empty()) {
    Error(p + "/id", "expected a non-empty string");
  } else if (!ids_.emplace(id->get<std::string>(), &o).second) {
    Error(p + "/id", "duplicate id '" + id->get<std::string>() + "'");
  } else {
    scene_.RegisterId(id->get<std::string>(), o);
  }
}

// Name (an id names a plain object that has none), tag, layer, active flag.
void SceneBuilder::ReadHeader(GameObject& o, const JsonValue& j, const std::string& p) {
  // A missing key never reaches the setter, so the default or cloned value stays.
  auto readString = [&](const char* key, auto setter) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (it->is_string()) setter(it->template get<std::string>());
    else Error(p + "/" + key, "expected a string, found " + JsonKindName(*it));
  };
  readString("name", [&](std::string v) { o.SetName(std::move(v)); });
  // A plain object with id "door" and no name is called "door". A template instance is left out
  // because it already has a name from its clone.
  if (!j.contains("name") && !j.contains("template") && j.contains("id") && j["id"].is_string())
    o.SetName(j["id"].get<std::string>());
  readString("tag", [&](std::string v) { o.SetTag(std::move(v)); });
  readString("layer", [&](std::string v) { o.SetLayer(std::move(v)); });
  if (auto a = j.find("active"); a != j.end()) {
    if (a->is_boolean()) o.SetActive(a->get<bool>());
    else Error(p + "/active", "expected true or false, found " + JsonKindName(*a));
  }
}

void SceneBuilder::AddComponents(GameObject& o, const JsonValue& j, const std::string& p) {
  auto cs = j.find("components");
  if (cs == j.end()) return;
  if (!cs->is_array()) {
    Error(p + "/components", "expected a list of components");
    return;
  }
  for (size_t i = 0; i < cs->size(); ++i) AddComponent(o, (*cs)[i], p + "/components/" + std::to_string(i));
}

// Makes the component; its fields are read in the second pass.
void SceneBuilder::AddComponent(GameObject& o, const JsonValue& cj, const std::string& cp) {
  // This test comes first because the type decides which component to create, and the lines below
  // read it as a string without asking again.
  if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
    Error(cp, "a component needs \"type\": \"Name\"");
    return;
  }
  std::string type = cj["type"].get<std::string>();
  auto c = TypeRegistry::Create(type);
  if (!c) {
    // Find tells a registered type that cannot be created from a name that is not registered at
    // all.
    Error(cp + "/type", TypeRegistry::Find(type) ? "component type '" + type + "' cannot be created"
                                                 : "unknown component type '" + type + "'");
    return;
  }
  // The object has its own transform already, so the component just created is dropped with c.
  if (type == "Transform") {
    Error(cp + "/type", "the transform is given by position, rotation and scale");
    return;
  }
  // The reference must come from AddComponent, as c is empty after the move. The queue keeps its
  // address, so the component has to stay on the object until ReadFields is done.
  Component& added = o.AddComponent(std::move(c));
  components_.push_back({&added, &cj, cp});
}

// NumbersInRange hands back the offending number in outside, so the message can quote it.
bool SceneBuilder::InRange(Vec3 v, const Range& range, const char* what, const std::string& p) {
  double outside = 0;
  if (NumbersInRange({v.x, v.y, v.z}, range, outside)) return true;
  Error(p, NumberText(outside) + " is out of range: the " + what + " takes " + RangeText(range));
  return false;
}

void SceneBuilder::ReadPose(GameObject& o, const JsonValue& j, const std::string& p) {
  Transform& t = o.transform();
  if (auto it = j.find("position"); it != j.end()) {
    // Starts from the current position, which on an instance comes from its clone. The transform
    // changes only when both the read and the range check pass.
    Vec3 v = t.localPosition();
    if (FieldTraits<Vec3>::Read(&v, *it, *this, p + "/position") &&
        InRange(v, kPositionRange, "position", p + "/position"))
      t.SetLocalPosition(v);
  }
  if (auto it = j.find("rotation"); it != j.end()) {
    // A single number turns the object about Z, which is enough for flat scenes; anything else is
    // read as three Euler angles.
    if (it->is_number()) {
      float z = 0;
      if (FieldTraits<float>::Read(&z, *it, *this, p + "/rotation")) t.SetLocalRotation(Quat::FromZ(z));
    } else {
      Vec3 e;
      if (FieldTraits<Vec3>::Read(&e, *it, *this, p + "/rotation")) t.SetLocalEulerAngles(e);
    }
  }
  if (auto it = j.find("scale"); it != j.end()) {
    // A single number scales X and Y and leaves Z at 1, so 2 gives {2, 2, 1}.
    if (it->is_number()) {
      float s = 1;
      if (FieldTraits<float>::Read(&s, *it, *this, p + "/scale") &&
          InRange({s, s, 1}, kScaleRange, "scale", p + "/scale"))
        t.SetLocalScale({s, s, 1});
    } else {
      Vec3 s{1, 1, 1};
      if (it->is_array() && it->size() == 2) s.z = 1;
      if (FieldTraits<Vec3>::Read(&s, *it, *this, p + "/scale")) {
        // Z is set again after the read, whatever the read left in it, so [2, 3] gives {2, 3, 1}.
        if (it->size() == 2) s.z = 1;
        if (InRange(s, kScaleRange, "scale", p + "/scale")) t.SetLocalScale(s);
      }
    }
  }
}

// Serves both a component's own entry and a template override. "type" is skipped only in the
// former, where AddComponent has already used it; in an override it is looked up like any other
// field name.
void SceneBuilder::ReadComponentFields(Component& c, const JsonValue& j, const std::string& p, bool overrides) {
  if (!j.is_object()) {
    Error(p, "expected an object of fields, found " + JsonKindName(j));
    return;
  }
  FieldList fields = FieldList::Of(c);
  for (auto& [key, value] : j.items()) {
    if (!overrides && key == "type") continue;
    std::string fp = p + "/" + Escape(key);
    // The enabled flag belongs to the component and is handled before the field lookup, so a field
    // registered under this name would not be reached.
    if (key == "enabled") {
      if (value.is_boolean()) c.SetEnabled(value.get<bool>());
      else Error(fp, "expected true or false, found " + JsonKindName(value));
      continue;
    }
    const FieldRef* f = fields.Find(key);
    if (!f) {
      Error(fp, "unknown field '" + key + "' of " + c.TypeName());
      continue;
    }
    // The builder passes itself as the context, so errors and id lookups made while reading come
    // back to it. One bad field does not stop the rest.
    ReadField(*f, value, *this, fp);
  }
}

void SceneBuilder::CheckRequired(Component& c, const std::string& p) {
  FieldList list = FieldList::Of(c);
  for (auto& f : list.fields()) {
    if ((f.flags & Field::NonEmpty) && f.type->count(f.value) == 0)
      Error(p + "/" + f.name, "list '" + std::string(f.name) + "' of " + c.TypeName() + " must not be empty");
    if ((f.flags & Field::Required) && f.type->isNone(f.value))
      Error(p + "/" + f.name, "field '" + std::string(f.name) + "' of " + c.TypeName() + " must be set");
  }
}

// Covers every object in the scene, cloned ones included. The messages name the object instead of
// a JSON pointer, so they bypass Error.
void SceneBuilder::CheckComponents(const Scene& scene) {
  for (auto& object : scene.objects())
    for (auto& component : object->components()) {
      std::vector<std::string> problems;
      component->CheckContent(problems);
      for (auto& p : problems)
        messages.push_back(file() + ": object '" + object->name() + "', " + component->TypeName() + ": " + p);
    }
}

void SceneBuilder::ReadFields() {
  // Overrides come second, so a value under "set" wins over one given in the instance's own
  // "components".
  for (auto& pc : components_) ReadComponentFields(*pc.component, *pc.json, pc.pointer, false);
  for (auto& po : overrides_) {
    if (!po.json->is_object()) {
      Error(po.pointer, "expected an object of \"Type\": {fields}");
      continue;
    }
    for (auto& [key, value] : po.json->items()) {
      // "Type" targets the instance's root; "child/path:Type" a descendant.
      std::string path, type = key;
      // The last colon splits the key: "body/arm:Sprite" gives path "body/arm" and type "Sprite".
      // Without a colon the path stays empty and the root is the target.
      if (auto colon = key.rfind(':'); colon != std::string::npos) {
        path = key.substr(0, colon);
        type = key.substr(colon + 1);
      }
      GameObject* target = po.object;
      if (!path.empty()) {
        Transform* t = po.object->transform().Find(path);
        target = t ? &t->gameObject() : nullptr;
      }
      std::string kp = po.pointer + "/" + Escape(key);
      const ComponentType* ct = TypeRegistry::Find(type);
      Component* c = nullptr;
      // The first matching component takes the override; a second one of the same type cannot be
      // addressed.
      if (target && ct)
        for (auto& comp : target->components())
          if (ct->matches(*comp)) {
            c = comp.get();
            break;
          }
      // An unregistered type leaves c null as well, so it ends in the second message.
      if (!target) Error(kp, "the template has no child '" + path + "'");
      else if (!c) Error(kp, "the template instance has no component '" + type + "'");
      else ReadComponentFields(*c, value, kp, true);
    }
  }
  // Has to come after the overrides, since one of them may be what fills a required field.
  for (auto& pc : components_) CheckRequired(*pc.component, pc.pointer);
}

}  // namespace engine

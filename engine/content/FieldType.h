// FieldType: how one C++ type of editor field is read from JSON, written
// back, copied and remapped when a hierarchy is cloned. FieldTypeOf<T>()
// gives the table for T; FieldTraits<T> is specialised per kind of type.
//
// Component headers include this, so it does not include the JSON library:
// JSON values pass through as JsonIn / JsonOut references (defined in
// engine/content/Json.h) and all JSON work happens in .cpp files.
#pragma once

#include <concepts>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class JsonIn;   // a JSON value being read
class JsonOut;  // a JSON value being written

// Maps objects and components of a cloned hierarchy to their copies.
class RefMap {
 public:
  void Add(const Object* from, Object* to) { map_[from] = to; }
  Object* Find(const Object* from) const {
    auto it = map_.find(from);
    return it == map_.end() ? nullptr : it->second;
  }

 private:
  std::unordered_map<const Object*, Object*> map_;
};

// What reading a field needs from its surroundings: where the JSON came
// from (for messages) and how "#id" and "@asset" names resolve.
class ReadContext {
 public:
  virtual ~ReadContext() = default;
  // Object with that id in the file being read; nullptr when there is none.
  virtual GameObject* FindObject(const std::string& id) {
    (void)id;
    return nullptr;
  }
  // Root object of a template asset ("templates/Pistol.json"); nullptr with `error` set on failure.
  virtual GameObject* FindTemplate(const std::string& assetPath, std::string& error);
  virtual void Error(const std::string& pointer, const std::string& what) = 0;
  // Records read from stored text name scene objects only for show: such
  // a reference that does not resolve reads as none instead of failing.
  virtual bool lenientReferences() const { return false; }
};

// Collects messages "file: /pointer: what" in order.
class ErrorList : public ReadContext {
 public:
  explicit ErrorList(std::string file) : file_(std::move(file)) {}
  void Error(const std::string& pointer, const std::string& what) override {
    messages.push_back(file_ + ": " + (pointer.empty() ? "/" : pointer) + ": " + what);
  }
  std::vector<std::string> messages;
  const std::string& file() const { return file_; }

 private:
  std::string file_;
};

struct FieldType {
  std::string (*name)();
  // Reads into value; reports problems to ctx and returns false on error.
  bool (*read)(void* value, const JsonIn& json, ReadContext& ctx, const std::string& pointer);
  // Replaces `out` with the value (WriteField in FieldJson.h returns it as a JsonValue).
  void (*write)(const void* value, JsonOut& out);
  void (*copy)(void* dst, const void* src);
  void* (*clone)(const void* src);
  void (*destroy)(void* value);
  void (*remap)(void* value, const RefMap& map);
  // Element count of a list, or −1 for other kinds.
  long (*count)(const void* value);
  // True for a reference that names nothing.
  bool (*isNone)(const void* value);
  // For numeric kinds: false, with the first number outside `range` in
  // `outside`, when the value does not fit it; nullptr for other kinds.
  bool (*inRange)(const void* value, const Range& range, double& outside);
};

// Reads a described field and checks it against the field's range: what
// scene, template and record reading use for every field.
bool ReadField(const FieldRef& field, const JsonIn& json, ReadContext& ctx, const std::string& pointer);
// "0.001 to 10000", "at least 0", … for messages.
std::string RangeText(const Range& range);
// A number as content would write it: "0.5", "1e+20".
std::string NumberText(double v);

// True when every number given lies in the range; else the first outside it.
inline bool NumbersInRange(std::initializer_list<double> numbers, const Range& range, double& outside) {
  for (double v : numbers)
    if (!range.Contains(v)) {
      outside = v;
      return false;
    }
  return true;
}

template <class T, class Enable = void>
struct FieldTraits;  // specialised below for every supported kind

// Names of an enum's values, found by argument-dependent lookup:
//   inline std::span<const char* const> EnumNames(WeaponType);
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
  { EnumNames(e) } -> std::convertible_to<std::span<const char* const>>;
};

template <class T>
concept DescribedRecord = !std::is_base_of_v<Component, T> && requires(T & t, Fields& f) {
  t.Describe(f);
};

// Small JSON steps for the templates below, defined where the library is seen.
void WriteNull(JsonOut& out);
bool IsNull(const JsonIn& j);

template <class T>
struct TraitsBase {
  static void Write(const void*, JsonOut& out) { WriteNull(out); }
  static void Copy(void* dst, const void* src) { *static_cast<T*>(dst) = *static_cast<const T*>(src); }
  static void* Clone(const void* src) { return new T(*static_cast<const T*>(src)); }
  static void Destroy(void* v) { delete static_cast<T*>(v); }
  static void Remap(void*, const RefMap&) {}
  static long Count(const void*) { return -1; }
  static bool IsNone(const void*) { return false; }
};

template <>
struct FieldTraits<int> : TraitsBase<int> {
  static std::string Name() { return "int"; }
  static bool Read(void* v, const JsonIn& j, ReadContext& ctx, const std::string& p);
  static void Write(const void* v, JsonOut& out);
  static bool InRange(const void* v, const Range& r, double& outside) {
    return NumbersInRange({static_cast<double>(*static_cast<const int*>(v))}, r, outside);
  }
};
template <>
struct FieldTraits<float> : TraitsBase<float> {
  static std::string Name() { return "float"; }
  static bool Read(void* v, const JsonIn& j, ReadContext& ctx, const std::string& p);
  static void Write(const void* v, JsonOut& out);
  static bool InRange(const void* v, const Range& r, double& outside) {
    return NumbersInRange({*static_cast<const float*>(v)}, r, outside);
  }
};
template <>
struct FieldTraits<bool> : TraitsBase<bool> {
  static std::string Name() { return "bool"; }
  static bool Read(void* v, const JsonIn& j, ReadContext& ctx, const std::string& p);
  static void Write(const void* v, JsonOut& out);
};
template <>
struct FieldTraits<std::string> : TraitsBase<std::string> {
  static std::string Name() { return "string"; }
  static bool Read(void* v, const JsonIn& j, ReadContext& ctx, const std::string& p);
  static void Write(const void* v, JsonOut& out);
};
template <>
struct FieldTraits<Vec2> : TraitsBase<Vec2> {
  static std::string Name() { return "Vec2"; }
  static bool Read(void* v, const JsonIn& j, ReadContext& ctx, const std::string& p);
  static void Write(const void* v, JsonOut& out);
  static bool InRange(const void* v, const Range& r, double& outside) {
    auto& a = *static_cast<const Vec2*>(v);
    return NumbersInRange({a.x, a.y}, r, outside);
  }
};
template <>
struct FieldTraits<Vec3> : TraitsBase<Vec3> {
  static std::string Name() { return "Vec3"; }
  static bool Read(void* v, const JsonIn& j, ReadContext& ctx, const std::string& p);
  static void Write(const void* v, JsonOut& out);
  static bool InRange(const void* v, const Range& r, double& outside) {
    auto& a = *static_cast<const Vec3*>(v);
    return NumbersInRange({a.x, a.y, a.z}, r, outside);
  }
};
template <>
struct FieldTraits<Rgba> : TraitsBase<Rgba> {
  static std::string Name() { return "Rgba"; }
  static bool Read(void* v, const JsonIn& j, ReadContext& ctx, const std::string& p);
  static void Write(const void* v, JsonOut& out);
  static bool InRange(const void* v, const Range& r, double& outside) {
    auto& a = *static_cast<const Rgba*>(v);
    return NumbersInRange({a.r, a.g, a.b, a.a}, r, outside);
  }
};

bool ReadEnum(int& out, std::span<const char* const> names, const JsonIn& j, ReadContext& ctx, const std::string& p);
// The value's name, or its number when it has none.
void WriteEnum(JsonOut& out, std::span<const char* const> names, size_t value);

template <NamedEnum E>
struct FieldTraits<E> : TraitsBase<E> {
  static std::string Name() { return "enum"; }
  static bool Read(void* v, const JsonIn& j, ReadContext& ctx, const std::string& p) {
    int i = 0;
    if (!ReadEnum(i, EnumNames(E{}), j, ctx, p)) return false;
    *static_cast<E*>(v) = static_cast<E>(i);
    return true;
  }
  static void Write(const void* v, JsonOut& out) {
    WriteEnum(out, EnumNames(E{}), static_cast<size_t>(*static_cast<const E*>(v)));
  }
};

// Object references: "#id" in a scene file, "@templates/X.json" for a
// template's root, null for none. A component reference takes that
// component of the named object; "#id:Type" picks that component of the
// object when it has several of one kind (its name goes to `typeName`).
GameObject* ReadReference(const JsonIn& j, ReadContext& ctx, const std::string& p, bool& ok, std::string& typeName);
void WriteObjectName(JsonOut& out, const GameObject* o);

// T may still be incomplete where a Describe names the field; the members
// are instantiated where the type is complete.
template <class T>
struct FieldTraits<Ref<T>> : TraitsBase<Ref<T>> {
  static std::string Name() { return "reference"; }
  static bool Read(void* v, const JsonIn& j, ReadContext& ctx, const std::string& p) {
    std::string typeName;
    bool ok = true;
    GameObject* o = ReadReference(j, ctx, p, ok, typeName);
    if (!ok) return false;
    auto& ref = *static_cast<Ref<T>*>(v);
    if (o && !typeName.empty()) {
      T* picked = nullptr;
      if constexpr (std::is_base_of_v<Component, T>)
        for (auto& c : o->components())
          if (c->TypeName() == typeName)
            if ((picked = dynamic_cast<T*>(c.get()))) break;
      if (!picked) {
        ctx.Error(p, "object '" + o->name() + "' has no " + typeName + " of the referenced kind");
        return false;
      }
      ref = picked;
      return true;
    }
    if (!o) {
      ref = nullptr;
      return true;
    }
    if constexpr (std::is_same_v<T, GameObject>) {
      ref = o;
    } else if constexpr (std::is_same_v<T, Transform>) {
      ref = &o->transform();
    } else {
      T* c = o->GetComponent<T>();
      if (!c) {
        ctx.Error(p, "object '" + o->name() + "' has no component of the referenced type");
        return false;
      }
      ref = c;
    }
    return true;
  }
  static void Write(const void* v, JsonOut& out) {
    T* t = static_cast<const Ref<T>*>(v)->Get();
    if constexpr (std::is_same_v<T, GameObject>) WriteObjectName(out, t);
    else WriteObjectName(out, t ? &t->gameObject() : nullptr);
  }
  static void Remap(void* v, const RefMap& map) {
    auto& ref = *static_cast<Ref<T>*>(v);
    if (T* t = ref.Get())
      if (Object* to = map.Find(t)) ref = static_cast<T*>(to);
  }
  static bool IsNone(const void* v) { return !*static_cast<const Ref<T>*>(v); }
};

template <class T>
const FieldType& FieldTypeOf();

// Kinds whose numbers a Range can bound.
template <class T>
concept RangedField = requires(const void* v, const Range& r, double& outside) {
  { FieldTraits<T>::InRange(v, r, outside) } -> std::same_as<bool>;
};

// Lists: `resize` makes the list that many items long and returns its first
// item; items are `itemSize` apart and read or written as `item`.
bool ReadList(const JsonIn& j, ReadContext& ctx, const std::string& p, void* list, void* (*resize)(void*, size_t),
              size_t itemSize, const FieldType& item);
void WriteList(JsonOut& out, const void* items, size_t count, size_t itemSize, const FieldType& item);

template <class T>
struct FieldTraits<std::vector<T>> : TraitsBase<std::vector<T>> {
  static std::string Name() { return "list of " + FieldTraits<T>::Name(); }
  static bool Read(void* v, const JsonIn& j, ReadContext& ctx, const std::string& p) {
    std::vector<T> out;
    bool ok = ReadList(j, ctx, p, &out, &Resize, sizeof(T), FieldTypeOf<T>());
    if (ok) *static_cast<std::vector<T>*>(v) = std::move(out);
    return ok;
  }
  static void Write(const void* v, JsonOut& out) {
    auto& list = *static_cast<const std::vector<T>*>(v);
    WriteList(out, list.data(), list.size(), sizeof(T), FieldTypeOf<T>());
  }
  static void* Resize(void* list, size_t count) {
    auto& items = *static_cast<std::vector<T>*>(list);
    items.resize(count);
    return items.data();
  }
  static void Remap(void* v, const RefMap& map) {
    for (auto& e : *static_cast<std::vector<T>*>(v)) FieldTraits<T>::Remap(&e, map);
  }
  static long Count(const void* v) { return static_cast<long>(static_cast<const std::vector<T>*>(v)->size()); }
  static bool InRange(const void* v, const Range& r, double& outside) requires RangedField<T> {
    for (auto& e : *static_cast<const std::vector<T>*>(v))
      if (!FieldTraits<T>::InRange(&e, r, outside)) return false;
    return true;
  }
};

template <class T>
struct FieldTraits<std::optional<T>> : TraitsBase<std::optional<T>> {
  static std::string Name() { return FieldTraits<T>::Name() + " or null"; }
  static bool Read(void* v, const JsonIn& j, ReadContext& ctx, const std::string& p) {
    auto& out = *static_cast<std::optional<T>*>(v);
    if (IsNull(j)) {
      out.reset();
      return true;
    }
    T value{};
    if (!FieldTraits<T>::Read(&value, j, ctx, p)) return false;
    out = std::move(value);
    return true;
  }
  static void Write(const void* v, JsonOut& out) {
    auto& o = *static_cast<const std::optional<T>*>(v);
    if (o) FieldTraits<T>::Write(&*o, out);
    else WriteNull(out);
  }
  static bool InRange(const void* v, const Range& r, double& outside) requires RangedField<T> {
    auto& o = *static_cast<const std::optional<T>*>(v);
    return !o || FieldTraits<T>::InRange(&*o, r, outside);
  }
};

// Plain records with a Describe(Fields&) member: a JSON object, members by
// field name, written in declared order.
bool ReadRecordFields(Fields& into, const JsonIn& j, ReadContext& ctx, const std::string& p);
void WriteRecordFields(JsonOut& out, const std::vector<FieldRef>& fields);
void RemapRecordFields(const std::vector<FieldRef>& fields, const RefMap& map);

// Defined below, once FieldList is known. (Out-of-line members of the
// constrained specialization itself are rejected by clang 14.)
template <class T>
bool ReadRecord(void* v, const JsonIn& j, ReadContext& ctx, const std::string& p);
template <class T>
void WriteRecord(const void* v, JsonOut& out);
template <class T>
void RemapRecord(void* v, const RefMap& map);

template <DescribedRecord T>
struct FieldTraits<T> : TraitsBase<T> {
  static std::string Name() { return "record"; }
  static bool Read(void* v, const JsonIn& j, ReadContext& ctx, const std::string& p) {
    return ReadRecord<T>(v, j, ctx, p);
  }
  static void Write(const void* v, JsonOut& out) { WriteRecord<T>(v, out); }
  static void Remap(void* v, const RefMap& map) { RemapRecord<T>(v, map); }
};

template <class T>
const FieldType& FieldTypeOf() {
  using Tr = FieldTraits<T>;
  bool (*inRange)(const void*, const Range&, double&) = nullptr;
  if constexpr (RangedField<T>) inRange = &Tr::InRange;
  static const FieldType type{&Tr::Name,    &Tr::Read,  &Tr::Write, &Tr::Copy,   &Tr::Clone,
                              &Tr::Destroy, &Tr::Remap, &Tr::Count, &Tr::IsNone, inRange};
  return type;
}

template <class T>
const FieldType& RangedFieldTypeOf() {
  static_assert(RangedField<T>, "a Range bounds numbers, vectors and colours, and lists of them");
  return FieldTypeOf<T>();
}

template <class T>
bool ReadRecord(void* v, const JsonIn& j, ReadContext& ctx, const std::string& p) {
  T copy = *static_cast<T*>(v);  // all or nothing
  FieldList list = FieldList::Of(copy);
  if (!ReadRecordFields(list, j, ctx, p)) return false;
  *static_cast<T*>(v) = std::move(copy);
  return true;
}
template <class T>
void WriteRecord(const void* v, JsonOut& out) {
  T& t = *const_cast<T*>(static_cast<const T*>(v));
  WriteRecordFields(out, FieldList::Of(t).fields());
}
template <class T>
void RemapRecord(void* v, const RefMap& map) {
  RemapRecordFields(FieldList::Of(*static_cast<T*>(v)).fields(), map);
}

}  // namespace engine

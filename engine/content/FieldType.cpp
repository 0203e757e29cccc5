/*
 * Converts described fields to and from JSON, from single values up to lists, records and
 * references. Readers share one contract: on bad input they report an error at the JSON pointer
 * `p` and return false, and single values are stored only once they have been accepted. Lists and
 * records call the item or field type's own reader with a longer pointer, so nested data recurses
 * through FieldType. ReadField adds the range check on top of the type's reader, and writers
 * mirror the readers by filling `out.value`.
 */
#include "engine/content/FieldType.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/content/Assets.h"
#include "engine/content/FieldJson.h"
#include "engine/content/TemplateAsset.h"

namespace engine {

void WriteNull(JsonOut& out) { out.value = nullptr; }
bool IsNull(const JsonIn& j) { return j.value.is_null(); }

// The JsonOut refers to `j`, so what the type writes ends up in the returned value.
JsonValue WriteField(const FieldType& type, const void* value) {
  JsonValue j;
  JsonOut out(j);
  type.write(value, out);
  return j;
}

std::string JsonKindName(const JsonValue& j) {
  switch (j.type()) {
    case JsonValue::value_t::null:
      return "null";
    case JsonValue::value_t::boolean:
      return "a bool";
    case JsonValue::value_t::number_integer:
    case JsonValue::value_t::number_unsigned:
      return "an integer";
    case JsonValue::value_t::number_float:
      return "a number";
    case JsonValue::value_t::string:
      return "a string";
    case JsonValue::value_t::array:
      return "a list";
    case JsonValue::value_t::object:
      return "an object";
    default:
      return "an unsupported value";
  }
}

bool FieldTraits<int>::Read(void* v, const JsonIn& in, ReadContext& ctx, const std::string& p) {
  const JsonValue& j = in.value;
  // Only integer literals pass: 2.0 is parsed as a floating-point number and refused with "found a
  // number".
  if (j.is_number_integer()) {
    auto big = j.get<long long>();
    // Unsigned values above the signed 64-bit range would turn negative when read as long long:
    // 18446744073709551615 becomes -1 and would pass the check below. Forcing the largest value
    // makes them fail it.
    if (j.is_number_unsigned() && j.get<unsigned long long>() > static_cast<unsigned long long>(INT_MAX))
      big = LLONG_MAX;
    if (big < INT_MIN || big > INT_MAX) {
      ctx.Error(p, "integer out of range");
      return false;
    }
    *static_cast<int*>(v) = static_cast<int>(big);
    return true;
  }
  ctx.Error(p, "expected an integer, found " + JsonKindName(j));
  return false;
}
void FieldTraits<int>::Write(const void* v, JsonOut& out) { out.value = *static_cast<const int*>(v); }

// Reads any JSON number, integers included, as a finite float.
static bool ReadNumber(float& out, const JsonValue& j, ReadContext& ctx, const std::string& p) {
  if (!j.is_number()) {
    ctx.Error(p, "expected a number, found " + JsonKindName(j));
    return false;
  }
  double d = j.get<double>();
  // The limit lies just under the largest float, about 3.4028e38, so the cast below cannot
  // overflow to infinity.
  if (!std::isfinite(d) || std::fabs(d) > 3.4e38) {
    ctx.Error(p, "number out of range");
    return false;
  }
  out = static_cast<float>(d);
  return true;
}

bool FieldTraits<float>::Read(void* v, const JsonIn& j, ReadContext& ctx, const std::string& p) {
  return ReadNumber(*static_cast<float*>(v), j.value, ctx, p);
}
void FieldTraits<float>::Write(const void* v, JsonOut& out) { out.value = *static_cast<const float*>(v); }

bool FieldTraits<bool>::Read(void* v, const JsonIn& in, ReadContext& ctx, const std::string& p) {
  const JsonValue& j = in.value;
  if (!j.is_boolean()) {
    ctx.Error(p, "expected true or false, found " + JsonKindName(j));
    return false;
  }
  *static_cast<bool*>(v) = j.get<bool>();
  return true;
}
void FieldTraits<bool>::Write(const void* v, JsonOut& out) { out.value = *static_cast<const bool*>(v); }

bool FieldTraits<std::string>::Read(void* v, const JsonIn& in, ReadContext& ctx, const std::string& p) {
  const JsonValue& j = in.value;
  if (!j.is_string()) {
    ctx.Error(p, "expected a string, found " + JsonKindName(j));
    return false;
  }
  *static_cast<std::string*>(v) = j.get<std::string>();
  return true;
}
void FieldTraits<std::string>::Write(const void* v, JsonOut& out) { out.value = *static_cast<const std::string*>(v); }

// Reads between `minCount` and `maxCount` numbers into `out`, which must have room for `maxCount`.
// Entries missing from a shorter list keep what the caller put there, so callers fill in defaults
// first. A bad entry stops the reading with earlier ones already written, which is why callers
// pass a local array and not the field itself.
static bool ReadFloats(float* out, size_t minCount, size_t maxCount, const JsonValue& j, ReadContext& ctx,
                       const std::string& p) {
  if (!j.is_array() || j.size() < minCount || j.size() > maxCount) {
    ctx.Error(p, "expected a list of " + std::to_string(minCount) +
                     (minCount == maxCount ? "" : " to " + std::to_string(maxCount)) + " numbers");
    return false;
  }
  for (size_t i = 0; i < j.size(); ++i)
    if (!ReadNumber(out[i], j[i], ctx, p + "/" + std::to_string(i))) return false;
  return true;
}

bool FieldTraits<Vec2>::Read(void* v, const JsonIn& in, ReadContext& ctx, const std::string& p) {
  const JsonValue& j = in.value;
  float f[2] = {0, 0};
  if (!ReadFloats(f, 2, 2, j, ctx, p)) return false;
  *static_cast<Vec2*>(v) = {f[0], f[1]};
  return true;
}
void FieldTraits<Vec2>::Write(const void* v, JsonOut& out) {
  auto& a = *static_cast<const Vec2*>(v);
  out.value = JsonValue::array({a.x, a.y});
}

bool FieldTraits<Vec3>::Read(void* v, const JsonIn& in, ReadContext& ctx, const std::string& p) {
  const JsonValue& j = in.value;
  float f[3] = {0, 0, 0};
  // Two numbers are enough: [3, 4] reads as (3, 4, 0), with z set to 0 and not kept from before.
  if (!ReadFloats(f, 2, 3, j, ctx, p)) return false;
  *static_cast<Vec3*>(v) = {f[0], f[1], f[2]};
  return true;
}
void FieldTraits<Vec3>::Write(const void* v, JsonOut& out) {
  auto& a = *static_cast<const Vec3*>(v);
  out.value = JsonValue::array({a.x, a.y, a.z});
}

// The value 0 to 15 of a hex digit in either case, or -1 for any other character.
static int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool FieldTraits<Rgba>::Read(void* v, const JsonIn& in, ReadContext& ctx, const std::string& p) {
  const JsonValue& j = in.value;
  auto& out = *static_cast<Rgba*>(v);
  if (j.is_string()) {  // "#rrggbb" or "#rrggbbaa"
    std::string s = j.get<std::string>();
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
      // Alpha starts at 1 and stays so for the six-digit form.
      float c[4] = {1, 1, 1, 1};
      bool ok = true;
      // Each step takes two digits for one channel: "#ff8000" gives 255, 128 and 0, stored as 1,
      // about 0.502 and 0. The length test above makes sure `s[i + 1]` exists.
      for (size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
        int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
        if (hi < 0 || lo < 0) ok = false;
        else c[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
      }
      if (ok) {
        out = {c[0], c[1], c[2], c[3]};
        return true;
      }
    }
    ctx.Error(p, "expected a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a]");
    return false;
  }
  float f[4] = {1, 1, 1, 1};
  // List entries are taken as they are, on the 0 to 1 scale of the fields, not 0 to 255; without a
  // fourth entry alpha is 1.
  if (!ReadFloats(f, 3, 4, j, ctx, p)) return false;
  out = {f[0], f[1], f[2], f[3]};
  return true;
}
void FieldTraits<Rgba>::Write(const void* v, JsonOut& out) {
  auto& c = *static_cast<const Rgba*>(v);
  out.value = JsonValue::array({c.r, c.g, c.b, c.a});
}

// Accepts a name, matched exactly, or its index in `names`: with "music" and "fx", both "fx" and 1
// give 1. `names` must therefore be in the order of the enum's values, counted from 0.
bool ReadEnum(int& out, std::span<const char* const> names, const JsonIn& in, ReadContext& ctx, const std::string& p) {
  const JsonValue& j = in.value;
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    for (size_t i = 0; i < names.size(); ++i)
      if (s == names[i]) {
        out = static_cast<int>(i);
        return true;
      }
  } else if (j.is_number_integer()) {
    long long i = j.get<long long>();
    if (i >= 0 && i < static_cast<long long>(names.size())) {
      out = static_cast<int>(i);
      return true;
    }
  }
  std::string list;
  for (auto* n : names) list += (list.empty() ? "" : ", ") + std::string(n);
  ctx.Error(p, "expected one of " + list + " (or its number)");
  return false;
}

void WriteEnum(JsonOut& out, std::span<const char* const> names, size_t value) {
  // A value without a name is written as its number, so it stays visible in the output; ReadEnum
  // would refuse that number.
  out.value = value < names.size() ? JsonValue(names[value]) : JsonValue(static_cast<int>(value));
}

// Null alone cannot tell "none" from a failure, so `ok` does: a JSON null gives a null pointer
// with `ok` true, a name that cannot be resolved gives one with `ok` false.
GameObject* ReadObjectName(const JsonValue& j, ReadContext& ctx, const std::string& p, bool& ok) {
  ok = true;
  if (j.is_null()) return nullptr;
  // In lenient mode an unresolved name counts as none: nothing is reported and `ok` stays true.
  // Template names are not looked up either.
  if (ctx.lenientReferences()) {
    if (j.is_string() && j.get<std::string>().size() > 1 && j.get<std::string>()[0] == '#')
      if (GameObject* o = ctx.FindObject(j.get<std::string>().substr(1))) return o;
    return nullptr;
  }
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    if (s.size() > 1 && s[0] == '#') {
      // "#id/child/path" names a descendant of the object (a part of a template instance).
      auto slash = s.find('/');
      // For "#door/handle/knob" the slash is at 5, so the id is the 4 characters "door" and Find
      // gets "handle/knob".
      std::string id = s.substr(1, slash == std::string::npos ? std::string::npos : slash - 1);
      GameObject* o = ctx.FindObject(id);
      if (!o) {
        ctx.Error(p, "no object with id '" + id + "'");
        ok = false;
        return nullptr;
      }
      if (slash == std::string::npos) return o;
      if (Transform* t = o->transform().Find(s.substr(slash + 1))) return &t->gameObject();
      ctx.Error(p, "object '" + o->name() + "' has no child '" + s.substr(slash + 1) + "'");
      ok = false;
      return nullptr;
    }
    if (s.size() > 1 && s[0] == '@') {
      std::string error;
      // This gives the template's own root object, not a copy of it.
      if (GameObject* o = ctx.FindTemplate(s.substr(1), error)) return o;
      ctx.Error(p, error);
      ok = false;
      return nullptr;
    }
  }
  ctx.Error(p, "expected \"#id\" of an object, \"@templates/…\" or null, found " + JsonKindName(j));
  ok = false;
  return nullptr;
}

JsonValue WriteObjectName(const GameObject* o) { return o ? JsonValue(o->name()) : JsonValue(nullptr); }
void WriteObjectName(JsonOut& out, const GameObject* o) { out.value = WriteObjectName(o); }

// An object reference that may also name a type after a colon: "#player:Health" sets `typeName` to
// "Health" and resolves "#player". Without a colon `typeName` is left as the caller set it.
GameObject* ReadReference(const JsonIn& in, ReadContext& ctx, const std::string& p, bool& ok, std::string& typeName) {
  const JsonValue& j = in.value;
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    auto colon = s.find(':');
    if (s.size() > 1 && s[0] == '#' && colon != std::string::npos) {
      typeName = s.substr(colon + 1);
      return ReadObjectName(JsonValue(s.substr(0, colon)), ctx, p, ok);
    }
  }
  return ReadObjectName(j, ctx, p, ok);
}

// Reads a list whose item type is known only through `item`. `resize` sets the length of the real
// container and returns its first item; the rest are reached by byte offset, so with 12-byte items
// the third starts at 24.
bool ReadList(const JsonIn& in, ReadContext& ctx, const std::string& p, void* list, void* (*resize)(void*, size_t),
              size_t itemSize, const FieldType& item) {
  const JsonValue& j = in.value;
  if (!j.is_array()) {
    ctx.Error(p, "expected a list, found " + JsonKindName(j));
    return false;
  }
  // Resized once, before any item is read, as `items` would not survive another resize. The list
  // has its new length even if an item then fails.
  auto* items = static_cast<char*>(resize(list, j.size()));
  bool ok = true;
  // The read stands before `&& ok` so that it runs for each item even after a failure, and one
  // pass reports the errors of all bad items.
  for (size_t i = 0; i < j.size(); ++i)
    ok = item.read(items + i * itemSize, j[i], ctx, p + "/" + std::to_string(i)) && ok;
  return ok;
}

// `itemSize` must be the real distance between items in memory, as in ReadList.
void WriteList(JsonOut& out, const void* items, size_t count, size_t itemSize, const FieldType& item) {
  JsonValue a = JsonValue::array();
  for (size_t i = 0; i < count; ++i) a.push_back(WriteField(item, static_cast<const char*>(items) + i * itemSize));
  out.value = std::move(a);
}

bool ReadAssetName(const JsonIn& in, ReadContext& ctx, const std::string& p, std::string& path) {
  const JsonValue& j = in.value;
  // An empty path with a true result means "no asset".
  path.clear();
  if (j.is_null()) return true;
  // A lone "@" is refused here; it would otherwise leave an empty path and pass for none.
  if (!j.is_string() || j.get<std::string>().size() < 2 || j.get<std::string>()[0] != '@') {
    ctx.Error(p, "expected an asset name \"@folder/file\", found " + JsonKindName(j));
    return false;
  }
  path = j.get<std::string>().substr(1);
  return true;
}

void WriteAssetName(JsonOut& out, const std::string* path) {
  out.value = path ? JsonValue("@" + *path) : JsonValue(nullptr);
}

GameObject* ReadContext::FindTemplate(const std::string& assetPath, std::string& error) {
  auto t = Assets::Load<TemplateAsset>(assetPath, error);
  // The pointer outlives `t` because the asset cache also holds the template; it is good for as
  // long as something keeps that template alive.
  return t ? &t->root() : nullptr;
}

// Reads the members of a JSON object into the listed fields. The loop goes over the fields, so a
// member that matches no field is passed over without an error here.
bool ReadRecordFields(Fields& into, const JsonIn& in, ReadContext& ctx, const std::string& p) {
  const JsonValue& j = in.value;
  if (!j.is_object()) {
    ctx.Error(p, "expected an object, found " + JsonKindName(j));
    return false;
  }
  // Callers must pass a FieldList; the cast does not check it.
  auto& list = static_cast<FieldList&>(into);
  bool ok = true;
  for (auto& f : list.fields()) {
    auto it = j.find(f.name);
    if (it == j.end()) continue;  // missing members keep their defaults
    // As in ReadList, reading goes on after a failure to collect further errors.
    ok = ReadField(f, *it, ctx, p + "/" + f.name) && ok;
  }
  return ok;
}

// Six significant digits hide float rounding in messages: 0.1f prints as "0.1", not as
// 0.10000000149.
std::string NumberText(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

// An infinite end is left out: 0 to infinity reads "at least 0", while 0 to 1 reads "0 to 1".
std::string RangeText(const Range& r) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  if (r.min == -inf) return "at most " + NumberText(r.max);
  if (r.max == inf) return "at least " + NumberText(r.min);
  return NumberText(r.min) + " to " + NumberText(r.max);
}

bool ReadField(const FieldRef& f, const JsonIn& json, ReadContext& ctx, const std::string& pointer) {
  if (!f.type->read(f.value, json, ctx, pointer)) return false;
  double outside = 0;
  // The check looks at the stored value, so a value out of range is already in the field when
  // false is returned. Types without an `inRange` function are not checked.
  if (!f.range.bounded() || !f.type->inRange || f.type->inRange(f.value, f.range, outside)) return true;
  ctx.Error(pointer, NumberText(outside) + " is out of range: '" + f.name + "' takes " + RangeText(f.range));
  return false;
}

void WriteRecordFields(JsonOut& out, const std::vector<FieldRef>& fields) {
  JsonValue o = JsonValue::object();
  // Every field is written, also one that still has its default.
  for (auto& f : fields) o[f.name] = WriteField(*f.type, f.value);
  out.value = std::move(o);
}

// Passes the map on to each field's type, so references nested in a record are remapped along with
// the component that holds it.
void RemapRecordFields(const std::vector<FieldRef>& fields, const RefMap& map) {
  for (auto& f : fields) f.type->remap(f.value, map);
}

}  // namespace engine

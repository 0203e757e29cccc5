#include "engine/content/FieldType.h"

#include <climits>
#include <cmath>

#include "engine/content/Assets.h"
#include "engine/content/TemplateAsset.h"

namespace engine {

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

bool FieldTraits<int>::Read(void* v, const JsonValue& j, ReadContext& ctx, const std::string& p) {
  if (j.is_number_integer()) {
    auto big = j.get<long long>();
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

static bool ReadNumber(float& out, const JsonValue& j, ReadContext& ctx, const std::string& p) {
  if (!j.is_number()) {
    ctx.Error(p, "expected a number, found " + JsonKindName(j));
    return false;
  }
  double d = j.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > 3.4e38) {
    ctx.Error(p, "number out of range");
    return false;
  }
  out = static_cast<float>(d);
  return true;
}

bool FieldTraits<float>::Read(void* v, const JsonValue& j, ReadContext& ctx, const std::string& p) {
  return ReadNumber(*static_cast<float*>(v), j, ctx, p);
}

bool FieldTraits<bool>::Read(void* v, const JsonValue& j, ReadContext& ctx, const std::string& p) {
  if (!j.is_boolean()) {
    ctx.Error(p, "expected true or false, found " + JsonKindName(j));
    return false;
  }
  *static_cast<bool*>(v) = j.get<bool>();
  return true;
}

bool FieldTraits<std::string>::Read(void* v, const JsonValue& j, ReadContext& ctx, const std::string& p) {
  if (!j.is_string()) {
    ctx.Error(p, "expected a string, found " + JsonKindName(j));
    return false;
  }
  *static_cast<std::string*>(v) = j.get<std::string>();
  return true;
}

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

bool FieldTraits<Vec2>::Read(void* v, const JsonValue& j, ReadContext& ctx, const std::string& p) {
  float f[2] = {0, 0};
  if (!ReadFloats(f, 2, 2, j, ctx, p)) return false;
  *static_cast<Vec2*>(v) = {f[0], f[1]};
  return true;
}
JsonValue FieldTraits<Vec2>::Write(const void* v) {
  auto& a = *static_cast<const Vec2*>(v);
  return JsonValue::array({a.x, a.y});
}

bool FieldTraits<Vec3>::Read(void* v, const JsonValue& j, ReadContext& ctx, const std::string& p) {
  float f[3] = {0, 0, 0};
  if (!ReadFloats(f, 2, 3, j, ctx, p)) return false;
  *static_cast<Vec3*>(v) = {f[0], f[1], f[2]};
  return true;
}
JsonValue FieldTraits<Vec3>::Write(const void* v) {
  auto& a = *static_cast<const Vec3*>(v);
  return JsonValue::array({a.x, a.y, a.z});
}

static int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool FieldTraits<Rgba>::Read(void* v, const JsonValue& j, ReadContext& ctx, const std::string& p) {
  auto& out = *static_cast<Rgba*>(v);
  if (j.is_string()) {  // "#rrggbb" or "#rrggbbaa"
    std::string s = j.get<std::string>();
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
      float c[4] = {1, 1, 1, 1};
      bool ok = true;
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
  if (!ReadFloats(f, 3, 4, j, ctx, p)) return false;
  out = {f[0], f[1], f[2], f[3]};
  return true;
}
JsonValue FieldTraits<Rgba>::Write(const void* v) {
  auto& c = *static_cast<const Rgba*>(v);
  return JsonValue::array({c.r, c.g, c.b, c.a});
}

bool ReadEnum(int& out, std::span<const char* const> names, const JsonValue& j, ReadContext& ctx,
              const std::string& p) {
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

GameObject* ReadObjectName(const JsonValue& j, ReadContext& ctx, const std::string& p, bool& ok) {
  ok = true;
  if (j.is_null()) return nullptr;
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

GameObject* ReadContext::FindTemplate(const std::string& assetPath, std::string& error) {
  auto t = Assets::Load<TemplateAsset>(assetPath, error);
  return t ? &t->root() : nullptr;
}

bool ReadRecordFields(Fields& into, const JsonValue& j, ReadContext& ctx, const std::string& p) {
  if (!j.is_object()) {
    ctx.Error(p, "expected an object, found " + JsonKindName(j));
    return false;
  }
  auto& list = static_cast<FieldList&>(into);
  bool ok = true;
  for (auto& f : list.fields()) {
    auto it = j.find(f.name);
    if (it == j.end()) continue;  // missing members keep their defaults
    ok = f.type->read(f.value, *it, ctx, p + "/" + f.name) && ok;
  }
  return ok;
}

JsonValue WriteRecordFields(const std::vector<FieldRef>& fields) {
  JsonValue o = JsonValue::object();
  for (auto& f : fields) o[f.name] = f.type->write(f.value);
  return o;
}

void RemapRecordFields(const std::vector<FieldRef>& fields, const RefMap& map) {
  for (auto& f : fields) f.type->remap(f.value, map);
}

}  // namespace engine

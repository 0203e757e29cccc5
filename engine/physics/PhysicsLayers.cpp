/*
 * Parses the layer file into names and 16-bit masks, and keeps one table for the whole process.
 * Get fills that cache on first use and again when the assets root differs, unless a table was
 * installed, which wins over any root. Install, Reload and a root change replace the table in
 * place, so a reference from Get must not be kept across them.
 */
#include "engine/physics/PhysicsLayers.h"

#include <optional>

#include "engine/content/Assets.h"
#include "engine/content/Json.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {

struct Cache {
  std::optional<PhysicsLayers> table;
  std::string root;
  bool installed = false;
};
Cache& cache() {
  static Cache c;
  return c;
}

}  // namespace

bool PhysicsLayers::Parse(const std::string& text, const std::string& file, PhysicsLayers& out, std::string& error) {
  // Always returns false, so each check can set the error and leave in one statement.
  auto fail = [&](const std::string& pointer, const std::string& what) {
    error = file + ": " + pointer + ": " + what;
    return false;
  };
  std::string reason;
  std::optional<JsonValue> parsed = ParseJson(text, reason);
  if (!parsed) return fail("/", "not a JSON object (" + reason + ")");
  const JsonValue& doc = *parsed;
  if (!doc.is_object()) return fail("/", "not a JSON object");
  if (!doc.contains("layers") || !doc.at("layers").is_array()) return fail("/layers", "missing list of layer names");
  PhysicsLayers t;
  // A new table already holds "Default"; left in, it would make the file's own "Default" count as
  // listed twice.
  t.names_.clear();
  const JsonValue& layers = doc.at("layers");
  if (layers.size() > kMaxLayers)
    return fail("/layers", "at most " + std::to_string(kMaxLayers) + " layers, got " + std::to_string(layers.size()));
  for (size_t i = 0; i < layers.size(); ++i) {
    std::string at = "/layers/" + std::to_string(i);
    if (!layers[i].is_string() || layers[i].get<std::string>().empty()) return fail(at, "expected a layer name");
    std::string name = layers[i].get<std::string>();
    if (t.IndexOf(name) >= 0) return fail(at, "layer '" + name + "' is listed twice");
    t.names_.push_back(name);
  }
  if (t.IndexOf("Default") < 0) return fail("/layers", "the layer 'Default' is missing (objects start on it)");
  // One bit per layer: 3 layers give 7. The shift is done in 32 bits, so 16 layers give 0xFFFF.
  uint16_t all = static_cast<uint16_t>((1u << t.names_.size()) - 1u);
  t.masks_.assign(t.names_.size(), all);
  if (doc.contains("ignore")) {
    const JsonValue& ignore = doc.at("ignore");
    if (!ignore.is_array()) return fail("/ignore", "expected a list of [layer, layer] pairs");
    for (size_t i = 0; i < ignore.size(); ++i) {
      std::string at = "/ignore/" + std::to_string(i);
      const JsonValue& pair = ignore[i];
      if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string())
        return fail(at, "expected [layer, layer]");
      int a = t.IndexOf(pair[0].get<std::string>()), b = t.IndexOf(pair[1].get<std::string>());
      if (a < 0) return fail(at + "/0", "unknown layer '" + pair[0].get<std::string>() + "'");
      if (b < 0) return fail(at + "/1", "unknown layer '" + pair[1].get<std::string>() + "'");
      // Cleared on both sides so that Meet gives the same answer either way round. For layers 1
      // and 3, mask 1 loses bit 8 and mask 3 loses bit 2. A pair naming one layer twice stops it
      // from meeting itself.
      t.masks_[static_cast<size_t>(a)] &= static_cast<uint16_t>(~t.Category(b));
      t.masks_[static_cast<size_t>(b)] &= static_cast<uint16_t>(~t.Category(a));
    }
  }
  for (const auto& [key, value] : doc.items())
    if (key != "layers" && key != "ignore") return fail("/" + key, "unknown key");
  // `out` is written only here, so a failed parse leaves the caller's table as it was.
  out = std::move(t);
  return true;
}

const PhysicsLayers& PhysicsLayers::Get() {
  Cache& c = cache();
  if (c.installed && c.table) return *c.table;
  const std::string& root = Assets::Root();
  if (c.table && c.root == root) return *c.table;
  // The root and a default table are stored before the file is read. A missing or broken file is
  // thus reported once, not on every call, and is tried again only after a root change or Reload.
  c.root = root;
  c.table = PhysicsLayers();
  std::string path = Assets::Resolve("physics.json");
  std::string error;
  std::optional<std::string> text = ReadTextFile(path, error);
  if (!text) {
    Scene::ReportError(path + ": cannot read the physics layers; every object is on layer 'Default'");
    return *c.table;
  }
  PhysicsLayers parsed;
  if (Parse(*text, path, parsed, error)) c.table = std::move(parsed);
  else Scene::ReportError(error + " (every object is on layer 'Default')");
  return *c.table;
}

void PhysicsLayers::Install(const PhysicsLayers& table) {
  cache().table = table;
  cache().installed = true;
}

// Also drops the installed flag, so the next Get reads the file.
void PhysicsLayers::Reload() { cache() = Cache{}; }

int PhysicsLayers::IndexOf(const std::string& name) const {
  for (size_t i = 0; i < names_.size(); ++i)
    if (names_[i] == name) return static_cast<int>(i);
  return -1;
}

// Unknown names add no bit, and an empty list gives 0, which selects no layer. Layers 0 and 2 give
// 5.
uint32_t PhysicsLayers::MaskOf(const std::vector<std::string>& names) const {
  uint32_t mask = 0;
  for (const std::string& n : names) {
    int i = IndexOf(n);
    if (i < 0) Scene::ReportError("physics: unknown layer '" + n + "' in a layer mask");
    else mask |= Category(i);
  }
  return mask;
}

}  // namespace engine

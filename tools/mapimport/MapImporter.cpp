/*
 * Walks a parsed Tiled map and builds the scene JSON, collecting problems as text instead of
 * stopping at the first. ImportMap creates one Importer, whose Run first gathers tile kinds,
 * objects by id and floor cells, and only then turns layers into scene objects, since a property
 * may point at an object or route in a later layer. Tile layers and objects both fill a Built
 * through Apply, and Emit writes it to the scene together with its MapOrigin. The lookup tables
 * hold pointers into the map and into tiles_, so the map must outlive the import.
 */
#include "MapImporter.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <sstream>

namespace mapimport {

using engine::JsonValue;

std::string MapOrigin::Describe() const { return what + " '" + tiledName + "' (id " + std::to_string(tiledId) + ")"; }

// An empty comment adds no lines, and a blank line inside one becomes a bare "//": "a\n\nb" gives
// "// a", "//", "// b".
std::string ImportResult::Text() const {
  std::string text;
  std::istringstream lines(comment);
  for (std::string line; std::getline(lines, line);) text += line.empty() ? "//\n" : "// " + line + "\n";
  return text + scene.dump(1) + "\n";
}

namespace {

// Tiled keeps these flags in a tile's top bits.
constexpr uint32_t kFlipBits = 0xE0000000u;

struct TileKind {
  std::string symbol, sprite;
  bool solid = false;
};

// Custom properties by name (sorted, so the output never depends on the
// order Tiled wrote them in).
using Properties = std::map<std::string, JsonValue>;

// Each property is stored whole, with its type, because Apply and Typed need both. When a name
// occurs twice the last one wins.
Properties ReadProperties(const JsonValue& holder) {
  Properties out;
  if (auto p = holder.find("properties"); p != holder.end() && p->is_array())
    for (auto& prop : *p)
      if (prop.is_object() && prop.contains("name") && prop["name"].is_string()) {
        JsonValue& kept = out[prop["name"].get<std::string>()] = prop;
        // Readers use prop["value"] on const JSON, where looking up an absent key is undefined, so
        // a property without a value gets an explicit null.
        if (!kept.contains("value")) kept["value"] = nullptr;
      }
  return out;
}

// A missing key, a value of another kind and a j that is no object all give "", so callers can
// test for a word without checking first.
std::string Str(const JsonValue& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

double Num(const JsonValue& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_number() ? it->get<double>() : 0.0;
}

// World units kept to 1/10000: Tiled's pixels carry no more, and the text
// of the scene stays short ("6.3", not "6.300000000000001").
// Tiled's id of a layer, object or tile; 0 when missing.
int Id(const JsonValue& j) {
  auto it = j.find("id");
  if (it == j.end() || !it->is_number_integer()) return 0;
  // Clamping before the cast keeps an oversized id from wrapping round to some other object's id:
  // 3000000000 becomes 2147483647.
  return static_cast<int>(std::clamp<long long>(it->get<long long>(), INT_MIN, INT_MAX));
}

// A member's array, or an empty one; never a copy (objects are kept by address).
const JsonValue& Items(const JsonValue& j, const char* key) {
  // Static, so the reference returned for a missing array stays valid after the call.
  static const JsonValue none = JsonValue::array();
  auto it = j.find(key);
  return it != j.end() && it->is_array() ? *it : none;
}

// 6.300000000000001 becomes 63000 after scaling and rounding, then 6.3. A tiny negative such as
// -0.00001 rounds to -0.0, which equals 0 and is returned as plain 0.0 so that no "-0.0" reaches
// the scene text.
double Round(double v) {
  double r = std::round(v * 1e4) / 1e4;
  return r == 0 ? 0.0 : r;
}

// Good for one Run: the result is moved out at the end, and both constructor arguments are kept by
// reference.
class Importer {
 public:
  Importer(const JsonValue& map, const ImportOptions& options) : map_(map), options_(options) {}

  ImportResult Run() {
    ReadMap();
    // Any problem in ReadMap ends the import here, because the later passes divide by tile_ and
    // index by width_ and height_. Problems found after this point only add up, so one run reports
    // as many as it can.
    if (result_.problems.empty()) {
      // Tilesets must come before CollectTiles, which looks gids up in tiles_, and both Collect
      // passes before ReadLayers, where Reference and OffTheFloor use what they gathered.
      ReadTilesets();
      CollectObjects(map_["layers"]);
      CollectTiles(map_["layers"]);
      for (auto& [name, prop] : ReadProperties(map_)) MapProperty(name, prop);
      // Indexing adds a null "scene" when no map property set it; the source's file name then
      // serves, so "assets/maps/Warehouse.tmx" gives "Warehouse".
      if (result_.scene["scene"].is_null()) {
        std::string stem = std::filesystem::path(options_.source).stem().string();
        result_.scene["scene"] = stem;
      }
      // Set before the layers are read, so a map without any objects still gets an empty array.
      result_.scene["objects"] = JsonValue::array();
      ReadLayers(map_["layers"]);
    }
    return std::move(result_);
  }

 private:
  const JsonValue& map_;
  const ImportOptions& options_;
  ImportResult result_;
  double tile_ = 32;
  int width_ = 0, height_ = 0;
  std::map<uint32_t, TileKind> tiles_;               // by gid
  // Each inner vector has exactly width_ * height_ cells, top row first, with null for no tile.
  // The pointers stay valid because std::map does not move its entries when others are added.
  std::vector<std::vector<const TileKind*>> solid_;  // the tile layers, for the floor test
  std::map<int, const JsonValue*> objectsById_;      // every object of every layer
  std::set<int> routes_;                             // ids of route objects

  void Problem(const std::string& where, const std::string& what) {
    result_.problems.push_back(options_.source + ": " + where + ": " + what);
  }

  static std::string ObjectName(const JsonValue& o) {
    return "object '" + Str(o, "name") + "' (id " + std::to_string(Id(o)) + ")";
  }
  static std::string LayerName(const JsonValue& l) {
    return "layer '" + Str(l, "name") + "' (id " + std::to_string(Id(l)) + ")";
  }

  void ReadMap() {
    // The tests run left to right: "layers" may be indexed only once contains has found it.
    if (!map_.is_object() || Str(map_, "type") != "map" || !map_.contains("layers") || !map_["layers"].is_array()) {
      Problem("map", "not a Tiled map exported as JSON (tiled --export-map json)");
      return;
    }
    if (Str(map_, "orientation") != "orthogonal") Problem("map", "only orthogonal maps are read");
    if (map_.value("infinite", false))
      Problem("map", "an infinite map has no size: uncheck Infinite in the map's properties");
    tile_ = Num(map_, "tilewidth");
    // Num gives 0 for a missing width, which is refused here, so tile_ is above zero wherever
    // positions are divided by it.
    if (tile_ <= 0 || Num(map_, "tileheight") != tile_)
      Problem("map", "tiles must be square (tilewidth = tileheight): one tile is one unit");
    double width = Num(map_, "width"), height = Num(map_, "height");
    // Checked as doubles, before the casts to int. The upper limit also keeps a layer to at most
    // 4096 * 4096 = 16777216 cells.
    if (width < 1 || height < 1 || width > 4096 || height > 4096) {
      Problem("map", "its size must be 1 to 4096 tiles each way");
      return;
    }
    width_ = static_cast<int>(width);
    height_ = static_cast<int>(height);
  }

  void MapProperty(const std::string& name, const JsonValue& prop) {
    if ((name == "scene" || name == "comment") && Str(prop, "type") == "string") {
      if (name == "scene") result_.scene["scene"] = prop["value"];
      else result_.comment = prop["value"].get<std::string>();
    } else {
      Problem("map", "unknown map property '" + name + "' (the map takes 'scene' and 'comment', as text)");
    }
  }

  // Tilesets: each tile names its sprite by its image and carries `symbol`
  // (one character in the rows) and `solid`.
  void ReadTilesets() {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Both this path and each image path are resolved of ".." and symlinks, since the comparison
    // below works on the path text alone. Passing ec makes a failure give an empty path instead of
    // an exception.
    fs::path assets = fs::weakly_canonical(options_.assetsDir, ec);
    for (auto& ts : Items(map_, "tilesets")) {
      std::string where = "tileset '" + Str(ts, "name") + "'";
      if (ts.contains("source")) {
        Problem("tileset '" + Str(ts, "source") + "'", "not embedded: export with tiled --embed-tilesets");
        // The tiles of an external tileset are not in this JSON, so there is nothing more to read
        // from it.
        continue;
      }
      // A cell's gid is the tileset's first gid plus the tile's own id: with firstgid 101, tile 7
      // is stored under 108.
      auto first = static_cast<uint32_t>(Num(ts, "firstgid"));
      for (auto& tile : Items(ts, "tiles")) {
        int id = Id(tile);
        std::string tileWhere = where + ", tile " + std::to_string(id);
        TileKind kind;
        Properties props = ReadProperties(tile);
        if (auto s = props.find("symbol"); s != props.end() && s->second["value"].is_string())
          kind.symbol = s->second["value"].get<std::string>();
        else Problem(tileWhere, "needs the text property 'symbol' (its character in the rows)");
        // Compared as JSON, so only the boolean true makes a tile solid; the text "true" does not.
        if (auto s = props.find("solid"); s != props.end()) kind.solid = s->second["value"] == true;
        fs::path image = fs::weakly_canonical(fs::path(options_.exportDir) / Str(tile, "image"), ec);
        fs::path relative = image.lexically_relative(assets);
        // With assets in /p/assets, /p/assets/sprites/wall.png becomes "@sprites/wall.png", while
        // /p/other/wall.png gives "../other/wall.png" and is refused. The empty name is tested
        // separately because it would resolve to the export folder itself.
        if (Str(tile, "image").empty() || relative.empty() || *relative.begin() == "..")
          Problem(tileWhere, "its image '" + Str(tile, "image") + "' is not under " + options_.assetsDir);
        else kind.sprite = "@" + relative.generic_string();
        // Stored even after a problem, so that cells using this tile are not reported a second
        // time as being in no tileset.
        tiles_[first + static_cast<uint32_t>(id)] = kind;
      }
    }
  }

  // Goes down into groups and records every object, route or not, so that Reference can tell a
  // missing object from one of the wrong sort.
  void CollectObjects(const JsonValue& layers) {
    for (auto& layer : layers) {
      if (Str(layer, "type") == "group") CollectObjects(Items(layer, "layers"));
      if (Str(layer, "type") != "objectgroup") continue;
      bool routes = false;
      Properties props = ReadProperties(layer);
      if (auto r = props.find("routes"); r != props.end()) routes = r->second["value"] == true;
      for (auto& o : Items(layer, "objects")) {
        int id = Id(o);
        // Points into the map itself, which works because Items returns references and not copies.
        objectsById_[id] = &o;
        if (routes) routes_.insert(id);
      }
    }
  }

  // Every tile layer's cells, before any route is read.
  void CollectTiles(const JsonValue& layers) {
    for (auto& layer : layers) {
      if (Str(layer, "type") == "group") CollectTiles(Items(layer, "layers"));
      // Unusable layers are passed over without a message here; ReadTileLayer reports them.
      if (Str(layer, "type") != "tilelayer" || !layer.contains("data") || !layer["data"].is_array()) continue;
      const JsonValue& data = layer["data"];
      // OffTheFloor indexes each collected layer by map cell without a bounds check, so a layer of
      // any other size must not get in.
      if (data.size() != static_cast<size_t>(width_) * static_cast<size_t>(height_)) continue;
      std::vector<const TileKind*> cells(data.size(), nullptr);
      for (size_t i = 0; i < data.size(); ++i)
        if (auto kind = tiles_.find(data[i].is_number_unsigned() ? data[i].get<uint32_t>() : 0); kind != tiles_.end())
          cells[i] = &kind->second;
      solid_.push_back(cells);
    }
  }

  void ReadLayers(const JsonValue& layers) {
    for (auto& layer : layers) {
      std::string type = Str(layer, "type");
      // Tested before the type, so a group with an offset is skipped together with everything
      // inside it and gives one message.
      if (Num(layer, "offsetx") != 0 || Num(layer, "offsety") != 0) {
        Problem(LayerName(layer), "has an offset; layers must sit on the map's grid");
        continue;
      }
      // A group leaves no object of its own: its layers are read in place, in order, and its
      // properties are not passed down.
      if (type == "group") ReadLayers(Items(layer, "layers"));
      else if (type == "tilelayer") ReadTileLayer(layer);
      else if (type == "objectgroup") ReadObjectLayer(layer);
      else Problem(LayerName(layer), "a " + type + " layer has no meaning in a scene");
    }
  }

  // --- tile layers ---

  void ReadTileLayer(const JsonValue& layer) {
    std::string where = LayerName(layer);
    // Mixing the layer's data with a fresh null makes this a copy, which the const reference keeps
    // alive until the method ends.
    const JsonValue& data = layer.contains("data") ? layer["data"] : JsonValue();
    if (!data.is_array() || data.size() != static_cast<size_t>(width_) * static_cast<size_t>(height_)) {
      Problem(where, "its tiles must be a plain array of the map's size (layer data format CSV)");
      return;
    }
    // A space marks an empty cell, so only cells with a usable tile are written below.
    std::vector<std::string> rows(static_cast<size_t>(height_), std::string(static_cast<size_t>(width_), ' '));
    // Sorted and without duplicates, so the legend has one entry per gid, in gid order, wherever
    // the tiles were first painted.
    std::set<uint32_t> used;
    for (size_t i = 0; i < data.size(); ++i) {
      uint32_t gid = data[i].is_number_unsigned() ? data[i].get<uint32_t>() : 0;
      if (gid == 0) continue;
      // Cells run row by row from the top: in a map 20 wide, index 47 is column 7, row 2.
      size_t column = i % static_cast<size_t>(width_), row = i / static_cast<size_t>(width_);
      // Must come before the lookup: 0x80000005 is tile 5 with a flag set, and would otherwise be
      // reported as in no tileset.
      if (gid & kFlipBits) {
        Problem(where, "the tile at column " + std::to_string(column) + ", row " + std::to_string(row) +
                           " is flipped or turned; tiles are drawn as they are");
        continue;
      }
      auto kind = tiles_.find(gid);
      if (kind == tiles_.end()) {
        Problem(where, "tile " + std::to_string(gid) + " is in no tileset");
        continue;
      }
      // Element 0 of an empty symbol is a NUL character, which would end up in the row, so a space
      // is kept instead.
      rows[row][column] = kind->second.symbol.empty() ? ' ' : kind->second.symbol[0];
      used.insert(gid);
    }

    JsonValue tilemap = {{"type", "Tilemap"}, {"rows", rows}, {"legend", JsonValue::array()}};
    for (uint32_t gid : used) {
      const TileKind& k = tiles_[gid];
      JsonValue entry = {{"symbol", k.symbol}, {"sprite", k.sprite}};
      if (k.solid) entry["solid"] = true;
      tilemap["legend"].push_back(entry);
    }
    Built b;
    // Apply writes `tilemap.*` properties straight into the local tilemap, so they all have to be
    // applied before it is copied into the component list.
    b.tilemap = &tilemap;
    Properties props = ReadProperties(layer);
    for (auto& [name, prop] : props) Apply(b, name, prop, where, true);
    // The Tilemap goes first, followed by what json:components listed. The list is rebuilt because
    // Apply stored only the layer's own components.
    JsonValue components = JsonValue::array();
    components.push_back(tilemap);
    for (auto& c : b.components) components.push_back(c);
    b.components = components;
    b.hasComponents = true;
    Emit(b, Str(layer, "name"), {"layer", Str(layer, "name"), Id(layer), ""});
  }

  // --- object layers ---

  void ReadObjectLayer(const JsonValue& layer) {
    Properties defaults = ReadProperties(layer);
    bool routes = false;
    if (auto r = defaults.find("routes"); r != defaults.end()) {
      routes = r->second["value"] == true;
      // Removed because the remaining properties become defaults for each object, and Apply would
      // report 'routes' as unknown.
      defaults.erase(r);
    }
    for (auto& o : Items(layer, "objects")) {
      if (routes) {
        // Route objects are only checked for shape here and never become scene objects; their
        // points are written where an object property refers to them.
        if (!o.value("point", false) && !o.contains("polyline"))
          Problem(ObjectName(o), "a route is a point or a polyline");
        continue;
      }
      ReadObject(o, defaults);
    }
  }

  // Collects what Apply reads from the properties until Emit writes it. An empty optional or a
  // false flag means "not given", and Emit then leaves the field out.
  struct Built {
    JsonValue* tilemap = nullptr;  // tile layers: where `tilemap.*` goes
    std::optional<JsonValue> tmpl, name, tag, layer, active, rotation, scale;
    double z = 0;
    bool hasZ = false, placed = true, hasComponents = false, hasChildren = false;
    JsonValue set = JsonValue::object(), components = JsonValue::array(), children = JsonValue::array();
  };

  void ReadObject(const JsonValue& o, const Properties& defaults) {
    std::string where = ObjectName(o);
    if (o.contains("polyline") || o.contains("polygon")) {
      Problem(where, "a polyline or polygon is a route: put it in a layer whose property 'routes' is true");
      return;
    }
    if (o.contains("gid") || o.contains("text") || o.value("ellipse", false)) {
      Problem(where, "only points and rectangles become scene objects");
      return;
    }
    if (Num(o, "rotation") != 0) {
      Problem(where, "is turned in Tiled; give the scene's angle in the property 'rotation' instead");
      return;
    }
    Properties props = defaults;
    // An object's own property replaces the layer's default of the same name as a whole; the other
    // defaults stay.
    for (auto& [name, prop] : ReadProperties(o)) props[name] = prop;
    Built b;
    // All properties go in before SetSize, which needs to know whether there is a template or a
    // listed BoxCollider2D.
    for (auto& [name, prop] : props) Apply(b, name, prop, where, false);

    double x = Num(o, "x"), y = Num(o, "y");
    bool rectangle = !o.value("point", false) && (Num(o, "width") > 0 || Num(o, "height") > 0);
    // Tiled gives a rectangle's top left corner, the scene its centre. With 32 pixel tiles, x 64,
    // y 32, width 64 and height 32 have their centre at (96, 48) and a size of 2 by 1.
    if (rectangle) {
      x += Num(o, "width") / 2;
      y += Num(o, "height") / 2;
      SetSize(b, {Round(Num(o, "width") / tile_), Round(Num(o, "height") / tile_)}, where);
    }
    JsonValue position;
    if (b.placed) {
      // Tiled's y grows downwards and the scene's upwards, hence the subtraction: in a map 10
      // tiles high, the pixel (96, 48) becomes (3, 8.5).
      position = {Round(x / tile_), Round(height_ - y / tile_)};
      if (b.hasZ) position.push_back(b.z);
    }
    MapOrigin origin{"object", Str(o, "name"), Id(o), ""};
    Emit(b, Str(o, "name"), origin, position);
  }

  // A rectangle's size is its collider's.
  void SetSize(Built& b, const JsonValue& size, const std::string& where) {
    // With a template the size becomes an override under `set`; without one it goes into the first
    // BoxCollider2D of the object's own components.
    if (b.tmpl) {
      JsonValue& box = b.set["BoxCollider2D"];
      if (box.contains("size")) Problem(where, "a rectangle gives its own size: remove set.BoxCollider2D.size");
      box["size"] = size;
      return;
    }
    for (auto& c : b.components)
      if (c.is_object() && c.value("type", "") == "BoxCollider2D") {
        if (c.contains("size")) Problem(where, "a rectangle gives its own size: remove the BoxCollider2D's size");
        c["size"] = size;
        return;
      }
    Problem(where,
            "a rectangle's size goes to a BoxCollider2D: give it a template, list one in json:components, "
            "or make the object a point");
  }

  void Emit(Built& b, const std::string& id, MapOrigin origin, const JsonValue& position = JsonValue()) {
    JsonValue out = JsonValue::object();
    if (b.tmpl) out["template"] = *b.tmpl;
    if (!id.empty()) out["id"] = id;
    if (b.name) out["name"] = *b.name;
    if (b.tag) out["tag"] = *b.tag;
    if (b.layer) out["layer"] = *b.layer;
    if (b.active) out["active"] = *b.active;
    if (!position.is_null()) out["position"] = position;
    if (b.rotation) out["rotation"] = *b.rotation;
    if (b.scale) out["scale"] = *b.scale;
    if (!b.set.empty()) out["set"] = b.set;
    if (b.hasComponents) out["components"] = b.components;
    if (b.hasChildren) out["children"] = b.children;
    // An object that takes its name from a template keeps an empty sceneName, since that name is
    // not known here, and the scene check then does not match it by name.
    if (b.name && b.name->is_string()) origin.sceneName = b.name->get<std::string>();
    else if (!b.tmpl) origin.sceneName = id;
    // The object and its origin are added together, so origins[i] always describes objects[i];
    // InMapTerms relies on this to turn an index into a Tiled name.
    result_.scene["objects"].push_back(out);
    result_.origins.push_back(origin);
  }

  // --- properties ---

  void Apply(Built& b, const std::string& fullName, const JsonValue& prop, const std::string& where, bool tileLayer) {
    // The prefix only chooses how the value is read: "json:components" is parsed from text and
    // then handled under the key "components".
    bool json = fullName.rfind("json:", 0) == 0;
    std::string key = json ? fullName.substr(5) : fullName;
    std::string what = "property '" + fullName + "'";
    std::optional<JsonValue> value = json ? JsonText(prop, where, what) : Typed(prop, where, what);
    // JsonText and Typed have already reported why there is no value.
    if (!value) return;
    auto expect = [&](bool ok, const std::string& kind) {
      if (!ok) Problem(where, what + " must be " + kind);
      return ok;
    };
    if (key.rfind("set.", 0) == 0 || (tileLayer && key.rfind("tilemap.", 0) == 0)) {
      // Only the two prefixes tested above get here, so the first letter tells them apart; 8 and 4
      // are their lengths.
      bool tilemap = key[0] == 't';
      std::string rest = key.substr(tilemap ? 8 : 4);
      if (tilemap) {
        if (rest.empty() || rest == "rows" || rest == "legend" || rest == "type")
          Problem(where, what + ": the layer's tiles give the rows and legend; name another Tilemap field");
        else (*b.tilemap)[rest] = *value;
        return;
      }
      // Splits at the last dot, so "set.Enemy.weapon" sets weapon in Enemy. Without a dot, or with
      // nothing on one side of it, there is no component or no field to name.
      size_t dot = rest.rfind('.');
      if (dot == std::string::npos || dot == 0 || dot + 1 == rest.size()) {
        Problem(where, what + ": expected set.<Component>.<field>");
        return;
      }
      if (tileLayer) {
        Problem(where, what + ": a tile layer has no template to set fields of");
        return;
      }
      b.set[rest.substr(0, dot)][rest.substr(dot + 1)] = *value;
    } else if (key == "template" || key == "name" || key == "tag" || key == "layer") {
      if (!expect(value->is_string(), "text")) return;
      if (key == "template" && tileLayer) Problem(where, what + ": a tile layer is not a template instance");
      (key == "template" ? b.tmpl : key == "name" ? b.name : key == "tag" ? b.tag : b.layer) = *value;
    } else if (key == "active") {
      if (expect(value->is_boolean(), "true or false")) b.active = *value;
    } else if (key == "placed" && !tileLayer) {
      // With placed false, ReadObject leaves the position null and Emit writes none, even if z was
      // given.
      if (expect(value->is_boolean(), "true or false")) b.placed = value->get<bool>();
    } else if (key == "rotation") {
      if (expect(value->is_number(), "a number")) b.rotation = *value;
    } else if (key == "z" && !tileLayer) {
      if (expect(value->is_number(), "a number")) {
        b.z = value->get<double>();
        b.hasZ = true;
      }
    } else if (key == "scale") {
      b.scale = *value;
    } else if (key == "components" || key == "children") {
      // Tiled has no plain property type for arrays, so these two are accepted only through the
      // json: form.
      if (!expect(json && value->is_array(), "JSON text of an array (name it json:" + key + ")")) return;
      if (key == "components") {
        b.components = *value;
        b.hasComponents = true;
      } else {
        b.children = *value;
        b.hasChildren = true;
      }
    } else {
      Problem(where, "unknown " + what + " (see docs/tiled-maps.md)");
    }
  }

  std::optional<JsonValue> JsonText(const JsonValue& prop, const std::string& where, const std::string& what) {
    if (!prop["value"].is_string()) {
      Problem(where, what + " must be text holding JSON");
      return std::nullopt;
    }
    std::string error;
    auto parsed = engine::ParseJson(prop["value"].get<std::string>(), error);
    if (!parsed) Problem(where, what + ": not valid JSON: " + error);
    return parsed;
  }

  std::optional<JsonValue> Typed(const JsonValue& prop, const std::string& where, const std::string& what) {
    std::string type = Str(prop, "type");
    const JsonValue& v = prop["value"];
    if (type == "string" || type == "int" || type == "float" || type == "bool") return v;
    // Tiled stores an object property as the target's id; a value that is no number counts as 0,
    // pointing at nothing.
    if (type == "object") return Reference(v.is_number() ? v.get<int>() : 0, where, what);
    Problem(where, what + " is of Tiled type '" + type + "'; use text, a number, a bool, an object, or json:");
    return std::nullopt;
  }

  // An object property: "#name" of the object it points at, or a route's points.
  std::optional<JsonValue> Reference(int id, const std::string& where, const std::string& what) {
    auto it = objectsById_.find(id);
    if (it == objectsById_.end()) {
      Problem(where, what + (id == 0 ? " points at no object"
                                     : " points at object id " + std::to_string(id) + ", which the map does not have"));
      return std::nullopt;
    }
    const JsonValue& target = *it->second;
    // Routes are tested before the name, because their points are copied in and nothing has to
    // refer to them by name.
    if (routes_.count(id)) return RoutePoints(target, where, what);
    if (Str(target, "name").empty()) {
      Problem(where, what + " points at " + ObjectName(target) + ", which needs a name to be referred to");
      return std::nullopt;
    }
    return JsonValue("#" + Str(target, "name"));
  }

  JsonValue RoutePoints(const JsonValue& route, const std::string& where, const std::string& what) {
    JsonValue points = JsonValue::array();
    double x0 = Num(route, "x"), y0 = Num(route, "y");
    // Polyline points are offsets from the object's own position, so a single point is treated as
    // a line with one zero offset. With 32 pixel tiles and a height of 10, a route at (64, 96)
    // with offset (32, -32) gives (3, 8).
    JsonValue offsets = route.contains("polyline") ? route["polyline"] : JsonValue::array({{{"x", 0}, {"y", 0}}});
    int n = 0;
    for (auto& p : offsets) {
      double x = Round((x0 + Num(p, "x")) / tile_), y = Round(height_ - (y0 + Num(p, "y")) / tile_);
      // A bad point is reported yet kept in the list. This runs for each property that refers to
      // the route, so the message names the property and its owner.
      if (std::string off = OffTheFloor(x, y); !off.empty()) {
        std::ostringstream at;
        at << "point " << n << " at (" << x << ", " << y << ")";
        Problem(ObjectName(route), at.str() + " is " + off + " (" + what + " of " + where + ")");
      }
      points.push_back({x, y, 0});
      ++n;
    }
    return points;
  }

  // Why a point cannot be walked to; empty when it stands on the floor.
  std::string OffTheFloor(double x, double y) const {
    // Comes first because the casts and the cell index below need a point inside the map.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return "outside the map";
    // Undoes the upward y of the scene: in a map 10 high, y 8.5 lies in row 10 - 1 - 8 = 1,
    // counted from the top.
    size_t column = static_cast<size_t>(x), row = static_cast<size_t>(height_ - 1 - static_cast<int>(y));
    size_t cell = row * static_cast<size_t>(width_) + column;
    bool floor = false;
    // A solid tile in any layer settles it at once, even above a floor tile, while "no tile" is
    // known only after every layer has been looked at.
    for (auto& layer : solid_) {
      if (layer[cell] && layer[cell]->solid) return "on a wall";
      floor = floor || layer[cell];
    }
    return floor ? "" : "off the floor (no tile there)";
  }
};

}  // namespace

ImportResult ImportMap(const JsonValue& map, const ImportOptions& options) {
  try {
    return Importer(map, options).Run();
  } catch (const nlohmann::json::exception& e) {
    // Only a file Tiled did not write gets here (a value of the wrong kind).
    ImportResult failed;
    // Starts from an empty result, so nothing half built is returned with the message.
    failed.problems.push_back(options.source + ": map: not as Tiled exports it: " + e.what());
    return failed;
  }
}

}  // namespace mapimport

/*
 * Reads scene files, builds scenes from them and checks content files. The parse functions return
 * either a document or an error, and BuildScene accepts both, turning a parse error into its own
 * error list. It runs SceneBuilder's two passes and hands over the scene only when no problem was
 * found. CheckContentFile takes the same path for scenes and treats a document without "objects"
 * as a template.
 */
#include "engine/content/SceneFile.h"

#include <filesystem>

#include "engine/content/FieldJson.h"
#include "engine/content/SceneBuilder.h"
#include "engine/content/TemplateAsset.h"

namespace engine {

ParsedScene ParseSceneFile(const std::string& path) {
  std::string error;
  auto text = ReadTextFile(path, error);
  if (!text) return {path, std::nullopt, path + ": " + error};
  return ParseSceneText(*text, path);
}

ParsedScene ParseSceneText(const std::string& text, const std::string& file) {
  ParsedScene parsed{file, std::nullopt, ""};
  std::string error;
  parsed.document = ParseJson(text, error);
  if (!parsed.document) parsed.error = file + ": " + error;
  return parsed;
}

BuiltScene BuildScene(const ParsedScene& parsed) {
  BuiltScene out;
  if (!parsed.document) {
    out.errors.push_back(parsed.error);
    return out;
  }
  const JsonValue& doc = *parsed.document;
  ErrorList top(parsed.file);
  if (!doc.is_object()) {
    top.Error("", "a scene file is an object with \"scene\" and \"objects\"");
    out.errors = top.messages;
    return out;
  }
  // The default name is the file name without its extension, "Level1" for "scenes/Level1.json"; a
  // "scene" string replaces it.
  std::string name = std::filesystem::path(parsed.file).stem().string();
  for (auto& [key, value] : doc.items()) {
    if (key == "scene") {
      if (value.is_string()) name = value.get<std::string>();
      else top.Error("/scene", "expected a string, found " + JsonKindName(value));
    } else if (key != "objects") {
      top.Error("/" + key, "unknown key '" + key + "'");
    }
  }
  // Owned locally until the end, so an early return destroys the half-built scene.
  auto scene = std::make_unique<Scene>(name);
  scene->SetPath(parsed.file);
  scene->BeginBuild();
  SceneBuilder builder(*scene, parsed.file);
  // Carries the top-level errors over, so that they make ok() false too.
  builder.messages = top.messages;
  if (auto objects = doc.find("objects"); objects != doc.end()) builder.AddObjects(*objects, "/objects");
  else builder.Error("", "missing \"objects\"");
  builder.ReadFields();
  // Content rules run only after a build without errors, since they would otherwise judge
  // components whose fields failed to read.
  if (builder.ok()) builder.CheckComponents(*scene);
  if (!builder.ok()) {
    out.errors = builder.messages;
    return out;
  }
  out.scene = std::move(scene);
  return out;
}

std::vector<std::string> CheckContentFile(const std::string& path, const SceneChecks& more) {
  ParsedScene parsed = ParseSceneFile(path);
  if (!parsed.document) return {parsed.error};
  if (parsed.document->is_object() && parsed.document->contains("objects")) {
    BuiltScene built = BuildScene(parsed);
    if (!built.scene) return built.errors;
    built.scene->MarkTemplateHolder();  // never run its hooks
    return more ? more(*built.scene, path) : std::vector<std::string>{};
  }
  std::string error;
  // FromText takes text, so the parsed document is written out again.
  auto t = TemplateAsset::FromText(parsed.document->dump(), path, error);
  if (t) return {};
  std::vector<std::string> out;
  size_t start = 0;
  // Makes one entry per line. The <= lets even an empty error give one entry, because an empty
  // list would mean that the file has no problems.
  while (start <= error.size()) {
    size_t nl = error.find('\n', start);
    out.push_back(error.substr(start, nl - start));
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return out;
}

}  // namespace engine

/*
 * Turns template JSON into an object hierarchy inside a private holder scene: LoadAsset reads the
 * text, and FromText parses, builds and checks it, returning null with a message in error when a
 * stage fails.
 */
#include "engine/content/TemplateAsset.h"

#include "engine/content/SceneBuilder.h"

namespace engine {

std::shared_ptr<TemplateAsset> TemplateAsset::LoadAsset(const std::string& fullPath, std::string& error) {
  auto text = ReadTextFile(fullPath, error);
  if (!text) return nullptr;
  return FromText(*text, fullPath, error);
}

std::shared_ptr<TemplateAsset> TemplateAsset::FromText(const std::string& text, const std::string& file,
                                                       std::string& error) {
  std::string why;
  auto doc = ParseJson(text, why);
  if (!doc) {
    error = file + ": " + why;
    return nullptr;
  }
  auto t = std::make_shared<TemplateAsset>();
  // The asset owns this scene and root_ points to an object inside it, so root_ is valid only
  // while the asset lives.
  t->holder_ = std::make_unique<Scene>("template " + file);
  t->holder_->MarkTemplateHolder();
  t->holder_->BeginBuild();
  SceneBuilder builder(*t->holder_, file);
  t->root_ = builder.AddObject(*doc, "", nullptr);
  builder.ReadFields();
  if (builder.ok()) builder.CheckComponents(*t->holder_);
  if (!builder.ok() || !t->root_) {
    // Joins the builder's messages one per line; the fallback covers a missing root that nothing
    // reported.
    error.clear();
    for (auto& m : builder.messages) error += (error.empty() ? "" : "\n") + m;
    if (error.empty()) error = file + ": not a template";
    return nullptr;
  }
  return t;
}

}  // namespace engine

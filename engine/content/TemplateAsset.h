// TemplateAsset: an object hierarchy loaded from assets/templates/*.json.
// It lives in a scene of its own that never runs hooks; Instantiate copies
// it into a playing scene.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Scene.h"

namespace engine {

class TemplateAsset {
 public:
  static std::shared_ptr<TemplateAsset> LoadAsset(const std::string& fullPath, std::string& error);
  // Builds a template from JSON text (tests, tools); `file` names it in messages.
  static std::shared_ptr<TemplateAsset> FromText(const std::string& text, const std::string& file, std::string& error);

  GameObject& root() const { return *root_; }
  Scene& holder() const { return *holder_; }

 private:
  std::unique_ptr<Scene> holder_;
  GameObject* root_ = nullptr;
};

}  // namespace engine

// Every type the content names and every component class the game defines
// is registered: registrations live beside their classes, so one left out
// (or dropped by the linker) would otherwise show only when a scene loads.
#include "game/GameTypes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/content/Json.h"
#include "engine/core/TypeRegistry.h"

namespace game::testing {
namespace {

namespace fs = std::filesystem;
using engine::JsonValue;
using engine::TypeRegistry;

const fs::path kSource = STOREYS_SOURCE_DIR;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<fs::path> FilesUnder(const fs::path& folder, const std::string& extension) {
  std::vector<fs::path> out;
  for (auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file() && entry.path().extension() == extension) out.push_back(entry.path());
  return out;
}

// Every "type" and dotted "call" string anywhere in a scene or template.
void CollectNames(const JsonValue& v, std::vector<std::string>& types, std::vector<std::string>& calls) {
  if (v.is_object()) {
    for (auto& [key, member] : v.items()) {
      if (key == "type" && member.is_string()) types.push_back(member.get<std::string>());
      if (key == "call" && member.is_string() && member.get<std::string>().find('.') != std::string::npos)
        calls.push_back(member.get<std::string>());
      CollectNames(member, types, calls);
    }
  } else if (v.is_array()) {
    for (auto& item : v) CollectNames(item, types, calls);
  }
}

TEST(GameTypesTest, EveryTypeAndOperationTheContentNamesIsRegistered) {
  RegisterGameTypes();
  std::vector<std::string> missing;
  size_t named = 0;
  for (const char* folder : {"assets/scenes", "assets/templates"}) {
    for (const fs::path& file : FilesUnder(kSource / folder, ".json")) {
      std::string error;
      auto json = engine::ParseJson(ReadFile(file), error);
      ASSERT_TRUE(json) << file << ": " << error;
      std::vector<std::string> types, calls;
      CollectNames(*json, types, calls);
      std::string where = fs::relative(file, kSource).string() + ": ";
      for (auto& type : types)
        if (!TypeRegistry::Find(type)) missing.push_back(where + "type " + type);
      for (auto& call : calls) {
        std::string type = call.substr(0, call.find('.')), op = call.substr(call.find('.') + 1);
        const engine::ComponentType* t = TypeRegistry::Find(type);
        if (!t || !t->FindOperation(op)) missing.push_back(where + "call " + call);
      }
      named += types.size() + calls.size();
    }
  }
  EXPECT_GT(named, 0u) << "no scene or template named a type";
  EXPECT_TRUE(missing.empty()) << "not registered:\n  " << ::testing::PrintToString(missing);
}

// A class in a header and the class it derives from, and whether it has a
// pure virtual function (an abstract base no scene can name).
struct DeclaredClass {
  std::string base;
  fs::path header;
  bool abstract = false;
};

// A header's words (letters, digits, '_' and "::") and other characters, one each.
std::vector<std::string> Tokens(const std::string& text) {
  std::vector<std::string> out;
  auto isWord = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == ':'; };
  for (size_t i = 0; i < text.size();) {
    if (std::isspace(static_cast<unsigned char>(text[i]))) {
      ++i;
    } else if (isWord(text[i])) {
      size_t start = i;
      while (i < text.size() && isWord(text[i])) ++i;
      out.push_back(text.substr(start, i - start));
    } else {
      out.push_back(std::string(1, text[i++]));
    }
  }
  return out;
}

// `class Name [final] : public [ns::]Base`, and `) [const] = 0;` for a pure virtual function.
std::map<std::string, DeclaredClass> ClassesDeclaredUnder(const std::vector<std::string>& folders) {
  std::map<std::string, DeclaredClass> out;
  for (auto& folder : folders) {
    for (const fs::path& header : FilesUnder(kSource / folder, ".h")) {
      std::vector<std::string> t = Tokens(ReadFile(header));
      auto at = [&](size_t i) { return i < t.size() ? t[i] : std::string(); };
      bool abstract = false;
      for (size_t i = 0; i < t.size(); ++i) {
        size_t k = at(i + 1) == "const" ? i + 2 : i + 1;
        if (t[i] == ")" && at(k) == "=" && at(k + 1) == "0" && at(k + 2) == ";") abstract = true;
      }
      for (size_t i = 0; i + 1 < t.size(); ++i) {
        if (t[i] != "class") continue;
        size_t k = at(i + 2) == "final" ? i + 3 : i + 2;
        if (at(k) != ":" || at(k + 1) != "public") continue;
        std::string base = at(k + 2);
        out[t[i + 1]] = {base.substr(base.rfind(':') == std::string::npos ? 0 : base.rfind(':') + 1), header, abstract};
      }
    }
  }
  return out;
}

TEST(GameTypesTest, EveryComponentClassOfTheGameIsRegistered) {
  RegisterGameTypes();
  auto classes = ClassesDeclaredUnder({"engine", "game"});
  auto isComponent = [&](std::string name) {
    for (int depth = 0; depth < 16; ++depth) {
      if (name == "Component") return true;
      auto it = classes.find(name);
      if (it == classes.end()) return false;
      name = it->second.base;
    }
    return false;
  };
  std::vector<std::string> components, missing;
  for (auto& [name, declared] : classes) {
    bool inGame = *fs::relative(declared.header, kSource).begin() == "game";
    if (!inGame || !isComponent(name) || declared.abstract) continue;
    components.push_back(name);
    if (!TypeRegistry::Find(name))
      missing.push_back(name + " (" + fs::relative(declared.header, kSource).string() + ")");
  }
  // The scan itself works: it finds the game's components, engine bases included.
  EXPECT_NE(std::find(components.begin(), components.end(), "PlayerController"), components.end());
  EXPECT_NE(std::find(components.begin(), components.end(), "FloatingJoystick"), components.end());
  EXPECT_TRUE(missing.empty()) << "component classes not registered:\n  " << ::testing::PrintToString(missing);
}

}  // namespace
}  // namespace game::testing

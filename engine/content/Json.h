// The JSON value type used by content files and records. Objects keep
// their members in the order they were written.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace engine {

using JsonValue = nlohmann::ordered_json;

// Limits applied to outside JSON before it is parsed: deep nesting
// overflows the stack when such a document is copied or dumped.
inline constexpr size_t kMaxJsonDepth = 128;
inline constexpr size_t kMaxJsonBytes = 16u << 20;

// Parses text (comments allowed) after checking size and depth. On failure
// returns nullopt and sets `error` to a one-line reason with the position.
std::optional<JsonValue> ParseJson(const std::string& text, std::string& error);

// A JsonValue as headers that do not include the library see it (field
// reads and writes in engine/content/FieldType.h). A JsonValue converts to a
// JsonIn, so it can be passed to a field read as it is.
class JsonIn {
 public:
  JsonIn(const JsonValue& v) : value(v) {}
  const JsonValue& value;
};
class JsonOut {
 public:
  explicit JsonOut(JsonValue& v) : value(v) {}
  JsonValue& value;
};

// Reads a whole file; nullopt with `error` set when it cannot be read.
std::optional<std::string> ReadTextFile(const std::string& path, std::string& error);

}  // namespace engine

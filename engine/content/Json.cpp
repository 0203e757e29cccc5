/*
 * Turns JSON text into a JsonValue in two passes and loads whole files into strings. ParseJson
 * first streams the text through DepthGate, which only counts open brackets and stores the first
 * syntax error, and builds the value in a second parse once that pass succeeds. Failures come back
 * as nullopt with a reason in `error`.
 */
#include "engine/content/Json.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

namespace engine {

namespace {
// Counts nesting without building anything, so hostile input costs little.
class DepthGate : public nlohmann::json_sax<JsonValue> {
 public:
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return Enter(); }
  bool key(string_t&) override { return true; }
  bool end_object() override {
    --depth_;
    return true;
  }
  bool start_array(std::size_t) override { return Enter(); }
  bool end_array() override {
    --depth_;
    return true;
  }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) override {
    error = e.what();
    errorPosition = position;
    return false;
  }
  bool tooDeep = false;
  std::string error;
  size_t errorPosition = 0;

 private:
  // Objects and arrays share one count: 128 open levels pass, the 129th sets tooDeep, and the
  // false return makes the parser stop there.
  bool Enter() {
    if (++depth_ > kMaxJsonDepth) {
      tooDeep = true;
      return false;
    }
    return true;
  }
  size_t depth_ = 0;
};
}  // namespace

std::optional<JsonValue> ParseJson(const std::string& text, std::string& error) {
  if (text.size() > kMaxJsonBytes) {
    error = "JSON text is larger than " + std::to_string(kMaxJsonBytes >> 20) + " MiB";
    return std::nullopt;
  }
  DepthGate gate;
  bool ok = JsonValue::sax_parse(text, &gate, nlohmann::detail::input_format_t::json, true, true);
  // Must come before the `ok` test: a stop for depth also makes sax_parse return false, but leaves
  // gate.error empty.
  if (gate.tooDeep) {
    error = "JSON nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    return std::nullopt;
  }
  if (!ok) {
    // nlohmann's messages read "[json.exception.parse_error.101] parse error at line 3, column 5: ..."
    std::string what = gate.error;
    auto p = what.find("] ");
    error = p == std::string::npos ? what : what.substr(p + 2);
    if (error.find("line ") == std::string::npos) {  // e.g. "number overflow parsing '1e999'"
      // The position is just past the token: step back to its start.
      size_t at = std::min(gate.errorPosition, text.size());
      while (at > 0 && std::strchr("0123456789+-.eE", text[at - 1])) --at;
      size_t line = 1, column = 1;
      for (size_t i = 0; i < at; ++i, ++column)
        if (text[i] == '\n') line += 1, column = 0;
      error = "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + error;
    }
    return std::nullopt;
  }
  try {
    // Takes the same comment setting as the first pass, so both accept the same text.
    return JsonValue::parse(text, nullptr, true, true);
  } catch (const std::exception& e) {
    error = e.what();
    return std::nullopt;
  }
}

std::optional<std::string> ReadTextFile(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open file";
    return std::nullopt;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  // Tests `in`, not `ss`: an empty file inserts no characters, which sets failbit on `ss`, yet
  // still returns an empty string.
  if (in.bad()) {
    error = "cannot read file";
    return std::nullopt;
  }
  return ss.str();
}

}  // namespace engine

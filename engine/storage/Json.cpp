#include "engine/storage/Json.h"

#include "engine/content/FieldJson.h"

namespace engine {

namespace {
// Stored records name scene objects only for show (they are written as
// names and never resolved), so an unresolvable one reads as none.
class RecordErrors : public ErrorList {
 public:
  RecordErrors() : ErrorList("record") {}
  bool lenientReferences() const override { return true; }
};
}  // namespace

std::string Json::Dump(const void* record, const FieldType& type) {
  // Invalid UTF-8 in a string becomes U+FFFD instead of throwing.
  return WriteField(type, record).dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace);
}

bool Json::ReadInto(std::string_view text, void* record, const FieldType& type, std::string* error) {
  std::string reason;
  std::optional<JsonValue> json = ParseJson(std::string(text), reason);
  if (!json) {
    if (error) *error = reason;
    return false;
  }
  // The record's read is all or nothing: it fills a copy and assigns it on success.
  RecordErrors problems;
  if (type.read(record, *json, problems, "")) return true;
  if (error) {
    error->clear();
    for (const std::string& message : problems.messages) {
      if (!error->empty()) *error += "; ";
      *error += message;
    }
    if (error->empty()) *error = "record could not be read";
  }
  return false;
}

}  // namespace engine

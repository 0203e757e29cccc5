// Plain records to and from JSON text through their field descriptions
// (a Describe(Fields&) member): members in declared order without
// indentation; reading takes members by name, ignores unknown ones and keeps
// the defaults of missing ones. A failed read leaves the record untouched.
#pragma once

#include <string>
#include <string_view>

#include "engine/content/Fields.h"

namespace engine {

class Json {
 public:
  template <DescribedRecord T>
  static std::string Write(const T& record) {
    return Dump(&record, FieldTypeOf<T>());
  }

  // False, with the reason in `error`, for text that is not JSON, members of
  // the wrong type, or input over the limits (nested deeper than
  // kMaxJsonDepth or larger than kMaxJsonBytes), which is refused unparsed.
  template <DescribedRecord T>
  static bool Read(std::string_view text, T& record, std::string* error = nullptr) {
    return ReadInto(text, &record, FieldTypeOf<T>(), error);
  }

 private:
  static std::string Dump(const void* record, const FieldType& type);
  static bool ReadInto(std::string_view text, void* record, const FieldType& type, std::string* error);
};

}  // namespace engine

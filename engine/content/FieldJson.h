// The JsonValue side of field reflection, for the .cpp files that read and
// write fields (component headers see only engine/content/Fields.h).
#pragma once

#include <string>

#include "engine/content/FieldType.h"
#include "engine/content/Json.h"

namespace engine {

// "a string", "a list", … for messages.
std::string JsonKindName(const JsonValue& j);

// An object reference: "#id", "#id/child/path", "@templates/X.json" or null.
GameObject* ReadObjectName(const JsonValue& j, ReadContext& ctx, const std::string& p, bool& ok);
JsonValue WriteObjectName(const GameObject* o);

// The field's value as JSON.
JsonValue WriteField(const FieldType& type, const void* value);

}  // namespace engine

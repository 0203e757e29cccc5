// Two scene files compared as content: comments, layout, the order of an
// object's keys and the way a number is written do not count.
#pragma once

#include <string>

#include "engine/content/Json.h"

namespace mapimport {

// Where the two first differ ("/objects/12/set/Enemy/visionRange: 6 ≠ 7"),
// or empty when they are the same.
std::string FirstDifference(const engine::JsonValue& a, const engine::JsonValue& b);

}  // namespace mapimport

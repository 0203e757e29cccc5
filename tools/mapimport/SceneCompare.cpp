/*
 * Compares two JSON trees depth first and stops at the first mismatch, returning its path and both
 * sides as text. Compare calls itself with a longer path at each level, and an empty string means
 * equal all the way up.
 */
#include "SceneCompare.h"

#include <algorithm>
#include <cmath>

namespace mapimport {

namespace {

// Numbers are equal when they differ by less than the importer's rounding.
bool SameNumber(double a, double b) { return std::abs(a - b) <= 1e-6 * std::max({1.0, std::abs(a), std::abs(b)}); }

// Escapes as JSON Pointer does, so a key holding a slash does not look like two steps: "a/b"
// becomes "a~1b".
std::string Escape(const std::string& key) {
  std::string out;
  for (char c : key) out += c == '~' ? "~0" : c == '/' ? "~1" : std::string(1, c);
  return out;
}

std::string Differ(const std::string& at, const engine::JsonValue& a, const engine::JsonValue& b) {
  return (at.empty() ? "/" : at) + ": " + a.dump() + " ≠ " + b.dump();
}

std::string Compare(const std::string& at, const engine::JsonValue& a, const engine::JsonValue& b) {
  // Must precede the type test, because 6 and 6.0 are stored as different JSON types.
  if (a.is_number() && b.is_number()) return SameNumber(a.get<double>(), b.get<double>()) ? "" : Differ(at, a, b);
  if (a.type() != b.type()) return Differ(at, a, b);
  if (a.is_array()) {
    if (a.size() != b.size())
      return (at.empty() ? "/" : at) + ": " + std::to_string(a.size()) + " entries ≠ " + std::to_string(b.size());
    for (size_t i = 0; i < a.size(); ++i)
      if (auto d = Compare(at + "/" + std::to_string(i), a[i], b[i]); !d.empty()) return d;
    return "";
  }
  if (a.is_object()) {
    for (auto& [key, value] : a.items()) {
      if (!b.contains(key)) return at + "/" + Escape(key) + ": only in the first";
      if (auto d = Compare(at + "/" + Escape(key), value, b[key]); !d.empty()) return d;
    }
    // Shared keys were compared above, so only keys missing from the first are left to find.
    for (auto& [key, value] : b.items())
      if (!a.contains(key)) return at + "/" + Escape(key) + ": only in the second";
    return "";
  }
  return a == b ? "" : Differ(at, a, b);
}

}  // namespace

std::string FirstDifference(const engine::JsonValue& a, const engine::JsonValue& b) { return Compare("", a, b); }

}  // namespace mapimport

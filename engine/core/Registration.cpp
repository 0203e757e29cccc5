#include "engine/core/Registration.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
struct Entry {
  std::string module;
  std::string file;
  void (*run)();
};
// Function-local, so registrations made during static initialisation find it ready.
std::vector<Entry>& entries() {
  static std::vector<Entry> e;
  return e;
}
}  // namespace

Registration::Registration(const char* module, void (*run)(), const char* file) {
  entries().push_back({module, file, run});
}

void Registration::Run(const std::string& module) {
  std::vector<Entry> selected;
  for (auto& e : entries())
    if (e.module == module) selected.push_back(e);
  // Stable: two registrations in one file keep the order they are written in.
  std::stable_sort(selected.begin(), selected.end(), [](const Entry& a, const Entry& b) { return a.file < b.file; });
  for (auto& e : selected) e.run();
}

}  // namespace engine

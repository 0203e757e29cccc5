// Registration: start-up work a source file declares for itself — most often
// registering its component type, the operations scene events may call and
// the statics it keeps — so that adding a type touches only its own files.
//
//   namespace {
//   const engine::Registration registration("engine", [] {
//     TypeRegistry::Register<Door>("Door", [](Operations<Door>& ops) { ops("Open", &Door::Open); });
//   });
//   }
//
// Constructing one only records it (while the program starts, in no fixed
// order, when other files' statics may not be made yet); Run(module) does the
// work later, in the order of the source files' paths, so every build starts
// the same way. The libraries holding registrations are linked whole (CMake
// OBJECT libraries), since nothing else refers to these objects.
#pragma once

#include <string>

namespace engine {

class Registration {
 public:
  // `module` names the group set up together: "engine" or "game"; `file` is
  // the declaring source file (__builtin_FILE, which GCC and clang both
  // give, where clang 14 with this standard library lacks source_location).
  Registration(const char* module, void (*run)(), const char* file = __builtin_FILE());
  Registration(const Registration&) = delete;
  Registration& operator=(const Registration&) = delete;

  // Runs every registration of `module`, sorted by source file.
  static void Run(const std::string& module);
};

}  // namespace engine

// `storeys --check`: every scene and template under assets/ is loaded
// without running it; all problems are printed.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace engine {

// Returns the number of problems found.
int CheckAllContent(std::ostream& out);
// Every problem of one scene or template file: its loading checks, then
// for a scene the rules that need its nav mesh.
std::vector<std::string> CheckFile(const std::string& path);

}  // namespace engine

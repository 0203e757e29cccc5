// `storeys --check`: every scene and template under assets/ is loaded
// without running it; all problems are printed.
#pragma once

#include <iosfwd>

namespace engine {

// Returns the number of problems found.
int CheckAllContent(std::ostream& out);

}  // namespace engine

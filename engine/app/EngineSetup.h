// One call that makes the engine ready: registers every module's types.
#pragma once

namespace engine {
void SetUpEngine();
}

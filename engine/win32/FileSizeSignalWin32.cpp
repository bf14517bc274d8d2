#include "engine/FileSizeSignal.h"

namespace engine {

// Windows has no such signal: a quota fails the write itself.
void letFileSizeLimitFailWrites() {}

}  // namespace engine

#include "engine/FileSizeSignal.h"

// Windows has no such signal: a quota fails the write itself.
void letFileSizeLimitFailWrites() {}

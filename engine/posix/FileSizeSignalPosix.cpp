#include <csignal>

#include "engine/FileSizeSignal.h"

namespace engine {

// Ignored, SIGXFSZ turns into EFBIG from the write that crossed the limit.
void letFileSizeLimitFailWrites() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace engine

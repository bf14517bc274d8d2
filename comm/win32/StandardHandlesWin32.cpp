#include "comm/StandardHandles.h"

namespace comm {

// A handle the door opens never becomes a standard one on Windows: a missing
// standard handle stays missing, and the line is judged as it is.
void fillClosedStandardHandles() {}

}  // namespace comm

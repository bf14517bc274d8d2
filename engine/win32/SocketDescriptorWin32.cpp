// Windows BBSes mark their sockets in DOOR32.SYS line 1 themselves (2), so
// the door never has to guess one from the handle alone there.
#include "engine/SocketDescriptor.h"

namespace engine {

bool descriptorIsStreamSocket(int) { return false; }

}  // namespace engine

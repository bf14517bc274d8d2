#include "engine/SocketDescriptor.h"

#include "comm/LineIo.h"
#include "comm/SocketCalls.h"

namespace engine {

// A connected stream socket is exactly a socket the link would take.
bool descriptorIsStreamSocket(int fd) { return fd >= 0 && comm::isSocket(fd) && comm::callerLineProblem(fd).empty(); }

}  // namespace engine

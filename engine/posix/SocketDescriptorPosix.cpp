#include <sys/socket.h>

#include "engine/SocketDescriptor.h"

bool descriptorIsStreamSocket(int fd) {
  if (fd < 0) return false;
  int type = 0;
  socklen_t size = sizeof type;
  sockaddr_storage peer{};
  socklen_t peerSize = sizeof peer;
  return getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &size) == 0 && type == SOCK_STREAM &&
         getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerSize) == 0;
}

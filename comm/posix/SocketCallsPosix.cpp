// The socket layer on POSIX sockets. The descriptor's own blocking mode is
// left as the BBS set it: every call asks not to wait through its flags.
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "comm/SocketCalls.h"

bool socketLayerStart() { return true; }

bool isSocket(int fd) {
  int type = 0;
  socklen_t len = sizeof type;
  return getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &len) == 0;
}

bool socketReadable(int fd) {
  pollfd p{fd, POLLIN, 0};
  return poll(&p, 1, 0) > 0;
}

long socketReceive(int fd, char* buffer, std::size_t count) {
  return recv(fd, buffer, count, MSG_DONTWAIT);
}

long socketSend(int fd, const char* data, std::size_t count) {
  return send(fd, data, count, MSG_DONTWAIT | MSG_NOSIGNAL);
}

void socketShutdown(int fd) { shutdown(fd, SHUT_RDWR); }

void socketClose(int fd) { close(fd); }

int socketLastError() { return errno; }

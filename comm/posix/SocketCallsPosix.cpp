// The socket layer on POSIX sockets. The descriptor's own blocking mode is
// left as the BBS set it: every call asks not to wait through its flags.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "comm/SocketCalls.h"

namespace comm {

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

int socketConnectLoopback(int port) {
  if (port <= 0 || port > 65535) {
    errno = EINVAL;
    return -1;
  }
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // A loopback connect is answered or refused at once, so it may block.
  int rc;
  do {
    rc = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    const int error = errno;
    close(fd);
    errno = error;
    return -1;
  }
  return fd;
}

void socketShutdown(int fd) { shutdown(fd, SHUT_RDWR); }

void socketClose(int fd) { close(fd); }

int socketLastError() { return errno; }

}  // namespace comm

/*
 * Makes a connected pair of loopback TCP sockets by listening on a free port, connecting to it and
 * accepting. On any failure both ends are -1.
 */
#include "tools/bbs/LoopbackConnection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>

#include "tools/bbs/LoopbackListener.h"

namespace bbs {

int connectToLoopback(int port) {
  // Close-on-exec keeps started doors from inheriting this end.
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The port is narrowed to 16 bits before going into network order.
  addr.sin_port = htons(static_cast<std::uint16_t>(port));
  if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

LoopbackConnection openLoopbackConnection() {
  LoopbackConnection line;
  LoopbackListener listener(0, 1);
  if (!listener.ok()) return line;
  line.caller = connectToLoopback(listener.port());
  if (line.caller < 0) return line;
  line.accepted = listener.accept();
  // The connected end is closed when accept fails, so a half pair is never returned.
  if (line.accepted < 0) {
    close(line.caller);
    line.caller = -1;
  }
  return line;
}

}  // namespace bbs

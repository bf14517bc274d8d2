#include "tools/bbs/LoopbackListener.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace bbs {

LoopbackListener::LoopbackListener(int port, int backlog) {
  fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd_ < 0) {
    error_ = std::strerror(errno);
    return;
  }
  const int one = 1;
  setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the kernel choose a port; getsockname reads the chosen one back into addr for
  // port_.
  addr.sin_port = htons(static_cast<std::uint16_t>(port));
  socklen_t len = sizeof addr;
  if (bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd_, backlog) != 0 ||
      getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    error_ = std::strerror(errno);
    close();
    return;
  }
  port_ = ntohs(addr.sin_port);
}

LoopbackListener::~LoopbackListener() { close(); }

void LoopbackListener::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

int LoopbackListener::accept() {
  if (fd_ < 0) return -1;
  int client = ::accept(fd_, nullptr, nullptr);
  if (client >= 0 && client <= 2) {  // keep the door's standard streams apart from the caller
    // Neither accept nor F_DUPFD sets close-on-exec, so the moved descriptor still reaches the
    // door; when the dup fails, client becomes -1.
    const int moved = fcntl(client, F_DUPFD, 3);
    ::close(client);
    client = moved;
  }
  return client;
}

}  // namespace bbs

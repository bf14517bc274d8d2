#pragma once
// Helpers for the link tests on POSIX: a socket pair standing in for the
// BBS's connection, and reads and writes on descriptors.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "LinkTestCommon.h"
#include "comm/CommLink.h"
#include "comm/TelnetLink.h"

namespace comm {

inline bool readable(int fd, int ms) {
  pollfd p{fd, POLLIN, 0};
  return poll(&p, 1, ms) > 0 && (p.revents & (POLLIN | POLLHUP | POLLERR));
}

// Reads until want bytes came or ms passed without any.
inline std::string readBytes(int fd, std::size_t want, int ms = 2000) {
  std::string got;
  char buffer[4096];
  while (got.size() < want && readable(fd, ms)) {
    const ssize_t n = read(fd, buffer, std::min(sizeof buffer, want - got.size()));
    if (n <= 0) break;
    got.append(buffer, static_cast<std::size_t>(n));
  }
  return got;
}

inline void writeBytes(int fd, const std::string& bytes) {
  ASSERT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
}

inline bool descriptorIsOpen(int fd) { return fcntl(fd, F_GETFD) != -1; }
inline int statusFlags(int fd) { return fcntl(fd, F_GETFL); }

// CPU time this process used, in milliseconds.
inline double processCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1000.0 + static_cast<double>(ts.tv_nsec) / 1e6;
}

struct SocketPair {
  int door = -1;    // the end the BBS hands to the door
  int caller = -1;  // the caller's end
  SocketPair() {
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) == 0) {
      door = ends[0];
      caller = ends[1];
    }
  }
  ~SocketPair() {
    if (door >= 0) close(door);
    if (caller >= 0) close(caller);
  }
  void hangUp() {
    close(caller);
    caller = -1;
  }
};

// The BBS's side: a listener on 127.0.0.1, any free port.
struct BbsListener {
  int fd = -1;
  int port = 0;
  BbsListener() {
    fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (bind(fd, reinterpret_cast<sockaddr*>(&a), len) != 0 || listen(fd, 1) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0)
      return;
    port = ntohs(a.sin_port);
  }
  ~BbsListener() { stop(); }
  // The door's connection, or -1 when none came within ms.
  int acceptDoor(int ms = 2000) { return readable(fd, ms) ? accept4(fd, nullptr, nullptr, SOCK_CLOEXEC) : -1; }
  void stop() {
    if (fd >= 0) close(fd);
    fd = -1;
  }
};

}  // namespace comm

#pragma once
// Helpers for the link tests: the worker routines the engine would register,
// a socket pair standing in for the BBS's connection, and bounded waits.
#include <fcntl.h>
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

#include "comm/CommLink.h"
#include "comm/TelnetLink.h"

// The worker routines, as the engine registers them: each calls back into
// the link that started it.
inline void testEntryA(const WorkerContext& worker) {
  if (auto* t = dynamic_cast<TelnetLink*>(&worker.link))
    t->ReaderBody(worker.state);
  else
    worker.link.WorkerBody(worker.state);
}

inline void testEntryB(const WorkerContext& worker) {
  if (auto* t = dynamic_cast<TelnetLink*>(&worker.link))
    t->WriterBody(worker.state);
  else
    worker.link.WorkerBody(worker.state);
}

// Registers the routines.
inline void wire(CommLink& link) { link.SetThreadEntries(testEntryA, testEntryB); }

inline std::int64_t nowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Polls cond every millisecond for at most ms; true once it holds.
inline bool eventually(const std::function<bool()>& cond, int ms = 2000) {
  const std::int64_t end = nowMs() + ms;
  while (nowMs() < end) {
    if (cond()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return cond();
}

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

// Takes what the link received, waiting for count bytes at most ms.
inline std::string receive(CommLink& link, std::size_t count, int ms = 2000) {
  std::string got;
  eventually(
      [&] {
        while (link.InputWaiting() && got.size() < count) got.push_back(link.ReceiveByte());
        return got.size() >= count;
      },
      ms);
  return got;
}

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

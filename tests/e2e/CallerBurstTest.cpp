// A burst of callers at the BBS's listener, as after a network outage: all
// of them wait in its queue until the BBS gets to them, none is dropped to
// the kernel's retries.
#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "tools/bbs/LoopbackListener.h"

namespace e2e {
namespace {

constexpr int kBurst = 64;

int connectWithoutWaiting(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(static_cast<std::uint16_t>(port));
  connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  return fd;
}

// Connections waiting to be accepted (the kernel's count for a listener).
int waiting(int listener) {
  tcp_info info{};
  socklen_t len = sizeof info;
  if (getsockopt(listener, IPPROTO_TCP, TCP_INFO, &info, &len) != 0) return -1;
  return static_cast<int>(info.tcpi_unacked);
}

TEST(CallerBurst, EveryCallerOfABurstWaitsInTheQueueOfTheLaunchersListener) {
  bbs::LoopbackListener bbs(0, bbs::kCallerBacklog);
  ASSERT_TRUE(bbs.ok()) << bbs.error();
  std::vector<int> callers;
  for (int i = 0; i < kBurst; ++i) callers.push_back(connectWithoutWaiting(bbs.port()));
  // The handshakes end on the kernel's own time; the limit only keeps a
  // failing run from waiting for ever.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (waiting(bbs.fd()) < kBurst && std::chrono::steady_clock::now() < giveUp)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(waiting(bbs.fd()), kBurst);
  int accepted = 0;
  pollfd ready{bbs.fd(), POLLIN, 0};
  while (accepted < kBurst && poll(&ready, 1, 0) == 1) {
    const int line = bbs.accept();
    if (line < 0) break;
    close(line);
    ++accepted;
  }
  EXPECT_EQ(accepted, kBurst);
  for (const int fd : callers) close(fd);
}

}  // namespace
}  // namespace e2e

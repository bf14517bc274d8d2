// Bytes per second through a telnet link to a loopback TCP socket, beside a
// plain write() loop of the same bytes in the same run:
//   send per line   vs  write() per line
//   send per byte   vs  write() per byte
// Each figure is the best of three runs, timed until the far end has read
// every byte; once with the socket as accepted and once with TCP_NODELAY,
// as some BBSes set it.   link_throughput [text-megabytes] [byte-megabytes]
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "comm/TelnetLink.h"

namespace {

// The caller's side: reads everything and tells how much came.
class Receiver {
 public:
  explicit Receiver(int fd) : fd_(fd), thread_([this] { run(); }) {}
  ~Receiver() {
    shutdown(fd_, SHUT_RDWR);
    thread_.join();
  }
  void waitFor(long long total) {
    std::unique_lock<std::mutex> hold(mutex_);
    grew_.wait(hold, [&] { return received_ >= total; });
  }
  long long received() {
    std::lock_guard<std::mutex> hold(mutex_);
    return received_;
  }

 private:
  void run() {
    static char buffer[1 << 16];
    for (;;) {
      const ssize_t n = read(fd_, buffer, sizeof buffer);
      if (n <= 0) return;
      {
        std::lock_guard<std::mutex> hold(mutex_);
        received_ += n;
      }
      grew_.notify_all();
    }
  }
  int fd_;
  std::mutex mutex_;
  std::condition_variable grew_;
  long long received_ = 0;
  std::thread thread_;
};

struct Connection {
  int door = -1;
  int caller = -1;
};

Connection loopbackConnection(bool noDelay) {
  Connection c;
  const int listener = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      listen(listener, 1) != 0 || getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    std::perror("listen");
    std::exit(1);
  }
  c.caller = socket(AF_INET, SOCK_STREAM, 0);
  if (connect(c.caller, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    std::perror("connect");
    std::exit(1);
  }
  c.door = accept(listener, nullptr, nullptr);
  close(listener);
  if (noDelay) {
    const int one = 1;
    setsockopt(c.door, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  }
  return c;
}

double seconds(const std::function<void()>& run) {
  const auto start = std::chrono::steady_clock::now();
  run();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double best(const std::function<double()>& once) {
  double fastest = 1e30;
  for (int i = 0; i < 3; ++i) fastest = std::min(fastest, once());
  return fastest;
}

void writeAll(int fd, const char* data, std::size_t count) {
  while (count > 0) {
    const ssize_t n = write(fd, data, count);
    if (n <= 0) {
      std::perror("write");
      std::exit(1);
    }
    data += n;
    count -= static_cast<std::size_t>(n);
  }
}

// Runs body on a fresh link attached to the door's socket and times it until
// the receiver has every byte body sent.
double throughLink(Connection& c, Receiver& receiver, long long bytes,
                   const std::function<void(comm::CommLink&)>& body) {
  comm::TelnetLink link;
  link.keepOpen = true;
  const long long before = receiver.received();
  link.attach(c.door);
  receiver.waitFor(before + 6);  // the two announcements
  const long long start = receiver.received();
  return seconds([&] {
    body(link);
    receiver.waitFor(start + bytes);
  });
}

double plain(Receiver& receiver, long long bytes, const std::function<void()>& body) {
  const long long start = receiver.received();
  return seconds([&] {
    body();
    receiver.waitFor(start + bytes);
  });
}

void report(const char* what, long long bytes, double plainSeconds, double linkSeconds) {
  const double plainRate = static_cast<double>(bytes) / plainSeconds / 1e6;
  const double linkRate = static_cast<double>(bytes) / linkSeconds / 1e6;
  std::printf("%-22s plain write() %9.1f MB/s   link %9.1f MB/s   link/plain %.2f\n", what, plainRate, linkRate,
              linkRate / plainRate);
}

}  // namespace

int main(int argc, char** argv) {
  const long long textBytes = (argc > 1 ? std::atoll(argv[1]) : 64) * 1000000LL;
  const long long byteBytes = (argc > 2 ? std::atoll(argv[2]) : 2) * 1000000LL;

  // A screen line as the door sends it: colour codes and text, no 255.
  const std::string line = "\x1B[1;33mMeadowlark Run\x1B[0m  race 7  odds 5:1  purse $12,500        \r\n";
  const long long lines = textBytes / static_cast<long long>(line.size());
  const long long textTotal = lines * static_cast<long long>(line.size());

  for (bool noDelay : {false, true}) {
  Connection c = loopbackConnection(noDelay);
  Receiver receiver(c.caller);

  const double plainText = best([&] {
    return plain(receiver, textTotal, [&] {
      for (long long i = 0; i < lines; ++i) writeAll(c.door, line.data(), line.size());
    });
  });
  const double linkText = best([&] {
    return throughLink(c, receiver, textTotal, [&](comm::CommLink& link) {
      for (long long i = 0; i < lines; ++i) link.send(line);
    });
  });

  const double plainBytes = best([&] {
    return plain(receiver, byteBytes, [&] {
      for (long long i = 0; i < byteBytes; ++i) writeAll(c.door, &line[static_cast<std::size_t>(i) % line.size()], 1);
    });
  });
  const double linkBytes = best([&] {
    return throughLink(c, receiver, byteBytes, [&](comm::CommLink& link) {
      for (long long i = 0; i < byteBytes; ++i)
        link.send(std::string_view(&line[static_cast<std::size_t>(i) % line.size()], 1));
    });
  });

  std::printf("loopback TCP%s, %lld-byte lines, best of 3\n", noDelay ? " with TCP_NODELAY" : "",
              static_cast<long long>(line.size()));
  report("send per line", textTotal, plainText, linkText);
  report("send per byte", byteBytes, plainBytes, linkBytes);
  close(c.door);
  }
  return 0;
}

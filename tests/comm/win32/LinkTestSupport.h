#pragma once
// Helpers for the link tests on Windows: a loopback TCP pair standing in for
// the BBS's telnet connection, anonymous pipes, and reads and writes on them.
#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "LinkTestCommon.h"
#include "comm/CommLink.h"
#include "comm/SocketCalls.h"
#include "comm/TelnetLink.h"
#include "comm/win32/NativeHandle.h"

namespace comm {

// True when the event (or other waitable handle) is signalled within ms.
inline bool signalled(HANDLE h, int ms) { return WaitForSingleObject(h, static_cast<DWORD>(ms)) == WAIT_OBJECT_0; }

inline bool readable(SOCKET s, int ms) {
  fd_set set;
  FD_ZERO(&set);
  FD_SET(s, &set);
  timeval wait{ms / 1000, (ms % 1000) * 1000};
  return select(0, &set, nullptr, nullptr, &wait) > 0;
}

// Reads until want bytes came or ms passed without any.
inline std::string readBytes(SOCKET s, std::size_t want, int ms = 2000) {
  std::string got;
  char buffer[4096];
  while (got.size() < want && readable(s, ms)) {
    const int n = recv(s, buffer, static_cast<int>(std::min(sizeof buffer, want - got.size())), 0);
    if (n <= 0) break;
    got.append(buffer, static_cast<std::size_t>(n));
  }
  return got;
}

inline void writeBytes(SOCKET s, const std::string& bytes) {
  ASSERT_EQ(send(s, bytes.data(), static_cast<int>(bytes.size()), 0), static_cast<int>(bytes.size()));
}

// Reads from a pipe until want bytes came or ms passed without any.
inline std::string readPipe(HANDLE h, std::size_t want, int ms = 2000) {
  std::string got;
  std::int64_t quietSince = nowMs();
  while (got.size() < want && nowMs() - quietSince < ms) {
    DWORD waiting = 0;
    if (!PeekNamedPipe(h, nullptr, 0, nullptr, &waiting, nullptr)) break;
    if (waiting == 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      continue;
    }
    char buffer[4096];
    DWORD n = 0;
    if (!ReadFile(h, buffer, std::min<DWORD>(waiting, static_cast<DWORD>(std::min(sizeof buffer, want - got.size()))),
                  &n, nullptr))
      break;
    got.append(buffer, n);
    quietSince = nowMs();
  }
  return got;
}

inline void writePipe(HANDLE h, const std::string& bytes) {
  DWORD n = 0;
  ASSERT_TRUE(WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &n, nullptr));
  ASSERT_EQ(n, bytes.size());
}

inline bool handleIsOpen(HANDLE h) {
  DWORD flags = 0;
  return GetHandleInformation(h, &flags) != 0;
}

// CPU time this process used, in milliseconds.
inline double processCpuMs() {
  FILETIME created, exited, kernel, user;
  GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
  auto ms = [](const FILETIME& t) {
    return static_cast<double>((static_cast<std::uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 10000.0;
  };
  return ms(kernel) + ms(user);
}

// A listener on 127.0.0.1 at a free port.
struct Listener {
  SOCKET s = INVALID_SOCKET;
  int port = 0;
  Listener() {
    socketLayerStart();
    s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    SetHandleInformation(reinterpret_cast<HANDLE>(s), HANDLE_FLAG_INHERIT, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int len = sizeof a;
    if (bind(s, reinterpret_cast<sockaddr*>(&a), len) != 0 || listen(s, 4) != 0 ||
        getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) != 0)
      return;
    port = ntohs(a.sin_port);
  }
  ~Listener() { stop(); }
  SOCKET acceptOne(int ms = 2000) { return readable(s, ms) ? accept(s, nullptr, nullptr) : INVALID_SOCKET; }
  void stop() {
    if (s != INVALID_SOCKET) closesocket(s);
    s = INVALID_SOCKET;
  }
};

// A connected loopback pair: the end the BBS accepted and hands to the door,
// made as a BBS makes it, and the caller's end.
struct SocketPair {
  SOCKET door = INVALID_SOCKET;
  SOCKET caller = INVALID_SOCKET;
  SocketPair() {
    Listener listener;
    caller = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<u_short>(listener.port));
    if (connect(caller, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) return;
    door = listener.acceptOne();
    // A child process given the door's end must not hold the caller's too,
    // or closing it here would not end the connection.
    SetHandleInformation(reinterpret_cast<HANDLE>(caller), HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(reinterpret_cast<HANDLE>(door), HANDLE_FLAG_INHERIT, 0);
  }
  ~SocketPair() {
    if (door != INVALID_SOCKET) closesocket(door);
    if (caller != INVALID_SOCKET) closesocket(caller);
  }
  int doorHandle() const { return handleNumberOf(door); }
  void hangUp() {
    closesocket(caller);
    caller = INVALID_SOCKET;
  }
};

// An anonymous pipe: synchronous at both ends, as a BBS's redirected
// standard handles are.
struct Pipe {
  HANDLE readEnd = nullptr;
  HANDLE writeEnd = nullptr;
  explicit Pipe(DWORD size = 0) { CreatePipe(&readEnd, &writeEnd, nullptr, size); }
  ~Pipe() {
    closeRead();
    closeWrite();
  }
  void closeRead() {
    if (readEnd) CloseHandle(readEnd);
    readEnd = nullptr;
  }
  void closeWrite() {
    if (writeEnd) CloseHandle(writeEnd);
    writeEnd = nullptr;
  }
};

}  // namespace comm

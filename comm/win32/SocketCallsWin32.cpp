// The socket layer on Windows Sockets. The BBS's socket keeps the mode the
// BBS gave it: nothing here switches it to non-blocking or ties it to an
// event; a call that must not wait looks with select first.
#include <winsock2.h>
#include <ws2tcpip.h>


#include "comm/SocketCalls.h"
#include "comm/win32/NativeHandle.h"

namespace comm {

namespace {

bool ready(SOCKET s, bool forWriting) {
  fd_set set;
  FD_ZERO(&set);
  FD_SET(s, &set);
  timeval now{0, 0};
  const int rc = forWriting ? select(0, nullptr, &set, nullptr, &now) : select(0, &set, nullptr, nullptr, &now);
  return rc > 0;
}

}  // namespace

bool socketLayerStart() {
  // Winsock counts its starts, so each caller starts it for itself and no
  // flag has to be kept; the process's end stops it.
  WSADATA data{};
  return WSAStartup(MAKEWORD(2, 2), &data) == 0;
}

bool isSocket(int handle) {
  if (!socketLayerStart()) return false;
  int type = 0;
  int len = sizeof type;
  return getsockopt(socketOf(handle), SOL_SOCKET, SO_TYPE, reinterpret_cast<char*>(&type), &len) == 0;
}

bool socketReadable(int handle) { return ready(socketOf(handle), false); }

long socketReceive(int handle, char* buffer, std::size_t count) {
  if (!socketReadable(handle)) {
    WSASetLastError(WSAEWOULDBLOCK);
    return -1;
  }
  const int n = recv(socketOf(handle), buffer, static_cast<int>(count), 0);
  return n == SOCKET_ERROR ? -1 : n;
}

long socketSend(int handle, const char* data, std::size_t count) {
  if (!ready(socketOf(handle), true)) {
    WSASetLastError(WSAEWOULDBLOCK);
    return -1;
  }
  const int n = send(socketOf(handle), data, static_cast<int>(count), 0);
  return n == SOCKET_ERROR ? -1 : n;
}

int socketConnectLoopback(int port) {
  if (port <= 0 || port > 65535) {
    WSASetLastError(WSAEINVAL);
    return -1;
  }
  if (!socketLayerStart()) return -1;
  // Not inherited by programs the door starts, as close-on-exec on POSIX.
  SOCKET s = WSASocketW(AF_INET, SOCK_STREAM, IPPROTO_TCP, nullptr, 0, WSA_FLAG_OVERLAPPED | WSA_FLAG_NO_HANDLE_INHERIT);
  if (s == INVALID_SOCKET && WSAGetLastError() == WSAEINVAL) {
    s = WSASocketW(AF_INET, SOCK_STREAM, IPPROTO_TCP, nullptr, 0, WSA_FLAG_OVERLAPPED);
    if (s != INVALID_SOCKET) SetHandleInformation(reinterpret_cast<HANDLE>(s), HANDLE_FLAG_INHERIT, 0);
  }
  if (s == INVALID_SOCKET) return -1;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<u_short>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // A loopback connect is answered or refused at once, so it may block.
  if (connect(s, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    const int error = WSAGetLastError();
    closesocket(s);
    WSASetLastError(error);
    return -1;
  }
  return handleNumberOf(s);
}

void socketShutdown(int handle) { shutdown(socketOf(handle), SD_BOTH); }

void socketClose(int handle) {
  // An inherited socket Winsock does not know (under Wine) is still a handle.
  if (closesocket(socketOf(handle)) != 0 && WSAGetLastError() == WSAENOTSOCK) CloseHandle(nativeHandleOf(handle));
}

int socketLastError() { return WSAGetLastError(); }

}  // namespace comm

#pragma once
// Thin wrappers over the socket calls the telnet link makes, one per call.
// None of them waits: the workers wait in poll, where a stop can reach them.
#include <cstddef>

namespace comm {

// Makes sure the socket layer is started; nothing to do on POSIX.
bool socketLayerStart();
bool isSocket(int fd);
// True when the socket has bytes (or an end) to read; returns at once.
bool socketReadable(int fd);
// Receives what is there; -1 with EAGAIN when nothing is.
long socketReceive(int fd, char* buffer, std::size_t count);
// Sends what fits now; never raises the broken-pipe signal.
long socketSend(int fd, const char* data, std::size_t count);
// A connection to a port on 127.0.0.1 (never another host), close-on-exec;
// -1 with socketLastError() when nothing answers there.
int socketConnectLoopback(int port);
void socketShutdown(int fd);
void socketClose(int fd);
int socketLastError();

}  // namespace comm

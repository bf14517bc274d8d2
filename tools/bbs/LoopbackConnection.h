#pragma once
// The caller's side of a loopback line.
namespace bbs {

// A connection to a listener on this machine: the connected descriptor
// (close-on-exec), or -1.
int connectToLoopback(int port);

// Both ends of a fresh loopback connection: the caller's, and the one the BBS
// accepted, which a door can inherit. -1 in both when it could not be made.
struct LoopbackConnection {
  int caller = -1;
  int accepted = -1;
};
LoopbackConnection openLoopbackConnection();

}  // namespace bbs

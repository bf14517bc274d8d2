#pragma once
// The BBS's telnet side for a door that does not take the caller's socket:
// the caller's telnet is answered and taken out here, the door's bytes go to
// the caller with every 255 doubled, and either side's end closes the other.
// It runs on a thread of its own.
#include <atomic>
#include <memory>
#include <thread>

namespace bbs {

// What some BBSes do besides relaying.
struct RelayOptions {
  // Each LF the door sends reaches the caller as CR LF (WWIV's STDIO mode).
  bool lfToCrLf = false;
  // When the caller leaves, the door's end stays open until finish(): the
  // BBS signals the door instead (Synchronet).
  bool holdDoorSide = false;
  // A terminal the BBS reads and throws away (ENiGMA's node-pty in socket
  // mode), so that a door writing to it never blocks. Not taken.
  int drain = -1;
  // Each 255 the door sends is doubled for the telnet caller; a BBS that
  // does not (Mystic) passes it on alone.
  bool doubleIac = true;
  // No telnet filter on the caller's bytes: each 255 is dropped with the two
  // bytes after it and Ctrl-C is dropped, the rest passed as sent, CR NUL
  // too (WWIV's STDIO mode).
  bool skipIacThree = false;
};

class TelnetRelay {
 public:
  // Relays between the telnet caller and the door's input (toDoor) and
  // output (fromDoor), which may be one descriptor (a pseudo-terminal's
  // master, a socket). Takes all of them.
  static std::unique_ptr<TelnetRelay> start(int caller, int toDoor, int fromDoor, RelayOptions options = {});
  // The same once the door has connected back to listener (taken too);
  // when it does not within waitMs, the caller is let go.
  static std::unique_ptr<TelnetRelay> startConnectBack(int caller, int listener, int waitMs,
                                                       RelayOptions options = {});

  ~TelnetRelay();
  TelnetRelay(const TelnetRelay&) = delete;
  TelnetRelay& operator=(const TelnetRelay&) = delete;

  // Waits up to ms for the relay to end by itself (the door's last screen
  // reaching the caller), then stops it.
  void finish(int ms);
  // The caller's end closed while the door was still there.
  bool callerGone() const { return callerGone_.load(); }
  // A connect-back door did not connect in time.
  bool doorNeverCame() const { return doorNeverCame_.load(); }

 private:
  TelnetRelay(int caller, int toDoor, int fromDoor, int listener, int waitMs, RelayOptions options);
  void run();
  bool acceptDoor();
  void closeAll();

  int caller_, toDoor_, fromDoor_, listener_;
  int waitMs_;
  RelayOptions options_;
  int stopPipe_[2] = {-1, -1};
  std::atomic<bool> done_{false};
  std::atomic<bool> callerGone_{false};
  std::atomic<bool> doorNeverCame_{false};
  int iacLeft_ = 0;  // bytes still to drop after a 255 (skipIacThree)
  bool stopped_ = false;  // told to stop by finish(); the relay's thread only
  std::thread thread_;
};

}  // namespace bbs

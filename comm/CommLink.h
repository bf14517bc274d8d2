#pragma once
// The connection to the caller behind one interface. The engine's thread makes
// every call; the link's own pump (its worker threads, started by attach and
// joined by release) moves bytes between its queues and the line.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "base/PString.h"
#include "base/Waitable.h"

namespace comm {

struct LinkState;
class LinkWorkers;

class CommLink {
 public:
  CommLink();
  CommLink(const CommLink&) = delete;
  CommLink& operator=(const CommLink&) = delete;
  // Releases; the line is then closed unless keepOpen leaves the BBS's
  // handle open.
  virtual ~CommLink();

  // Takes the line the BBS handed over (for a connect-back link, the port to
  // connect to) and starts the pump. On failure initFailed is set, errorText
  // says why, and the link reads as hung up.
  virtual void attach(std::int32_t handle) = 0;
  // False only once the line is known to be gone: a link with nothing to pump
  // (not attached yet, or released after a live session) is no hang-up.
  virtual bool isConnected();
  virtual bool inputWaiting();
  // Ready while inputWaiting would answer true or the connection is gone
  // (level-triggered), so the engine can sleep in its wait instead of
  // spinning; invalid if the link has none.
  virtual Waitable inputWaitable();
  // The next byte, waiting for it while connected; NUL when the connection
  // is gone and nothing is left.
  virtual char receive();
  // Queues all of bytes, waiting for room only while the caller is there
  // and the BBS has not hung up (comm/HangupWatch.h).
  virtual void send(std::string_view bytes);
  // Waits at most ms until everything queued is on its way to the line, the
  // line is gone or the BBS hung up.
  virtual void flush(int ms);

  // How send and flush wait for room: given at most ms, true once room may
  // have come (roomFreed). The session sets it so that these waits are its
  // own; unset, the link waits by itself.
  void setRoomWait(std::function<bool(int ms)> wait);
  // Ready once the writer has taken queued bytes, or the line went, since a
  // send or a flush began to wait for room; invalid if the link has none.
  Waitable roomWaitable();
  bool roomFreed();
  // Stops the pump and joins its threads; nothing of the link runs after
  // it. The line itself is left as it is.
  virtual void release();

  bool keepOpen = false;
  // The caller's terminal speaks UTF-8: output goes out as UTF-8 glyphs and
  // typed UTF-8 comes in as code page 437. Set before the handle is attached.
  bool utf8Caller = false;
  // Only the caller's keys arrive in UTF-8 (the BBS converts the door's
  // output itself): typed UTF-8 comes in as code page 437, output is as sent.
  bool utf8Keys = false;
  bool initFailed = false;
  PString<255> errorText;

 protected:
  enum class Workers { OneBothWays, ReaderAndWriter };
  // Starts the pump on state's line: one worker moving bytes both ways, or a
  // reader and a writer. False (and the link hung up) when it is already
  // running or something could not be had.
  bool startPump(std::shared_ptr<LinkState> state, Workers workers);
  // Stops the pump, interrupting a worker caught in a system call until it
  // notices, and joins every worker.
  void stopPump();
  // Attaching failed: the text is the link's error, and it reads as hung up.
  void attachFailed(const std::string& text);
  // Brings the workers' latest error into errorText.
  void takeWorkerError();

  std::shared_ptr<LinkState> state_;

 private:
  // Waits up to ms for room; the slice of its own wait is short, so that
  // it sees the BBS's hang-up, which no event of the link's reports.
  bool waitForRoom(int ms);

  std::unique_ptr<LinkWorkers> workers_;
  std::function<bool(int)> roomWait_;
  bool lineGone_ = false;  // seen gone by a pump that has since stopped, or never started
};

}  // namespace comm

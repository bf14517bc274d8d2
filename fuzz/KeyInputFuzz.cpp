// Fuzz target for the caller's keys and escape sequences as the door's one
// key reader takes them. The first byte says how the caller's bytes are cut
// into pieces and how long the caller pauses before each next piece; the
// rest is what the caller types. The keys are read until the caller has
// sent everything and the door waits for more. Checks that every key is
// one the caller typed, in order (a cursor key, read as 0, from an ESC and
// a later cursor letter), that ESC never comes through, and that without
// pauses the pieces give the same keys as one block.
// A CR key may also stand for a typed LF: how line ends are read is the
// reader's own choice.
// Seeds: fuzz/seeds/KeyInput/.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "FuzzClock.h"
#include "comm/CommLink.h"
#include "console/LocalConsole.h"
#include "console/LocalKeyboard.h"
#include "engine/DoorContext.h"
#include "engine/KeyInput.h"
#include "engine/ProcessExit.h"
#include "engine/Session.h"
#include "engine/SessionLifecycle.h"

using namespace engine;

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

// A caller's line whose bytes arrive piece by piece.
class FuzzLink final : public comm::CommLink {
 public:
  std::deque<char> input;

  void attach(std::int32_t) override {}
  bool isConnected() override { return true; }
  bool inputWaiting() override { return !input.empty(); }
  char receive() override {
    if (input.empty()) return '\0';
    const char c = input.front();
    input.pop_front();
    return c;
  }
  void send(std::string_view) override {}
  void flush(int) override {}
  void release() override {}
};

// The caller has sent everything and the door waits for more.
struct CallerDone {};

// Pieces of the caller's bytes, each arriving once the door waits and the
// pause after the one before has passed.
struct Caller {
  std::string bytes;
  std::size_t pieceSize = 1;
  std::int64_t pauseMs = 0;
  std::size_t sent = 0;
  std::int64_t nextAt = 0;
  FuzzLink* link = nullptr;
  FuzzClock* clock = nullptr;

  void sendPiece() {
    const std::size_t n = std::min(pieceSize, bytes.size() - sent);
    link->input.insert(link->input.end(), bytes.begin() + static_cast<std::ptrdiff_t>(sent),
                       bytes.begin() + static_cast<std::ptrdiff_t>(sent + n));
    sent += n;
    // Pauses stop after a while, so the time limit never comes into it.
    nextAt = clock->monotonicMs() + (clock->monotonicMs() < 20 * 60 * 1000 ? pauseMs : 0);
  }

  static bool onWait(void* context) {
    Caller& c = *static_cast<Caller*>(context);
    if (c.sent == c.bytes.size()) throw CallerDone{};
    if (c.clock->monotonicMs() < c.nextAt) return false;
    c.sendPiece();
    return true;
  }
};

FuzzClock* fuzzClock = nullptr;

// Every key the reader gives for the caller's bytes.
std::string readKeys(const std::string& bytes, std::size_t pieceSize, std::int64_t pauseMs) {
  DoorContextScope context;  // no local keyboard: only the caller types
  context.context().setClock(fuzzClock);
  session().door.minutesAllowed = 60;
  session().line.kind = CallerLineKind::Serial;
  session().engine.idleLimit = 4;
  // The session starts when the clock does: 10:00:00.
  session().engine.startHour = 10;
  fuzzClock->restart();
  auto owned = std::make_unique<FuzzLink>();
  Caller caller{bytes, pieceSize, pauseMs, 0, 0, owned.get(), fuzzClock};
  callerLink() = std::move(owned);
  fuzzClock->onWait = Caller::onWait;
  fuzzClock->context = &caller;
  // Waits stretch to a quarter second, as a busy system's may: a pause
  // then takes a few rounds, not thousands of one-millisecond polls.
  fuzzClock->minWaitMs = 250;
  if (!bytes.empty()) caller.sendPiece();

  std::string keys;
  try {
    for (;;) {
      keys += readKey();
      check(keys.size() <= bytes.size());
    }
  } catch (const CallerDone&) {
  } catch (const SessionExit&) {
    check(false);  // no hang-up, no time limit, no idle limit here
  }
  fuzzClock->onWait = nullptr;
  callerLink().reset();
  return keys;
}

// Whether the keys could have come from the bytes: each key a later byte,
// a cursor key an ESC and a later cursor letter.
bool keysFromBytes(const std::string& keys, const std::string& bytes) {
  std::size_t at = 0;
  for (const char key : keys) {
    if (key == 27) return false;
    if (key == 0) {
      at = bytes.find('\x1b', at);
      if (at == std::string::npos) return false;
      at = bytes.find_first_of("ABCD", at + 1);
    } else if (key == '\r') {
      at = bytes.find_first_of("\r\n", at);
    } else {
      at = bytes.find(key, at);
    }
    if (at == std::string::npos) return false;
    ++at;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static FuzzClock clock;
  fuzzClock = &clock;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t pieceSize = 1 + data[0] % 16;
  const std::int64_t pauseMs = 700 * (data[0] / 16 % 4);  // 0 to 2.1 s: past the escape time-out
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

  const std::string keys = readKeys(bytes, pieceSize, pauseMs);
  check(keysFromBytes(keys, bytes));
  if (pauseMs == 0) check(readKeys(bytes, bytes.size(), 0) == keys);
  return 0;
}

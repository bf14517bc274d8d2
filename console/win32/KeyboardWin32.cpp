// Reads the console's input records without ever blocking in a read: only
// what GetNumberOfConsoleInputEvents says is there, and waits only through
// the clock service.
#include "console/win32/KeyboardWin32.h"

#include <algorithm>
#include <deque>
#include <vector>

#include "base/win32/Handle.h"
#include "console/Clock.h"
#include "console/win32/KeyEvents.h"

namespace console {

namespace {

class ConsoleKeyboard final : public LocalKeyboard {
 public:
  ConsoleKeyboard(HANDLE input, Clock& clock) : input_(input), clock_(clock) {}

  bool keyPressed() override {
    drain();
    return !keys_.empty();
  }

  int readKey() override {
    for (;;) {
      drain();
      if (!keys_.empty()) {
        const int k = keys_.front();
        keys_.pop_front();
        return k;
      }
      if (input_ == nullptr) return 0;
      const Waitable items[] = {waitable()};
      clock_.waitForAny(items, kWaitSliceMs);
    }
  }

  Waitable waitable() const override { return waitableOf(input_); }

 private:
  static constexpr int kWaitSliceMs = 1000;

  // Takes every record waiting, so that mouse, focus, size and key-up
  // records do not leave the handle signalled for a wait to spin on.
  void drain() {
    while (input_ != nullptr) {
      DWORD waiting = 0;
      if (!GetNumberOfConsoleInputEvents(input_, &waiting)) {
        input_ = nullptr;  // the console is gone
        return;
      }
      if (waiting == 0) return;
      INPUT_RECORD records[64];
      DWORD got = 0;
      if (!ReadConsoleInputW(input_, records, std::min<DWORD>(waiting, 64), &got) || got == 0) {
        input_ = nullptr;
        return;
      }
      for (DWORD i = 0; i < got; ++i)
        if (records[i].EventType == KEY_EVENT)
          for (int code : keyCodesOf(records[i].Event.KeyEvent)) keys_.push_back(code);
    }
  }

  HANDLE input_;
  Clock& clock_;
  std::deque<int> keys_;
};

}  // namespace

std::unique_ptr<LocalKeyboard> makeConsoleKeyboard(HANDLE input, Clock& clock) {
  return std::make_unique<ConsoleKeyboard>(input, clock);
}

}  // namespace console

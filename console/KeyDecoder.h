#pragma once
// Turns the bytes a terminal sends for key presses into PC key codes: a
// plain key as its code page 437 byte, an extended key (function keys,
// cursor keys) as 0 followed by its scan code; a NUL the terminal sends is no
// key, so a 0 always has a scan code after it. Pure: the keyboard feeds it
// bytes and tells it when the pause after an escape byte has run out.
#include <cstdint>
#include <deque>
#include <string>

namespace scan {
constexpr int F1 = 59, F2 = 60, F3 = 61, F4 = 62, F5 = 63;
constexpr int F6 = 64, F7 = 65, F8 = 66, F9 = 67, F10 = 68;
constexpr int F11 = 133, F12 = 134;
constexpr int Home = 71, Up = 72, PageUp = 73, Left = 75, Right = 77;
constexpr int End = 79, Down = 80, PageDown = 81, Insert = 82, Delete = 83;
constexpr int ShiftTab = 15;
}  // namespace scan

class KeyDecoder {
 public:
  // How long to wait after an escape byte before it counts as the Escape key.
  static constexpr int kEscapeWaitMs = 30;

  void feed(std::uint8_t byte);
  // True while an escape sequence (or a UTF-8 character) is incomplete.
  bool pending() const { return !held_.empty(); }
  // Nothing more came in time: a lone escape is the Escape key (27); the
  // bytes of a cut sequence are delivered as they are.
  void timeout();

  bool hasKey() const { return !keys_.empty(); }
  int nextKey();  // -1 when none

 private:
  void finishEscape();
  void finishUtf8();
  void extended(int scanCode);

  std::string held_;  // bytes of the incomplete sequence
  int utf8Needed_ = 0;
  std::deque<int> keys_;
};

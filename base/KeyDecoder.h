#pragma once
// Turns the bytes a terminal sends for key presses into PC key codes: a
// plain key as its byte, an extended key (function keys, cursor keys) as 0
// followed by its scan code; a NUL the terminal sends is no key, so a 0
// always has a scan code after it. Pure: it is handed each byte with the
// time it came in, and says until when the bytes after an escape may take.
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

// How the bytes after an escape are read.
enum class EscapeForm {
  // The sysop's terminal: ANSI and xterm key sequences each as its PC key,
  // a lone escape as the Escape key (27), DEL as Backspace, typed UTF-8 as
  // code page 437.
  Terminal,
  // A caller's: an escape and the two bytes after it stand for the second,
  // a cursor letter for its cursor key; a sequence with a number is read to
  // its end and only a cursor key counts. An escape cut short stands for
  // nothing. Other bytes come as they are: the line already made them code
  // page 437.
  Caller,
};

class KeyDecoder {
 public:
  // escapeWaitMs: how long each byte of an escape sequence may take after
  // the one before it.
  KeyDecoder(EscapeForm form, int escapeWaitMs) : form_(form), escapeWaitMs_(escapeWaitMs) {}

  // A byte that comes after the wait has run out settles what is held first.
  void feed(std::uint8_t byte, std::int64_t atMs);
  // True while an escape sequence (or a UTF-8 character) is incomplete.
  bool pending() const { return !held_.empty(); }
  // How long from nowMs the held bytes still wait for the next (0 when
  // the wait has run out or nothing is held).
  int msLeft(std::int64_t nowMs) const;
  // Nothing more came in time: the held bytes count as what they are (see
  // EscapeForm).
  void timeout();

  bool hasKey() const { return !keys_.empty(); }
  int nextKey();  // -1 when none

 private:
  void feedTerminal(std::uint8_t byte);
  void feedCaller(std::uint8_t byte);
  void finishEscape();
  void finishUtf8();
  void extended(int scanCode);

  EscapeForm form_;
  int escapeWaitMs_;
  std::int64_t lastByteMs_ = 0;
  std::string held_;  // bytes of the incomplete sequence
  int utf8Needed_ = 0;
  std::deque<int> keys_;
};

#include "base/KeyDecoder.h"

#include <algorithm>

#include "base/Cp437.h"

namespace {

// Final letter of ESC [ x / ESC O x (modifier parameters ignored).
int letterKey(char c) {
  switch (c) {
    case 'A': return scan::Up;
    case 'B': return scan::Down;
    case 'C': return scan::Right;
    case 'D': return scan::Left;
    case 'H': return scan::Home;
    case 'F': return scan::End;
    case 'P': return scan::F1;
    case 'Q': return scan::F2;
    case 'R': return scan::F3;
    case 'S': return scan::F4;
    case 'Z': return scan::ShiftTab;
    default: return -1;
  }
}

// ESC [ n ~ (a modifier after ";" is ignored).
int tildeKey(int n) {
  switch (n) {
    case 1: case 7: return scan::Home;
    case 2: return scan::Insert;
    case 3: return scan::Delete;
    case 4: case 8: return scan::End;
    case 5: return scan::PageUp;
    case 6: return scan::PageDown;
    case 11: return scan::F1;
    case 12: return scan::F2;
    case 13: return scan::F3;
    case 14: return scan::F4;
    case 15: return scan::F5;
    case 17: return scan::F6;
    case 18: return scan::F7;
    case 19: return scan::F8;
    case 20: return scan::F9;
    case 21: return scan::F10;
    case 23: return scan::F11;
    case 24: return scan::F12;
    default: return -1;
  }
}

bool isFinal(std::uint8_t b) { return b >= 0x40 && b <= 0x7E; }

bool isCursorLetter(std::uint8_t b) { return b >= 'A' && b <= 'D'; }

// A caller's sequence with a number (ESC [ 2 ~, ESC [ 1 ; 5 A) is read this
// many bytes past its first digit for its final byte, then given up.
constexpr std::size_t kLongestCallerSequence = 3 + 16;

}  // namespace

void KeyDecoder::extended(int scanCode) {
  keys_.push_back(0);
  keys_.push_back(scanCode);
}

int KeyDecoder::nextKey() {
  if (keys_.empty()) return -1;
  int k = keys_.front();
  keys_.pop_front();
  return k;
}

int KeyDecoder::msLeft(std::int64_t nowMs) const {
  if (!pending()) return 0;
  const std::int64_t left = lastByteMs_ + escapeWaitMs_ - nowMs;
  return left > 0 ? static_cast<int>(left) : 0;
}

void KeyDecoder::feed(std::uint8_t b, std::int64_t atMs) {
  if (pending() && atMs - lastByteMs_ > escapeWaitMs_) timeout();
  lastByteMs_ = atMs;
  if (form_ == EscapeForm::Caller)
    feedCaller(b);
  else
    feedTerminal(b);
}

void KeyDecoder::feedCaller(std::uint8_t b) {
  if (held_.empty()) {
    if (b == 27)
      held_ = "\x1b";
    else if (b != 0)  // a NUL would make the next key read as a scan code
      keys_.push_back(b);
    return;
  }
  if (held_.size() == 1) {
    held_ += static_cast<char>(b);
    return;
  }
  if (held_.size() == 2 && !(held_[1] == '[' && b >= '0' && b <= '9')) {
    // The second byte after the escape is the key; an escape or a NUL
    // there is none.
    held_.clear();
    if (isCursorLetter(b))
      extended(letterKey(static_cast<char>(b)));
    else if (b != 0 && b != 27)
      keys_.push_back(b);
    return;
  }
  if (held_.size() > 2 && isFinal(b)) {
    held_.clear();
    if (isCursorLetter(b)) extended(letterKey(static_cast<char>(b)));
    return;
  }
  held_ += static_cast<char>(b);
  if (held_.size() >= kLongestCallerSequence) held_.clear();
}

void KeyDecoder::feedTerminal(std::uint8_t b) {
  if (utf8Needed_ > 0) {
    if ((b & 0xC0) == 0x80) {
      held_ += static_cast<char>(b);
      if (--utf8Needed_ == 0) finishUtf8();
      return;
    }
    // A broken character: drop it and read the byte afresh.
    held_.clear();
    utf8Needed_ = 0;
  }
  if (!held_.empty()) {
    // An escape byte in the middle of a sequence starts a new one.
    if (b == 27) {
      timeout();
      held_ = "\x1b";
      return;
    }
    held_ += static_cast<char>(b);
    finishEscape();
    return;
  }
  if (b == 27) {
    held_ = "\x1b";
  } else if (b == 0) {
    // No key: a 0 would make the next key read as a scan code.
  } else if (b == 127) {
    keys_.push_back(8);
  } else if (b < 0x80) {
    keys_.push_back(b);
  } else if ((b & 0xE0) == 0xC0) {
    held_ = static_cast<char>(b);
    utf8Needed_ = 1;
  } else if ((b & 0xF0) == 0xE0) {
    held_ = static_cast<char>(b);
    utf8Needed_ = 2;
  } else if ((b & 0xF8) == 0xF0) {
    held_ = static_cast<char>(b);
    utf8Needed_ = 3;
  }
  // Stray continuation bytes are dropped.
}

// Called with each new byte of an escape sequence in held_; decides whether
// the sequence is complete.
void KeyDecoder::finishEscape() {
  const std::string& s = held_;
  const std::uint8_t last = static_cast<std::uint8_t>(s.back());
  if (s.size() == 2) {
    if (last == '[' || last == 'O') return;
    // ESC and an ordinary key (Alt on many terminals): both keys count.
    keys_.push_back(27);
    held_.clear();
    feedTerminal(last);
    return;
  }
  if (s[1] == 'O') {
    // SS3: optional modifier digits, then a letter.
    if (last >= '0' && last <= '9') return;
    int k = letterKey(static_cast<char>(last));
    if (k >= 0) extended(k);
    held_.clear();
    return;
  }
  // CSI.
  if (s.size() == 3 && last == '[') return;  // the Linux console's ESC [ [ x
  if (s[2] == '[') {
    if (last >= 'A' && last <= 'E') extended(scan::F1 + (last - 'A'));
    held_.clear();
    return;
  }
  if (last < 0x20) {
    // Not a key sequence after all: hand the bytes over as they came.
    timeout();
    return;
  }
  if (!isFinal(last)) {
    // Parameters and intermediates; a runaway sequence is given up.
    if (s.size() > 16) held_.clear();
    return;
  }
  int k = -1;
  if (last == '~') {
    // Kept below any key's number once past it, so that a long number can
    // neither overflow nor wrap round to a key.
    int n = 0;
    for (std::size_t i = 2; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
      n = std::min(n * 10 + (s[i] - '0'), 1000);
    k = tildeKey(n);
  } else {
    k = letterKey(static_cast<char>(last));
  }
  if (k >= 0) extended(k);
  held_.clear();
}

void KeyDecoder::finishUtf8() {
  const auto* p = reinterpret_cast<const unsigned char*>(held_.data());
  char32_t cp = 0;
  if (held_.size() == 2)
    cp = ((p[0] & 0x1F) << 6) | (p[1] & 0x3F);
  else if (held_.size() == 3)
    cp = ((p[0] & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F);
  else
    cp = ((p[0] & 0x07) << 18) | ((p[1] & 0x3F) << 12) | ((p[2] & 0x3F) << 6) | (p[3] & 0x3F);
  held_.clear();
  int b = unicodeToCp437(cp);
  if (b >= 0x80) keys_.push_back(b);  // characters without a code page 437 form are dropped
}

void KeyDecoder::timeout() {
  if (form_ == EscapeForm::Caller) {
    held_.clear();
    return;
  }
  if (utf8Needed_ > 0) {
    held_.clear();
    utf8Needed_ = 0;
    return;
  }
  for (char c : held_)
    if (c != 0) keys_.push_back(static_cast<std::uint8_t>(c));
  held_.clear();
}

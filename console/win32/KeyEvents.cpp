#include "console/win32/KeyEvents.h"

#include "base/Cp437.h"
#include "base/KeyDecoder.h"

namespace console {

namespace {

// Shift, Ctrl and Alt leave these keys as they are, as on the POSIX
// terminal, so that the sysop's function keys work whatever else is held.
int extendedScan(WORD vk) {
  if (vk >= VK_F1 && vk <= VK_F10) return scan::F1 + (vk - VK_F1);
  switch (vk) {
    case VK_F11: return scan::F11;
    case VK_F12: return scan::F12;
    case VK_HOME: return scan::Home;
    case VK_UP: return scan::Up;
    case VK_PRIOR: return scan::PageUp;
    case VK_LEFT: return scan::Left;
    case VK_RIGHT: return scan::Right;
    case VK_END: return scan::End;
    case VK_DOWN: return scan::Down;
    case VK_NEXT: return scan::PageDown;
    case VK_INSERT: return scan::Insert;
    case VK_DELETE: return scan::Delete;
    default: return -1;
  }
}

// The PC's codes for Alt and a letter (the letter key's scan code) or a digit.
int altScan(WORD vk) {
  static constexpr int kLetters[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                       49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
  if (vk >= 'A' && vk <= 'Z') return kLetters[vk - 'A'];
  if (vk >= '1' && vk <= '9') return 120 + (vk - '1');
  if (vk == '0') return 129;
  return -1;
}

// The byte of a typed character: control codes and ASCII as they are, the
// rest through code page 437. -1 when it has no byte.
int characterByte(wchar_t ch) {
  if (ch >= 0xD800 && ch <= 0xDFFF) return -1;  // half of a character beyond code page 437
  if (ch < 0x80) return ch;
  const int b = unicodeToCp437(ch);
  return b >= 0x80 ? b : -1;
}

void append(std::vector<int>& out, const std::vector<int>& one, int times) {
  for (int i = 0; i < times; ++i) out.insert(out.end(), one.begin(), one.end());
}

}  // namespace

std::vector<int> keyCodesOf(const KEY_EVENT_RECORD& e) {
  const wchar_t ch = e.uChar.UnicodeChar;
  const DWORD state = e.dwControlKeyState;
  const bool alt = state & (LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED);
  const bool ctrl = state & (LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED);
  const bool shift = state & SHIFT_PRESSED;
  const bool enhanced = state & ENHANCED_KEY;
  std::vector<int> one;

  if (!e.bKeyDown) {
    // A character typed as Alt and its number on the keypad arrives with
    // the release of Alt.
    if (e.wVirtualKeyCode == VK_MENU && ch != 0) {
      const int b = characterByte(ch);
      if (b >= 0) one.push_back(b);
    }
    return one;
  }

  const int ext = extendedScan(e.wVirtualKeyCode);
  if (ext >= 0) {
    // With Alt held, the keypad's keys spell a character code rather than
    // move the cursor.
    const bool functionKey = e.wVirtualKeyCode >= VK_F1 && e.wVirtualKeyCode <= VK_F12;
    if (alt && !enhanced && !functionKey) return {};
    one = {0, ext};
  } else if (ch == '\t' && shift) {
    one = {0, scan::ShiftTab};
  } else if (alt && !ctrl) {
    // Alt and Ctrl together is AltGr, which types characters.
    const int a = altScan(e.wVirtualKeyCode);
    if (a >= 0) one = {0, a};
  } else if (ch != 0) {
    const int b = characterByte(ch);
    if (b >= 0) one = {b};
  } else if (e.wVirtualKeyCode == VK_ESCAPE) {
    one = {27};  // Wine's console on a terminal leaves the character out
  }
  std::vector<int> out;
  append(out, one, e.wRepeatCount > 0 ? e.wRepeatCount : 1);
  return out;
}

}  // namespace console

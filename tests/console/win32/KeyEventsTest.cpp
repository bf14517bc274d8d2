#include "console/win32/KeyEvents.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct KeyCase {
  const char* name;
  WORD vk;
  wchar_t ch;
  DWORD state;
  std::vector<int> codes;
  BOOL down = TRUE;
  WORD repeat = 1;
};

KEY_EVENT_RECORD eventOf(const KeyCase& c) {
  KEY_EVENT_RECORD e{};
  e.bKeyDown = c.down;
  e.wRepeatCount = c.repeat;
  e.wVirtualKeyCode = c.vk;
  e.uChar.UnicodeChar = c.ch;
  e.dwControlKeyState = c.state;
  return e;
}

constexpr DWORD kShift = SHIFT_PRESSED, kCtrl = LEFT_CTRL_PRESSED, kAlt = LEFT_ALT_PRESSED;
constexpr DWORD kAltGr = RIGHT_ALT_PRESSED | LEFT_CTRL_PRESSED, kGrey = ENHANCED_KEY, kNumLock = NUMLOCK_ON;

}  // namespace

TEST(KeyEvents, KeysBecomePcCodes) {
  const KeyCase cases[] = {
      // The sysop's function keys, with or without a modifier held.
      {"F1", VK_F1, 0, 0, {0, 59}},
      {"F5", VK_F5, 0, 0, {0, 63}},
      {"F10", VK_F10, 0, 0, {0, 68}},
      {"F11", VK_F11, 0, 0, {0, 133}},
      {"F12", VK_F12, 0, 0, {0, 134}},
      {"Shift-F7", VK_F7, 0, kShift, {0, 65}},
      {"Alt-F8", VK_F8, 0, kAlt, {0, 66}},
      // The grey cursor block and the keypad's with Num Lock off.
      {"Up", VK_UP, 0, kGrey, {0, 72}},
      {"Down", VK_DOWN, 0, kGrey, {0, 80}},
      {"Left", VK_LEFT, 0, kGrey, {0, 75}},
      {"Right", VK_RIGHT, 0, kGrey, {0, 77}},
      {"Home", VK_HOME, 0, kGrey, {0, 71}},
      {"End", VK_END, 0, kGrey, {0, 79}},
      {"PgUp", VK_PRIOR, 0, kGrey, {0, 73}},
      {"PgDn", VK_NEXT, 0, kGrey, {0, 81}},
      {"Ins", VK_INSERT, 0, kGrey, {0, 82}},
      {"Del", VK_DELETE, 0, kGrey, {0, 83}},
      {"keypad Up", VK_UP, 0, 0, {0, 72}},
      {"Ctrl-Right", VK_RIGHT, 0, kGrey | kCtrl, {0, 77}},
      {"Alt-grey Up", VK_UP, 0, kGrey | kAlt, {0, 72}},
      {"keypad 8 with Num Lock", VK_NUMPAD8, L'8', kNumLock, {'8'}},
      // Characters, control keys and Ctrl combinations the sysop types.
      {"a", 'A', L'a', 0, {'a'}},
      {"Shift-A", 'A', L'A', kShift, {'A'}},
      {"Enter", VK_RETURN, L'\r', 0, {13}},
      {"keypad Enter", VK_RETURN, L'\r', kGrey, {13}},
      {"Backspace", VK_BACK, L'\b', 0, {8}},
      {"Tab", VK_TAB, L'\t', 0, {9}},
      {"Shift-Tab", VK_TAB, L'\t', kShift, {0, 15}},
      {"Esc", VK_ESCAPE, 27, 0, {27}},
      {"Esc without its character", VK_ESCAPE, 0, 0, {27}},
      {"Ctrl-C", 'C', 3, kCtrl, {3}},
      {"Ctrl-X", 'X', 24, kCtrl, {24}},
      {"Ctrl-W", 'W', 23, kCtrl, {23}},
      {"Ctrl-Y", 'Y', 25, kCtrl | kShift, {25}},
      // Code page 437 beyond ASCII; what it lacks is dropped.
      {"e acute", 0xDE, 0x00E9, 0, {0x82}},
      {"pound", '3', 0x00A3, kShift, {0x9C}},
      {"light shade", 0, 0x2591, 0, {0xB0}},
      {"euro", 'E', 0x20AC, kAltGr, {}},
      {"half of a surrogate pair", 0, 0xD83D, 0, {}},
      // AltGr types characters; Alt alone gives the PC's Alt codes.
      {"AltGr-Q at sign", 'Q', L'@', kAltGr, {'@'}},
      {"Alt-X", 'X', L'x', kAlt, {0, 45}},
      {"Alt-C", 'C', L'c', kAlt, {0, 46}},
      {"Alt-1", '1', L'1', kAlt, {0, 120}},
      {"Alt-0", '0', L'0', kAlt, {0, 129}},
      {"Alt-comma", VK_OEM_COMMA, L',', kAlt, {}},
      // Alt and the keypad spell a character, which comes with Alt's release.
      {"Alt-keypad 1", VK_END, 0, kAlt, {}},
      {"Alt released with the character", VK_MENU, 0x2588, 0, {0xDB}, FALSE},
      // Nothing for lone modifiers, key releases or keys without a code.
      {"Shift alone", VK_SHIFT, 0, kShift, {}},
      {"Ctrl alone", VK_CONTROL, 0, kCtrl, {}},
      {"release of a", 'A', L'a', 0, {}, FALSE},
      {"release of F1", VK_F1, 0, 0, {}, FALSE},
      {"Caps Lock", VK_CAPITAL, 0, 0, {}},
      {"keypad 5 without Num Lock", VK_CLEAR, 0, 0, {}},
      // A held key repeats.
      {"three a's", 'A', L'a', 0, {'a', 'a', 'a'}, TRUE, 3},
      {"two Downs", VK_DOWN, 0, kGrey, {0, 80, 0, 80}, TRUE, 2},
      {"no repeat count", 'B', L'b', 0, {'b'}, TRUE, 0},
  };
  for (const KeyCase& c : cases) EXPECT_EQ(console::keyCodesOf(eventOf(c)), c.codes) << c.name;
}

#pragma once
// Text from a file or a caller, made safe to show on every caller's screen.
#include <string>
#include <string_view>

// The text with every byte a terminal could take as a command shown as a
// blank: the C0 controls (below 32, ESC among them) and 127, and 0x9B, 0x9C
// and 0x9D. Those three are the glyphs for cents, pound and yen in code page
// 437, but a terminal that takes 8-bit controls (the Linux console, xterm
// and others not set to UTF-8) reads them as CSI, ST and OSC, which start
// screen commands just as ESC [ and ESC ] do; the door cannot tell which
// terminal a caller has, so the glyphs are given up. A name read from a
// file is shown, never obeyed.
std::string controlsAsBlanks(std::string_view text);

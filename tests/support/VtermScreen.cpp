/*
 * Wraps a libvterm terminal so tests can read what a caller would see. feed turns CP437 bytes into
 * UTF-8 through the high-half table and writes them in. The readers fetch cells, mapping Unicode
 * back to CP437 and ANSI colour indices to PC order. Positions arrive 1-based and are shifted to
 * libvterm's 0-based VTermPos. A bell callback counts bells on the instance it belongs to.
 */
#include "VtermScreen.h"

#include <vterm.h>

#include <array>

namespace {

// Unicode for CP437 bytes 0x80-0xFF.
constexpr std::array<std::uint16_t, 128> kHighHalf = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C,
    0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320,
    0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// At most three bytes are needed, since the table holds only uint16_t code points; for example
// 0x00E9 gives 0xC3 0xA9.
void appendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

char toCp437(std::uint32_t cp) {
  // An empty cell comes back as code point 0 and reads as a blank; a character with no CP437 byte
  // reads as '?'.
  if (cp == 0) return ' ';
  if (cp < 0x80) return static_cast<char>(cp);
  // This searches the table in reverse: the index found is the byte's offset from 0x80.
  for (std::size_t i = 0; i < kHighHalf.size(); ++i)
    if (kHighHalf[i] == cp) return static_cast<char>(0x80 + i);
  return '?';
}

// ANSI colour order (red first) to PC order (blue first).
int pcFromAnsi(int index) {
  static constexpr int kMap[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  // The low three bits are reordered and the bright bit is kept, so ANSI 9 (bright red) gives 4 +
  // 8 = 12.
  return kMap[index & 7] + (index & 8);
}

}  // namespace

VtermScreen::VtermScreen(int rows, int columns) : rows_(rows), columns_(columns) {
  vt_ = vterm_new(rows, columns);
  vterm_set_utf8(vt_, 1);
  screen_ = vterm_obtain_screen(vt_);
  // The callbacks struct is static because libvterm keeps the pointer; every instance shares it,
  // and this is passed as the user data.
  static VTermScreenCallbacks callbacks{};
  callbacks.bell = &VtermScreen::onBell;
  vterm_screen_set_callbacks(screen_, &callbacks, this);
  vterm_screen_reset(screen_, 1);
}

VtermScreen::~VtermScreen() { vterm_free(vt_); }

int VtermScreen::onBell(void* self) {
  ++static_cast<VtermScreen*>(self)->bells_;
  // Returning 1 tells libvterm that the bell was handled.
  return 1;
}

void VtermScreen::feed(std::string_view bytes) {
  std::string utf8;
  utf8.reserve(bytes.size() * 2);
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80) utf8 += c;
    else appendUtf8(utf8, kHighHalf[b - 0x80]);
  }
  feedUtf8(utf8);
}

void VtermScreen::feedUtf8(std::string_view bytes) {
  vterm_input_write(vt_, bytes.data(), bytes.size());
  vterm_screen_flush_damage(screen_);
}

char VtermScreen::at(int column, int row) const {
  VTermScreenCell cell{};
  VTermPos pos{row - 1, column - 1};
  // A position off the screen reads as a blank.
  if (!vterm_screen_get_cell(screen_, pos, &cell)) return ' ';
  return toCp437(cell.chars[0]);
}

std::string VtermScreen::text(int column, int row, int length) const {
  std::string out;
  // The loop stops at the last column, so a length that runs past the edge returns fewer
  // characters.
  for (int c = column; c < column + length && c <= columns_; ++c) out += at(c, row);
  return out;
}

std::string VtermScreen::row(int row) const { return text(1, row, columns_); }

int VtermScreen::foreground(int column, int row) const {
  VTermScreenCell cell{};
  vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell);
  int index = 7;
  // A default or non-indexed colour reads as 7, and bold sets the bright bit before the reorder.
  if (VTERM_COLOR_IS_INDEXED(&cell.fg) && !VTERM_COLOR_IS_DEFAULT_FG(&cell.fg)) index = cell.fg.indexed.idx;
  if (cell.attrs.bold) index |= 8;
  return pcFromAnsi(index);
}

int VtermScreen::background(int column, int row) const {
  VTermScreenCell cell{};
  vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell);
  // Bold is ignored here, so the result stays in 0-7, and a default or non-indexed colour gives 0.
  if (!VTERM_COLOR_IS_INDEXED(&cell.bg) || VTERM_COLOR_IS_DEFAULT_BG(&cell.bg)) return 0;
  return pcFromAnsi(cell.bg.indexed.idx & 7);
}

int VtermScreen::rowContaining(std::string_view text) const {
  for (int r = 1; r <= rows_; ++r)
    if (row(r).find(text) != std::string::npos) return r;
  return 0;
}

int VtermScreen::cursorColumn() const {
  VTermPos pos;
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  return pos.col + 1;
}

int VtermScreen::cursorRow() const {
  VTermPos pos;
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  return pos.row + 1;
}

std::string VtermScreen::dump() const {
  std::string out;
  for (int r = 1; r <= rows_; ++r) {
    std::string line = row(r);
    // On an all-blank row find_last_not_of gives npos, and npos + 1 wraps to 0, which empties the
    // line.
    line.erase(line.find_last_not_of(' ') + 1);
    out += line;
    out += '\n';
  }
  return out;
}

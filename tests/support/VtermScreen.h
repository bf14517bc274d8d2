#pragma once
// What a caller's terminal shows after the door's bytes: libvterm, a real
// terminal emulator independent of the door's own, fed the code page 437
// bytes the door sent (turned into Unicode as a CP437 terminal would draw
// them), read back as CP437 text and PC colours.
#include <cstdint>
#include <string>
#include <string_view>

struct VTerm;
struct VTermScreen;

class VtermScreen {
 public:
  explicit VtermScreen(int rows = 25, int columns = 80);
  ~VtermScreen();
  VtermScreen(const VtermScreen&) = delete;
  VtermScreen& operator=(const VtermScreen&) = delete;

  // Code page 437 bytes, as a CP437 terminal takes them.
  void feed(std::string_view bytes);
  // UTF-8 as the caller's UTF-8 terminal takes it: libvterm decodes it
  // itself, a character cut between two feeds included.
  void feedUtf8(std::string_view bytes);

  // Positions are (column, row), 1-based, as the door's gotoXY takes them.
  // Text is CP437; an empty cell reads as a blank.
  std::string row(int row) const;
  std::string text(int column, int row, int length) const;
  char at(int column, int row) const;
  // PC colours: foreground 0-15 (bold makes 0-7 bright), background 0-7.
  int foreground(int column, int row) const;
  int background(int column, int row) const;
  // The first row (from the top) holding the text; 0 when none does.
  int rowContaining(std::string_view text) const;
  int cursorColumn() const;
  int cursorRow() const;
  int bells() const { return bells_; }
  // Every row, one per line, with trailing blanks cut; for failure messages.
  std::string dump() const;

 private:
  static int onBell(void* self);
  VTerm* vt_;
  VTermScreen* screen_;
  int rows_, columns_;
  int bells_ = 0;
};

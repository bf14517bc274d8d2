/*
 * Lists the index entries, numbered from 1, in three coloured columns of 20 a page, and asks after
 * each full page whether to go on. It then reads a guest number. The number is returned as typed,
 * without being checked against the count.
 */
#include "ledger/GuestPicker.h"

#include <string>

#include "kit/KeyboardInput.h"
#include "kit/Printf.h"
#include "kit/ScreenOutput.h"
#include "kit/TextNumbers.h"
#include "ledger/ShownField.h"

namespace ledger {

namespace {

// Column starts; with kColumnEnds these give each entry its room.
constexpr int kColumns[3] = {1, 26, 52};
// Where each column's text must end: a blank before the next column.
constexpr int kColumnEnds[3] = {24, 50, kLastUsableColumn};
constexpr int kRowsPerColumn = 20;

}  // namespace

int pickGuest(DoorState& state) {
  refreshBook(state);
  const int count = state.index.count;
  int next = 1;
  for (;;) {
    kit::clearScreen();
    for (int c = 0; c < 3; ++c) {
      // next runs across columns and pages, so the count stops the listing in the middle of a
      // column.
      for (int row = 1; row <= kRowsPerColumn && next <= count; ++row, ++next) {
        const std::string number = std::to_string(next) + " ";
        // For guest 7 in the first column, "7 " takes 2, so the room is 24 - 1 + 1 - 2 = 22.
        const int room = kColumnEnds[c] - kColumns[c] + 1 - static_cast<int>(number.size());
        kit::setCursor(kColumns[c], row);
        kit::setColor(15, 0);
        kit::write(number);
        kit::setColor(state.sysop.listColors[c], 0);
        kit::printf("%s\n\r", shownField(state.index.entry(next), room));
      }
    }
    kit::setColor(15, 0);
    // Asked before every page that would replace this one, the last too.
    if (next <= count) {
      kit::setCursor(1, 22);
      kit::write("More Names? (Y,N) [ENTER=Y]");
      const char key = kit::getKey();
      if (key == 'N' || key == 'n') break;
    }
    if (next > count) break;
  }
  kit::setColor(15, 0);
  kit::setCursor(1, 22);
  kit::write(std::string(44, ' '));
  kit::setCursor(1, 22);
  kit::write("Enter Guest Number: ");
  return kit::leadingNumber(kit::inputLine(5, 32, 254));
}

}  // namespace ledger

#include "ledger/ViewGuest.h"

#include <string>

#include "kit/KeyboardInput.h"
#include "kit/Printf.h"
#include "kit/ScreenOutput.h"
#include "ledger/EntryLayout.h"
#include "ledger/FileErrors.h"
#include "ledger/GuestPicker.h"
#include "ledger/ShownField.h"

namespace ledger {

namespace {

void answerLine(const DoorState& state, const GuestRecord& record, int question, int row, int column) {
  const auto k = static_cast<std::size_t>(question);
  const std::string label = shownField(state.questions.headings[k], roomFrom(column)) + ": ";
  kit::setCursor(column, row);
  kit::setColor(9, 0);
  kit::write(label);
  kit::setColor(15, 0);
  // The right column has 26 columns; a long answer is cut there rather than
  // wrap over the next row's heading.
  kit::printf("%s\n\r", shownField(record.answers[k], roomFrom(column) - static_cast<int>(label.size())));
}

}  // namespace

void viewGuest(DoorState& state, int n) {
  kit::clearScreen();
  refreshBook(state);
  if (state.index.count == 0) {
    kit::write("There are no guests registered. \n\rSelect R to register. \n\r(KEY)\n\r");
    kit::setCursor(1, 23);
    kit::getKey();
    return;
  }
  if (n == 0) n = pickGuest(state);
  if (n < 1 || n > state.index.count) return;
  Loaded<GuestRecord> guest = loadGuest(state.folder, n);
  // Without its file there is nothing of this guest to show; another
  // guest's answers must not appear under this name.
  if (!guest.ok()) return showFileError(guest.status);
  const GuestRecord& record = guest.value;

  kit::clearScreen();
  kit::setColor(15, 1);
  kit::write(std::string(80, ' '));
  kit::setCursor(20, 1);
  kit::printf("Viewing Visitor Ledger for %s \n\r", shownField(state.index.entry(n), roomFrom(47) - 1));
  int row = 2;
  for (int q : kLeftColumnQuestions) answerLine(state, record, q, row++, 1);
  kit::setCursor(1, row);
  kit::setColor(9, 0);
  kit::printf("%s: \n\r", shownField(state.questions.headings[kFootQuestion], roomFrom(1)));
  kit::setCursor(1, row + 1);
  kit::setColor(15, 0);
  kit::printf("%s\n\r", shownField(record.answers[kFootQuestion], roomFrom(1)));
  row = 2;
  for (int q : kRightColumnQuestions) answerLine(state, record, q, row++, 54);
  kit::setColor(9, 0);
  kit::setCursor(1, 23);
  kit::getKey();
}

}  // namespace ledger

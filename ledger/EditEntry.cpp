/*
 * Shows a guest's answers as 29 numbered items in two columns, lets the caller retype them one at
 * a time, and saves the caller's own entry only when something changed. editOwnEntry refreshes the
 * index to find the caller's number, turns away callers without a usable name, loads the record
 * and hands a copy to editAnswers. The record as loaded goes to saveGuest beside the edited copy.
 * editAnswers redraws the whole screen each round and compares against a snapshot taken on entry.
 */
#include "ledger/EditEntry.h"

#include <string>

#include "kit/KeyboardInput.h"
#include "kit/Printf.h"
#include "kit/ScreenOutput.h"
#include "kit/TextNumbers.h"
#include "ledger/EntryLayout.h"
#include "ledger/FileErrors.h"
#include "ledger/NoGuestName.h"
#include "ledger/ShownField.h"

namespace ledger {

namespace {

constexpr int kWidth = 80;

void notRegistered() {
  kit::setColor(9, 0);
  kit::write("\n\r\n\r\n\r                      You have not registered yet!\n\r");
  kit::write("              You may register by selcting R at the main menu!\n\r");
  kit::setCursor(1, 23);
  kit::getKey();
}

void drawItem(const DoorState& state, const GuestRecord& record, int item, int row, int column) {
  // Items map to questions through kEditItemTable, so item 14 shows question 11: the screen
  // follows the view's order, not the question numbers.
  const auto k = static_cast<std::size_t>(kEditItemTable[static_cast<std::size_t>(item - 1)].question);
  const std::string label = std::to_string(item) + " " + shownField(state.questions.headings[k], roomFrom(column)) + ": ";
  kit::setCursor(column, row);
  kit::setColor(12, 0);
  kit::write(label);
  kit::setColor(15, 0);
  // Item 20's answer may be longer than its row has room for; what does not
  // fit would wrap under the item prompt, where it could not be read anyway.
  kit::write(shownField(record.answers[k], roomFrom(column) - static_cast<int>(label.size())));
}

void drawItems(const DoorState& state, const GuestRecord& record) {
  kit::setColor(15, 0);
  kit::clearScreen();
  kit::setColor(15, 4);
  kit::write(std::string(kWidth, ' '));
  kit::setCursor(25, 1);
  kit::printf("Modifying Visitor Ledger for %s \n\r", shownField(record.answers[2], roomFrom(54) - 1));
  // Items 1 to 20 take rows 2 to 21 on the left; items 21 to 29 take rows 2 to 10 at column 51
  // (item 21 is row 2, item 29 is row 10).
  for (int item = 1; item <= 20; ++item) drawItem(state, record, item, item + 1, 1);
  for (int item = 21; item <= kEditItems; ++item) drawItem(state, record, item, item - 19, 51);
}

}  // namespace

bool editAnswers(const DoorState& state, GuestRecord& record) {
  // The snapshot that the final comparison is made against.
  const GuestRecord before = record;
  for (;;) {
    drawItems(state, record);
    kit::setCursor(1, 22);
    kit::write("Enter number of item you want to modify (ENTER to Quit):");
    // Any number outside 1 to 29 leaves the loop.
    const int item = kit::leadingNumber(kit::inputLine(5, 32, 127));
    kit::setCursor(1, 22);
    // Blanks the prompt so the question text can take its place.
    kit::write(std::string(67, ' '));
    kit::setCursor(1, 22);
    if (item < 1 || item > kEditItems) break;
    const EditItem& e = kEditItemTable[static_cast<std::size_t>(item - 1)];
    const auto k = static_cast<std::size_t>(e.question);
    kit::write(shownField(state.questions.questions[k], roomFrom(1) - 1));
    kit::write(" \n\r");
    kit::setColor(15, 1);
    // The bar shows the room for the new answer and can differ from the input limit; for item 20
    // the limit is 70 and the bar is 78.
    kit::write(std::string(static_cast<std::size_t>(e.blankWidth), ' '));
    kit::setCursor(1, 23);
    record.answers[k] = kit::inputLine(e.inputLimit, 32, 254);
  }
  // Only the answers are compared, so retyping every answer as it was returns false.
  return record.answers != before.answers;
}

void editOwnEntry(DoorState& state) {
  kit::clearScreen();
  // Refreshing first finds a number the caller got by registering on another node.
  refreshBook(state);
  if (refuseUnsignable(state)) return;
  const int n = state.ownNumber;
  // An ownNumber of 0 means the caller's name is not in the index.
  if (n == 0) return notRegistered();
  Loaded<GuestRecord> loaded = loadGuest(state.folder, n);
  if (!loaded.ok()) return showFileError(loaded.status);
  // The edit goes to a copy; loaded.value is passed to saveGuest unchanged as the entry as it was
  // read.
  GuestRecord mine = loaded.value;
  // Retyping an answer as it was is no change: the file is left alone.
  if (editAnswers(state, mine)) showFileError(saveGuest(state.folder, n, mine, loaded.value));
}

}  // namespace ledger

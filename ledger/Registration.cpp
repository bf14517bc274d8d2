/*
 * Signs the caller into the book after several checks. It refreshes the index and turns away
 * callers without a usable name, those already in the book, and a full book. It then checks the
 * book can be changed and asks questions 1 to kQuestionCount, skipping 2. registerGuest then takes
 * the number and writes the entry. The caller's number goes into state.ownNumber on success, and
 * also when another node registered them meanwhile.
 */
#include "ledger/Registration.h"

#include <string>

#include "kit/KeyboardInput.h"
#include "kit/Printf.h"
#include "kit/ScreenOutput.h"
#include "ledger/BuiltinScreens.h"
#include "ledger/FileErrors.h"
#include "ledger/NoGuestName.h"
#include "ledger/ScreenRoutine.h"
#include "ledger/ShownField.h"

namespace ledger {

namespace {

// Each answer is cut off at 31 characters.
constexpr int kAnswerLimit = 31;
constexpr int kQuestionRoom = 70;

void alreadyRegistered() {
  kit::setColor(11, 0);
  kit::write("\n\r\n\r\n\r                        You are already registered!");
  kit::write("\n\r           You may edit your registry by selecting E at the main menu.\n\r");
  kit::setCursor(23, 1);
  kit::getKey();
}

void bookIsFull() {
  kit::setColor(15, 0);
  kit::write("             Sorry, this guest book is limited to 999 guests.\n\r");
  kit::write("             Please inform your sysop this limit has been reached.\n\r\n\r");
  kit::write("                              (PRESS ANY KEY)");
  kit::setCursor(1, 23);
  kit::getKey();
}

void askQuestions(const DoorState& state, GuestRecord& record) {
  const std::string blanks(70, ' ');
  for (int j = 1; j <= kQuestionCount; ++j) {
    if (j == 2) continue;  // the name, which the guest does not choose
    const auto k = static_cast<std::size_t>(j);
    kit::setColor(15, 0);
    kit::setCursor(31, 9);
    kit::printf("Question %d of %d", j, kQuestionCount);
    kit::setColor(11, 0);
    kit::setCursor(5, 12);
    // Inside the questionnaire's frame; the editor takes up to 80 characters.
    kit::write(shownField(state.questions.questions[k], kQuestionRoom));
    kit::write(" \n\r");
    kit::setColor(15, 1);
    kit::setCursor(5, 14);
    // The answer row and the question row are then blanked, so a shorter next question shows
    // nothing of the last.
    record.answers[k] = kit::inputLine(kAnswerLimit, 32, 254);
    kit::setColor(15, 1);
    kit::setCursor(5, 14);
    kit::write(blanks);
    kit::setColor(15, 0);
    kit::setCursor(5, 12);
    kit::write(blanks);
  }
}

}  // namespace

void registerCaller(DoorState& state) {
  kit::clearScreen();
  refreshBook(state);
  if (refuseUnsignable(state)) return;
  if (state.ownNumber != 0) return alreadyRegistered();
  // A count of 999 gives 1000 and is full; at 998 the new guest becomes number 999.
  if (state.index.count + 1 >= 1000) return bookIsFull();
  // Checked before the questionnaire so the caller does not answer every question for nothing.
  if (LedgerStatus usable = canChange(state.folder); !usable.ok()) return showFileError(usable);

  kit::clearScreen();
  showAnsiScreen(questionnaireScreen());
  GuestRecord answers;
  askQuestions(state, answers);
  kit::setColor(11, 0);
  // Only now, under the lock, is a number taken and the entry written: a
  // caller who hangs up or runs out of time halfway leaves nothing behind.
  Loaded<GuestRecord> saved = registerGuest(state.folder, state.guestName, state.index, answers);
  // Other nodes may have filled the book while the questions were asked.
  if (saved.status.error == LedgerError::bookFull) return bookIsFull();
  // Another node registered this caller meanwhile: the number is kept, then the error is shown.
  if (saved.status.error == LedgerError::alreadyRegistered) state.ownNumber = saved.value.number;
  if (!saved.ok()) return showFileError(saved.status);
  state.ownNumber = saved.value.number;
  kit::printf("Total number of guests: %d\n\r", state.index.count);
  kit::printf("You are guest number %d\n\r", state.ownNumber);
}

}  // namespace ledger

#include "ledger/Registration.h"

#include <string>

#include "kit/KeyboardInput.h"
#include "kit/Printf.h"
#include "kit/ScreenOutput.h"
#include "ledger/BuiltinScreens.h"
#include "ledger/FileErrors.h"
#include "ledger/NoGuestName.h"
#include "ledger/ScreenRoutine.h"

namespace ledger {

namespace {

constexpr int kAnswerLimit = 31;

void alreadyRegistered() {
  kit::setColor(11, 0);
  kit::write("\n\r\n\r\n\r                        You are already registered!");
  kit::write("\n\r           You may edit your registry by selecting E at the main menu.\n\r");
  kit::setCursor(1, 23);
  kit::getKey();
}

void bookIsFull() {
  kit::setColor(15, 0);
  kit::write("             Sorry, this guest book is limited to 999 guests.\n\r");
  kit::write("             Please inform your sysop this limit has been reached.\n\r\n\r");
  kit::write("                              (PRESS ANY KEY)");
  kit::setCursor(23, 1);
  kit::getKey();
}

void askQuestions(const DoorState& state, GuestRecord& record) {
  const std::string blanks(70, ' ');
  for (int j = 1; j <= kQuestionCount; ++j) {
    if (j == 2) continue;  // the name, which the guest does not choose
    const auto k = static_cast<std::size_t>(j);
    kit::setColor(15, 0);
    kit::setCursor(9, 31);
    kit::printf("Question %d of %d", j, kQuestionCount);
    kit::setColor(11, 0);
    kit::setCursor(12, 5);
    kit::write(state.questions.questions[k]);
    kit::write(" \n\r");
    kit::setColor(15, 1);
    kit::setCursor(14, 5);
    record.answers[k] = kit::inputLine(kAnswerLimit, 32, 254);
    kit::setColor(15, 1);
    kit::setCursor(14, 5);
    kit::write(blanks);
    kit::setColor(15, 0);
    kit::setCursor(12, 5);
    kit::write(blanks);
  }
}

}  // namespace

void registerCaller(DoorState& state) {
  kit::clearScreen();
  refreshBook(state);
  if (state.guestName.empty()) return explainNoGuestName();
  if (state.ownNumber != 0) return alreadyRegistered();
  if (state.index.count + 1 >= 1000) return bookIsFull();

  // The number is taken on disk at once, so a caller on another node
  // registering meanwhile gets another one.
  Loaded<GuestRecord> reserved = registerGuest(state.folder, state.guestName, state.index);
  if (reserved.status.error == LedgerError::bookFull) return bookIsFull();
  if (!reserved.ok()) return showFileError(reserved.status);
  const int n = reserved.value.number;
  state.ownNumber = n;
  kit::printf("Total number of guests: %d\n\r", state.index.count);
  kit::printf("You are guest number %d\n\r", n);

  kit::clearScreen();
  showAnsiScreen(questionnaireScreen());
  GuestRecord answers = reserved.value;
  askQuestions(state, answers);
  kit::setColor(11, 0);
  showFileError(saveGuest(state.folder, n, answers, reserved.value));
}

}  // namespace ledger

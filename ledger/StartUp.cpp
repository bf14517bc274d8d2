#include "ledger/StartUp.h"

#include "kit/CallerInfo.h"
#include "kit/DoorStart.h"
#include "kit/KeyboardInput.h"
#include "kit/ScreenOutput.h"
#include "kit/SysopNotice.h"
#include "ledger/BuiltinScreens.h"
#include "ledger/FileErrors.h"
#include "ledger/LedgerIdentity.h"
#include "ledger/ScreenRoutine.h"

namespace ledger {

namespace {

void refuseWithoutAnsi() {
  kit::write("Sorry, to use The Visitor Ledger, you must be using ANSI (color).\n\r");
  kit::write("Press Any Key To Continue\n\r");
  kit::getKey();
  kit::exitDoor(1);
}

void showTitle(const std::string& warning) {
  showAnsiScreen(titleScreen());
  kit::setColor(15, 0);
  centredLine(18, "Version 2.5");
  kit::setColor(1, 0);
  centredLine(20, kMakerNotice);
  if (!warning.empty()) {
    kit::setCursor(22, 1);
    kit::setColor(12, 0);
    kit::warnSysop(warning);
  }
  kit::setCursor(23, 1);
  kit::getKey();
  kit::setColor(11, 0);
  if (kit::sendFile("welcome.ans")) {
    kit::setCursor(23, 1);
    kit::getKey();
  }
}

}  // namespace

std::string nameModeWarning(char nameMode) {
  if (nameMode == 'A' || nameMode == 'R') return {};
  return "sysop.cfg: name mode is not A or R, so no caller can register or edit.";
}

void startLedger(DoorState& state) {
  if (!kit::hasAnsi()) refuseWithoutAnsi();

  Loaded<SysopConfig> sysop = readSysopConfig(state.folder);
  showFileError(sysop.status);
  state.sysop = sysop.value;

  showTitle(nameModeWarning(state.sysop.nameMode));

  Loaded<QuestionBlock> questions = loadQuestions(state.folder);
  showFileError(questions.status);
  if (questions.ok()) state.questions = questions.value;
  state.questionsAsLoaded = state.questions;
  Loaded<GuestIndex> index = loadIndex(state.folder);
  showFileError(index.status);
  if (index.ok()) state.index = index.value;

  state.guestName = guestNameFor(state.sysop.nameMode, kit::userName(), kit::userAlias());
  state.ownNumber = state.guestName.empty() ? 0 : findOwnNumber(state.index, state.guestName);
}

}  // namespace ledger

/*
 * Brings the door up for one caller. A caller without ANSI is turned away; otherwise it reads
 * sysop.cfg, shows the title with any configuration warning, loads the questions and the index,
 * and clears what interrupted changes left behind. It then works out the caller's guest name and
 * own number. Each load's error is shown through showFileError, and a failed load leaves the
 * matching state field as it was. A refused name (the deleted marker, or one that may have been
 * cut) lets the caller read with an own number of 0.
 */
#include "ledger/StartUp.h"

#include "kit/CallerInfo.h"
#include "kit/KeyboardInput.h"
#include "kit/ScreenOutput.h"
#include "kit/SysopNotice.h"
#include "base/ShownText.h"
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
}

void showTitle(const std::string& warning) {
  showAnsiScreen(titleScreen());
  kit::setColor(15, 0);
  centredLine(18, "Version " DOORS_LEDGER32_VERSION);
  kit::setColor(1, 0);
  centredLine(20, kMakerNotice);
  // The warning and its colour are drawn only when sysopConfigWarning found something.
  if (!warning.empty()) {
    kit::setCursor(1, 22);
    kit::setColor(12, 0);
    kit::warnSysop(warning);
  }
  kit::setCursor(1, 23);
  kit::getKey();
  kit::setColor(11, 0);
  // The second key wait happens only when welcome.ans was sent; without it, the title's key leads
  // straight on.
  if (kit::sendFile("welcome.ans")) {
    kit::setCursor(1, 23);
    kit::getKey();
  }
}

}  // namespace

std::string sysopConfigWarning(const SysopConfig& config) {
  std::string warning;
  if (config.nameMode != 'A' && config.nameMode != 'R')
    warning = "sysop.cfg: name mode is not A or R, so no caller can register or edit.";
  // Kept as set: a sysop may mean it, but should know.
  if (config.sysopLevel <= 0) {
    // When both problems hold, both warnings go in one text, one per line.
    if (!warning.empty()) warning += "\n\r";
    warning += "sysop.cfg: sysop level " + std::to_string(config.sysopLevel) + " gives every caller the sysop menu.";
  }
  return warning;
}

std::string guestNameRefusal(const std::string& guestName, bool mayBeCut) {
  if (guestName == kDeleted) return "The name \"Deleted\" marks free places in the book: you may read it, not sign.";
  if (mayBeCut)
    return "Your name is longer than the BBS passes to doors, so it could be another's: you may read, not sign.";
  return {};
}

namespace {

bool chosenNameMayBeCut(char nameMode) {
  // In alias mode with an alias of two or more characters the alias's cut flag is asked; in every
  // other case the real name's.
  if (nameMode == 'A' && kit::userAlias().size() >= 2) return kit::userAliasMayBeCut();
  return kit::userNameMayBeCut();
}

}  // namespace

bool startLedger(DoorState& state) {
  if (!kit::hasAnsi()) {
    refuseWithoutAnsi();
    return false;
  }

  Loaded<SysopConfig> sysop = readSysopConfig(state.folder);
  showFileError(sysop.status);
  state.sysop = sysop.value;

  showTitle(sysopConfigWarning(state.sysop));

  Loaded<QuestionBlock> questions = loadQuestions(state.folder);
  showFileError(questions.status);
  if (questions.ok()) state.questions = questions.value;
  // Taken after the load, so at start it equals state.questions whether or not the load worked.
  state.questionsAsLoaded = state.questions;
  Loaded<GuestIndex> index = loadIndex(state.folder);
  showFileError(index.status);
  if (index.ok()) state.index = index.value;

  // Nodes killed in the middle of a change leave their copies behind.
  if (LedgerStatus tidied = removeLeftovers(state.folder); tidied.error == LedgerError::lockUnusable)
    kit::logForSysop("cannot use the lock file " + tidied.file + ": " + tidied.detail);

  state.guestName = guestNameFor(state.sysop.nameMode, kit::userName(), kit::userAlias());
  if (!state.guestName.empty()) {
    state.nameRefused = guestNameRefusal(state.guestName, chosenNameMayBeCut(state.sysop.nameMode));
    if (!state.nameRefused.empty())
      kit::logForSysop(controlsAsBlanks(state.guestName) + " may read but not sign: " + state.nameRefused);
  }
  // A caller with no guest name or a refused one gets 0, so they are never matched to an entry in
  // the index.
  state.ownNumber = state.guestName.empty() || !state.nameRefused.empty() ? 0 : findOwnNumber(state.index, state.guestName);
  return true;
}

}  // namespace ledger

#include "ledger/FileErrors.h"

#include <string>

#include "kit/KeyboardInput.h"
#include "kit/Printf.h"
#include "kit/ScreenOutput.h"
#include "ledger/LedgerMessages.h"

namespace ledger {

namespace {

bool isIndex(const LedgerStatus& s) { return s.file == kIndexFile; }
bool isQuestions(const LedgerStatus& s) { return s.file == kQuestionFile; }

void waitForKey() { kit::getKey(); }

// A file that is there but not in the shape the door writes: named, with
// what the door does about it, so the sysop knows which file to look at.
void damaged(const LedgerStatus& s, const char* why) {
  kit::printf("\n\rThe file %s is damaged (%s); it was left as it is.\n\rPress any key to continue.\n\r", s.file,
              why);
  waitForKey();
}

}  // namespace

void showFileError(const LedgerStatus& s) {
  switch (s.error) {
    case LedgerError::none:
      return;
    case LedgerError::cannotOpenForReading:
      if (isIndex(s)) {
        kit::write(messages::kCannotReadIndex);
      } else if (isQuestions(s)) {
        kit::write(messages::kCannotReadQuestions);
        waitForKey();
      } else if (s.file == kSysopFile) {
        kit::write(messages::kCannotOpenSysopFile);
        waitForKey();
      } else {
        kit::write(messages::kCannotOpenGuest);
        waitForKey();
      }
      return;
    case LedgerError::cannotOpenForWriting:
      if (isIndex(s)) {
        kit::write(messages::kCannotWriteIndex);
      } else if (isQuestions(s)) {
        kit::write(messages::kCannotWriteQuestions);
      } else {
        kit::write(messages::kCannotOpenGuest);
        waitForKey();
      }
      return;
    case LedgerError::shortFile:
      damaged(s, "too short");
      return;
    case LedgerError::badCount:
      damaged(s, "its guest count is not 0 to 999");
      return;
    case LedgerError::lockTimeout:
      kit::write("\n\rThe guest book is busy on another node; nothing was changed. Please try again.\n\r");
      waitForKey();
      return;
    case LedgerError::bookFull:
      kit::write("\n\rThe guest book is full: all 999 guest numbers are taken.\n\r");
      waitForKey();
      return;
    case LedgerError::noSuchGuest:
      kit::write("\n\rThat guest number is not in the guest book.\n\r");
      waitForKey();
      return;
    case LedgerError::guestChanged:
      kit::write("\n\rThis entry was changed on another node meanwhile; your changes were not saved.\n\r");
      waitForKey();
      return;
  }
}

}  // namespace ledger

/*
 * Turns a LedgerStatus into a message on the caller's screen, chosen by the kind of error and by
 * which file failed. Failures the sysop must act on also go to the sysop log, with the system's
 * reason when there is one. Each case returns after at most one key wait, and a status of none
 * prints nothing.
 */
#include "ledger/FileErrors.h"

#include <string>

#include "kit/KeyboardInput.h"
#include "kit/Printf.h"
#include "kit/ScreenOutput.h"
#include "kit/SysopNotice.h"
#include "ledger/LedgerMessages.h"
#include "base/ShownText.h"

namespace ledger {

namespace {

bool isIndex(const LedgerStatus& s) { return s.file == kIndexFile; }
bool isQuestions(const LedgerStatus& s) { return s.file == kQuestionFile; }

void waitForKey() { kit::getKey(); }

// The system's reason on a line of its own under the door's message, and
// in the log, so the sysop sees which file failed and why.
void reason(const LedgerStatus& s) {
  // A status with no reason adds no line.
  if (s.detail.empty()) return;
  kit::printf("%s: %s\n\r", s.file, controlsAsBlanks(s.detail));
}

// The log line joins what, the file name and, after a colon, the reason when there is one.
void logIt(const LedgerStatus& s, const char* what) {
  std::string line = std::string(what) + " " + s.file;
  if (!s.detail.empty()) line += ": " + s.detail;
  kit::logForSysop(line);
}

// A file that is there but not in the shape the door writes: named, with
// what the door does about it, so the sysop knows which file to look at.
void damaged(const LedgerStatus& s, const char* why) {
  kit::printf("\n\rThe file %s is damaged (%s); it was left as it is.\n\rPress any key to continue.\n\r", s.file,
              why);
  logIt(s, "damaged, left as it is:");
  waitForKey();
}

}  // namespace

void showFileError(const LedgerStatus& s) {
  switch (s.error) {
    case LedgerError::none:
      return;
    case LedgerError::cannotOpenForReading:
      // Failing to read the index gets no key wait, unlike the other files.
      if (isIndex(s)) {
        kit::write(messages::kCannotReadIndex);
      } else if (isQuestions(s)) {
        kit::write(messages::kCannotReadQuestions);
        waitForKey();
      } else if (s.file == kSysopFile) {
        kit::write(messages::kCannotOpenSysopFile);
        waitForKey();
      } else {
        // Only a guest file's read failure shows the reason and is logged.
        kit::write(messages::kCannotOpenGuest);
        kit::write("\n\r");
        reason(s);
        logIt(s, "cannot read");
        waitForKey();
      }
      return;
    case LedgerError::cannotOpenForWriting:
      // The guest message has no line end of its own, so printf adds one.
      if (isIndex(s))
        kit::write(messages::kCannotWriteIndex);
      else if (isQuestions(s))
        kit::write(messages::kCannotWriteQuestions);
      else
        kit::printf("%s\n\r", messages::kCannotOpenGuest);
      reason(s);
      // Every write failure ends with this line, a log entry and a key wait.
      kit::write("Nothing was changed. Press any key to continue.\n\r");
      logIt(s, "cannot write");
      waitForKey();
      return;
    // Short files and bad counts both go through damaged, which names the file and logs it.
    case LedgerError::shortFile:
      damaged(s, "too short");
      return;
    case LedgerError::badCount:
      damaged(s, "its guest count is not 0 to 999");
      return;
    // A lock timeout is not logged; the caller is simply asked to try again.
    case LedgerError::lockTimeout:
      kit::write("\n\rThe guest book is busy on another node; nothing was changed. Please try again.\n\r");
      waitForKey();
      return;
    // An unusable lock file is logged with its reason because only the sysop can act on it.
    case LedgerError::lockUnusable:
      kit::write("\n\rThe guest book's lock file cannot be used, so nothing was changed; please tell the sysop.\n\r");
      reason(s);
      logIt(s, "cannot use the lock file");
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
    case LedgerError::alreadyRegistered:
      kit::write("\n\rYou registered on another node meanwhile; these answers were not saved.\n\r");
      waitForKey();
      return;
    case LedgerError::nameNotAllowed:
      kit::write("\n\rThis name cannot be signed into the guest book.\n\r");
      waitForKey();
      return;
  }
}

}  // namespace ledger

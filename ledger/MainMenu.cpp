/*
 * Each pass refreshes the index, redraws the menu with the guest count, the caller's number and
 * minutes left, reads one key and runs its action. Q shows the farewell and ends the loop with
 * exit code 0. The sysop entry is drawn and reachable only at a security level of at least
 * sysop.sysopLevel.
 */
#include "ledger/MainMenu.h"

#include "kit/CallerInfo.h"
#include "kit/KeyboardInput.h"
#include "kit/Printf.h"
#include "kit/ScreenOutput.h"
#include "ledger/BrowseCategory.h"
#include "ledger/BuiltinScreens.h"
#include "ledger/EditEntry.h"
#include "ledger/Instructions.h"
#include "ledger/Registration.h"
#include "ledger/ScreenRoutine.h"
#include "ledger/SearchMenu.h"
#include "ledger/ShownField.h"
#include "ledger/SysopMenu.h"
#include "ledger/ViewGuest.h"

namespace ledger {

namespace {

constexpr int kFarewellMs = 2000;

bool isSysop(const DoorState& state) { return kit::securityLevel() >= state.sysop.sysopLevel; }

void sayGoodbye(const DoorState& state) {
  kit::clearScreen();
  kit::setColor(15, 0);
  centredLine(5, "Returning you to");
  kit::setColor(9, 0);
  centredLine(7, controlsAsBlanks(state.sysop.bbsName));
  // Long enough to read before the BBS draws its own screen.
  kit::pauseMs(kFarewellMs);
}

// Only ASCII letters are raised, so lower-case keys work too.
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

bool mainMenuPass(DoorState& state) {
  // Refreshed each pass so the count includes guests from other nodes.
  refreshBook(state);
  showAnsiScreen(mainMenuScreen());
  kit::setColor(1, 7);
  kit::setCursor(27, 16);
  kit::printf("%d", state.index.count);
  kit::setCursor(27, 17);
  // Shows 0 for a caller not yet registered.
  kit::printf("%d", state.ownNumber);
  kit::setCursor(64, 16);
  kit::printf("%d", kit::minutesLeft());
  if (isSysop(state)) {
    kit::setColor(9, 0);
    kit::setCursor(43, 11);
    kit::write("[ ] - Sysop Menu");
    kit::setColor(12, 0);
    kit::setCursor(44, 11);
    kit::write("Z");
    kit::setColor(15, 0);
  }
  kit::setCursor(1, 23);
  switch (upper(kit::getKey())) {
    case 'R': registerCaller(state); break;
    case 'E': editOwnEntry(state); break;
    case 'V': viewGuest(state); break;
    case 'I': showInstructions(); break;
    case 'Q': sayGoodbye(state); return false;
    case 'B': browseCategory(state); break;
    case 'S': searchMenu(state); break;
    case 'Z':
      // Checked again, so a Z from anyone else does nothing.
      if (isSysop(state)) sysopMenu(state);
      break;
    // Any other key just redraws the menu.
    default: break;
  }
  return true;
}

int runMainMenu(DoorState& state) {
  while (mainMenuPass(state)) {
  }
  return 0;
}

}  // namespace ledger

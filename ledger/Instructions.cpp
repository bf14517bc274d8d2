/*
 * Sends the sysop's vlhelp.ans when sendFile manages it. Otherwise the screen is cleared and the
 * built-in text written. Either way the screen waits for a key.
 */
#include "ledger/Instructions.h"

#include "kit/KeyboardInput.h"
#include "kit/ScreenOutput.h"

namespace ledger {

namespace {

// Shown when the sysop has no vlhelp.ans, so "I" always explains something.
constexpr char kBuiltInHelp[] =
    "\n\r"
    "  The Visitor Ledger is this BBS's guest book.\n\r"
    "\n\r"
    "  R  Register: answer the sysop's questions about yourself. Press ENTER\n\r"
    "     alone to leave a question blank.\n\r"
    "  E  Edit: change any of your answers later; pick an item by its number.\n\r"
    "  V  View: pick a guest from the list by number and read their entry.\n\r"
    "  B  Browse: everyone's answer to one question.\n\r"
    "  S  Search: find guests by name or by what they answered.\n\r"
    "  Q  Quit back to the BBS.\n\r";

}  // namespace

void showInstructions() {
  // The built-in text is used only when sendFile reports that nothing was sent.
  if (!kit::sendFile("vlhelp.ans")) {
    kit::clearScreen();
    kit::setColor(11, 0);
    kit::write(kBuiltInHelp);
  }
  // Shown under either text.
  kit::write("\n\r                            (Press Any Key)");
  kit::setCursor(1, 23);
  kit::getKey();
}

}  // namespace ledger

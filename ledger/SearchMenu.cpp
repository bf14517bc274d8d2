/*
 * Runs the search loop: each pass refreshes the book, shows srchmnu.ans or the built-in menu, and
 * sends the key to a name search, a one-category answer search or an all-answers search, until Q.
 * Each search reads up to kSearchLength characters, and an empty entry goes back to the menu
 * without searching. Answer searches first report each unreadable guest file through
 * showFileError. Every search then shows each found guest in turn with viewGuest, or the
 * unsuccessful screen when nothing matched.
 */
#include "ledger/SearchMenu.h"

#include <string>

#include "kit/KeyboardInput.h"
#include "kit/ScreenOutput.h"
#include "ledger/CategorySelection.h"
#include "ledger/FileErrors.h"
#include "ledger/GuestSearch.h"
#include "ledger/ScreenRoutine.h"
#include "ledger/TextMatch.h"
#include "ledger/ViewGuest.h"

namespace ledger {

namespace {

// Shown when the sysop has no srchmnu.ans, so the keys are always offered.
constexpr char kBuiltInMenu[] =
    "\n\r\n\r"
    "                        Search The Visitor Ledger\n\r\n\r"
    "                   [U]  Guests by name or alias\n\r"
    "                   [C]  Answers to one category\n\r"
    "                   [T]  Any answer\n\r"
    "                   [Q]  Back to the main menu\n\r";

// Only ASCII a to z are raised, so menu keys work in either case; every other byte passes
// unchanged.
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string readSearchText() {
  kit::setColor(14, 0);
  return kit::inputLine(static_cast<int>(kSearchLength), 32, 254);
}

void unsuccessful() {
  kit::clearScreen();
  kit::setColor(11, 0);
  centredLine(10, "Search was unsuccessful!");
  centredLine(12, "Check the spelling and try again, or select V to view list.");
  kit::setColor(3, 0);
  centredLine(18, "Press a key");
  kit::getKey();
}

void showFound(DoorState& state, const std::vector<int>& found) {
  // An empty list gets the unsuccessful screen rather than nothing, so the caller can tell that
  // the search ran.
  if (found.empty()) return unsuccessful();
  for (int n : found) viewGuest(state, n);
}

void showAnswerSearch(DoorState& state, std::span<const int> questions, const std::string& typed) {
  if (typed.empty()) return;
  SearchResult result = searchAnswers(state.folder, state.index, questions, typed);
  for (const LedgerStatus& s : result.unreadable) showFileError(s);
  showFound(state, result.found);
}

void nameSearch(DoorState& state) {
  kit::setColor(15, 0);
  kit::write("Enter full or partial name of guest that you would like to search for:\n\r");
  const std::string typed = readSearchText();
  if (typed.empty()) return;
  showFound(state, searchNames(state.index, typed));
}

void categorySearch(DoorState& state) {
  // chooseCategory gives 0 when no category was chosen, which ends the search before any text is
  // asked for.
  const int k = chooseCategory(state, "Enter the number of the category you want to search: ");
  if (k == 0) return;
  kit::setColor(11, 0);
  kit::write("Enter text that you would like to search for:\n\r");
  // A one-element array, so a single category goes down the same span-taking path as the
  // all-answers search.
  const int question[] = {k};
  showAnswerSearch(state, question, readSearchText());
}

void textSearch(DoorState& state) {
  kit::setColor(11, 0);
  kit::write("Enter text that you would like to search for:\n\r");
  showAnswerSearch(state, textSearchQuestions(), readSearchText());
}

}  // namespace

void searchMenu(DoorState& state) {
  for (;;) {
    // Called before the menu is drawn on every pass, so each search works from what refreshBook
    // last read.
    refreshBook(state);
    kit::clearScreen();
    if (!kit::sendFile("srchmnu.ans")) {
      kit::setColor(11, 0);
      kit::write(kBuiltInMenu);
    }
    kit::setColor(15, 0);
    kit::setCursor(1, 22);
    // Any other key falls to default, and the loop redraws the menu.
    switch (upper(kit::getKey())) {
      case 'U': nameSearch(state); break;
      case 'C': categorySearch(state); break;
      case 'T': textSearch(state); break;
      case 'Q': return;
      default: break;
    }
  }
}

}  // namespace ledger

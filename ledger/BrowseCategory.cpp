/*
 * Pages through the book showing, for the chosen category k, each guest's number, index entry and
 * answer k. The book is refreshed first so the count matches the files, and each guest's record is
 * loaded from its file only as its line is drawn.
 */
#include "ledger/BrowseCategory.h"

#include <string>

#include "kit/KeyboardInput.h"
#include "kit/Printf.h"
#include "kit/ScreenOutput.h"
#include "ledger/CategorySelection.h"
#include "ledger/FileErrors.h"
#include "ledger/ShownField.h"

namespace ledger {

namespace {

constexpr int kGuestsPerPage = 7;

void summaryLine(const DoorState& state, int n, int k) {
  Loaded<GuestRecord> guest = loadGuest(state.folder, n);
  // Without its file the guest's line stays empty: no other guest's answer
  // may stand under this name.
  showFileError(guest.status);
  const std::string number = std::to_string(n) + " ";
  kit::setColor(15, 0);
  kit::write(number);
  kit::setColor(state.sysop.listColors[0], 0);
  // The entry gets what roomFrom(1) leaves after the number, e.g. 3 columns fewer for "12 ".
  kit::printf("%s\n\r", shownField(state.index.entry(n), roomFrom(1) - static_cast<int>(number.size())));
  kit::setColor(11, 0);
  kit::printf("%s\n\r\n\r", shownField(guest.value.answers[static_cast<std::size_t>(k)], roomFrom(1)));
}

}  // namespace

void browseCategory(DoorState& state) {
  kit::clearScreen();
  refreshBook(state);
  if (state.index.count == 0) {
    kit::write("There are no guests registered. \n\rSelect R to register. \n\r(Press Any Key)\n\r");
    kit::getKey();
    return;
  }
  const int k = chooseCategory(state, "Enter the number of the category you want to browse: ");
  if (k == 0) return;
  const int count = state.index.count;
  int next = 1;
  while (next <= count) {
    kit::clearScreen();
    // At most seven guests a page; next carries on across pages, so with 10 guests the second page
    // shows 8 to 10.
    for (int shown = 0; shown < kGuestsPerPage && next <= count; ++shown, ++next) summaryLine(state, next, k);
    kit::setColor(15, 0);
    // Asked before every page that would replace this one, the last too.
    if (next <= count) {
      kit::setCursor(1, 22);
      kit::write("More Summaries? (Y,N) [ENTER=Y]");
      const char key = kit::getKey();
      if (key == 'N' || key == 'n') break;
    }
  }
  // Blanks the prompt line before the last message so no text of the question is left beside it.
  kit::setCursor(1, 22);
  kit::write(std::string(44, ' '));
  kit::setCursor(1, 22);
  kit::write("Press Any Key");
  kit::getKey();
}

}  // namespace ledger

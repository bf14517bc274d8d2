/*
 * Shows the thirty question headings in two columns and reads a category number; chooseCategory
 * draws the whole screen before reading and returns 0 for anything outside 1 to 30.
 */
#include "ledger/CategorySelection.h"

#include "kit/KeyboardInput.h"
#include "kit/Printf.h"
#include "kit/ScreenOutput.h"
#include "kit/TextNumbers.h"
#include "ledger/ShownField.h"

namespace ledger {

void writeHeadingLines(const DoorState& state) {
  // Row k pairs heading k with heading k + 15, e.g. row 3 holds 3 and 18.
  constexpr int kHalf = kQuestionCount / 2;
  for (int k = 1; k <= kHalf; ++k)
    kit::printf("%14d %-30s %d %-20s\n\r", k, controlsAsBlanks(state.questions.headings[static_cast<std::size_t>(k)]),
                k + kHalf, controlsAsBlanks(state.questions.headings[static_cast<std::size_t>(k + kHalf)]));
}

int readCategoryNumber() {
  // A text without leading digits, such as "x5", reads 0 and so is refused.
  const int k = kit::leadingNumber(kit::inputLine(3, 32, 127));
  return k >= 1 && k <= kQuestionCount ? k : 0;
}

int chooseCategory(const DoorState& state, std::string_view prompt) {
  kit::setColor(15, 0);
  kit::clearScreen();
  kit::setCursor(13, 2);
  kit::write("       >>>>> CATEGORY SELECTION <<<<<   \n\r\n\r\n\r");
  kit::setColor(9, 0);
  writeHeadingLines(state);
  kit::setColor(15, 0);
  kit::setCursor(1, 22);
  kit::write(prompt);
  return readCategoryNumber();
}

}  // namespace ledger

#pragma once
// The list of the thirty categories (questions by their headings), shared by
// browse, category search and the question editor.
#include <string_view>

#include "ledger/DoorState.h"

namespace ledger {

// The fifteen lines of headings, 1 to 15 on the left and 16 to 30 beside
// them, from the cursor down.
void writeHeadingLines(const DoorState& state);
// The whole screen, then prompt at row 22; the category typed, or 0 when it
// is not 1 to 30.
int chooseCategory(const DoorState& state, std::string_view prompt);
// Up to 3 characters at the cursor as a number 1 to 30; 0 otherwise.
int readCategoryNumber();

}  // namespace ledger

#pragma once
// A stored text (a name, an answer, a question, a heading) as the guest book
// shows it: control bytes as blanks, so that no caller's text moves another
// caller's cursor, and cut to the room it has, so that it never wraps over
// the next row.
#include <string>
#include <string_view>

#include "base/ShownText.h"

namespace ledger {

// The last column text may reach: writing in column 80 would wrap on some
// terminals.
inline constexpr int kLastUsableColumn = 79;

inline std::string shownField(std::string_view text, int room) {
  return controlsAsBlanks(text.substr(0, static_cast<std::size_t>(room > 0 ? room : 0)));
}

// Room for a text that starts in column and runs to kLastUsableColumn.
inline int roomFrom(int column) { return kLastUsableColumn - column + 1; }

}  // namespace ledger

#pragma once
// Finding guests by their name or their answers, apart from the screens, so
// the search can be timed and tested on the files alone.
#include <span>
#include <string_view>
#include <vector>

#include "guestbook/GuestBook.h"

namespace ledger {

struct SearchResult {
  std::vector<int> found;                // guest numbers, lowest first
  std::vector<LedgerStatus> unreadable;  // guests whose file could not be read
};

// Guests 1 to the count whose index entry holds typed.
std::vector<int> searchNames(const GuestIndex& index, std::string_view typed);
// Guests 1 to the count for whom the first 40 characters of any of the
// given answers hold typed.
SearchResult searchAnswers(const LedgerFolder& folder, const GuestIndex& index, std::span<const int> questions,
                           std::string_view typed);
// The answers a text search looks at: 1 to 29 (30, the long free text, is
// left out).
std::span<const int> textSearchQuestions();

}  // namespace ledger

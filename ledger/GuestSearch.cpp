/*
 * Scans guest numbers 1 to index.count in turn. Names are checked against the index in memory;
 * answers are checked by loading each guest's file.
 */
#include "ledger/GuestSearch.h"

#include <array>

#include "ledger/TextMatch.h"

namespace ledger {

namespace {

// Built at compile time as 1 to kQuestionCount - 1, leaving out the last question.
constexpr std::array<int, kQuestionCount - 1> kTextSearchQuestions = [] {
  std::array<int, kQuestionCount - 1> q{};
  for (std::size_t i = 0; i < q.size(); ++i) q[i] = static_cast<int>(i) + 1;
  return q;
}();

}  // namespace

std::vector<int> searchNames(const GuestIndex& index, std::string_view typed) {
  std::vector<int> found;
  // An empty search text finds no one rather than everyone.
  if (typed.empty()) return found;
  for (int n = 1; n <= index.count; ++n)
    if (textMatches(index.entry(n), typed)) found.push_back(n);
  return found;
}

SearchResult searchAnswers(const LedgerFolder& folder, const GuestIndex& index, std::span<const int> questions,
                           std::string_view typed) {
  SearchResult result;
  if (typed.empty()) return result;
  for (int n = 1; n <= index.count; ++n) {
    Loaded<GuestRecord> guest = loadGuest(folder, n);
    // An unreadable guest is noted and the scan goes on.
    if (!guest.ok()) {
      result.unreadable.push_back(guest.status);
      continue;
    }
    for (int k : questions) {
      // Question numbers outside 1 to kQuestionCount are skipped.
      if (k < 1 || k > kQuestionCount) continue;
      const std::string_view answer = guest.value.answers[static_cast<std::size_t>(k)];
      if (textMatches(answer.substr(0, kSearchLength), typed)) {
        result.found.push_back(n);
        // Stopping at the first matching answer keeps each guest once, in ascending order.
        break;
      }
    }
  }
  return result;
}

std::span<const int> textSearchQuestions() { return kTextSearchQuestions; }

}  // namespace ledger

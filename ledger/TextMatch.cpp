/*
 * Case-blind substring test for the searches: std::search with a comparison that raises only a to
 * z, so other bytes must match exactly.
 */
#include "ledger/TextMatch.h"

#include <algorithm>

namespace ledger {

namespace {

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

bool textMatches(std::string_view compared, std::string_view typed) {
  // A typed text longer than compared cannot fit in it.
  if (typed.empty() || typed.size() > compared.size()) return false;
  const auto same = [](char a, char b) { return upper(a) == upper(b); };
  return std::search(compared.begin(), compared.end(), typed.begin(), typed.end(), same) != compared.end();
}

}  // namespace ledger

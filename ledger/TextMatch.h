#pragma once
// How every search compares what the caller typed with a stored text.
#include <cstddef>
#include <string_view>

namespace ledger {

// Searches read at most this much of what they type and of each answer.
inline constexpr std::size_t kSearchLength = 40;

// True when compared holds typed anywhere, letters a to z taken as capitals.
// An empty typed text matches nothing: it ends a search.
bool textMatches(std::string_view compared, std::string_view typed);

}  // namespace ledger

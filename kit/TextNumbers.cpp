#include "kit/TextNumbers.h"

#include <charconv>

namespace kit {

// Decimal only: the engine's lenient reader also takes hexadecimal after
// "x" or "$", which would turn a caller's "x5" into item 5.
int leadingNumber(std::string_view text) {
  const std::size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return 0;
  text.remove_prefix(start);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() ? value : 0;
}

}  // namespace kit

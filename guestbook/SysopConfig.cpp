/*
 * Parses sysop.cfg with a cursor over its text. The cursor hands out whole lines for the first two
 * fields and whitespace-separated words for the rest, so the later values may sit on any lines.
 * Each field keeps its default when missing or malformed.
 */
#include "guestbook/SysopConfig.h"

#include <charconv>
#include <optional>

namespace ledger {

namespace {

class TextCursor {
 public:
  // Everything from the first Ctrl-Z on is dropped.
  explicit TextCursor(std::string_view text) : text_(text.substr(0, text.find('\x1a'))) {}

  std::string line(std::size_t limit) {
    std::size_t end = text_.find('\n');
    std::string_view l = text_.substr(0, end);
    // Without a newline, the rest of the text is the line and the cursor is left empty.
    text_.remove_prefix(end == std::string_view::npos ? text_.size() : end + 1);
    if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
    return std::string(l.substr(0, limit));
  }

  std::string_view word() {
    std::size_t start = text_.find_first_not_of(" \t\r\n\f\v");
    if (start == std::string_view::npos) {
      text_ = {};
      return {};
    }
    text_.remove_prefix(start);
    // min turns npos into the text's end, for a last word with no whitespace after it.
    std::size_t end = std::min(text_.find_first_of(" \t\r\n\f\v"), text_.size());
    std::string_view w = text_.substr(0, end);
    text_.remove_prefix(end);
    return w;
  }

 private:
  std::string_view text_;
};

std::optional<int> wholeNumber(std::string_view word) {
  if (!word.empty() && word.front() == '+') word.remove_prefix(1);
  int value = 0;
  auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  // Refused: an empty word, a lone "+", trailing characters as in "12a", or a value outside int.
  if (word.empty() || error != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return value;
}

}  // namespace

SysopConfig parseSysopConfig(std::string_view text) {
  SysopConfig config;
  TextCursor in(text);
  config.bbsName = in.line(60);
  config.unusedLine = in.line(40);
  in.word();  // a number nobody reads
  if (auto level = wholeNumber(in.word())) config.sysopLevel = *level;
  // A word of one character; a longer word counts by its first.
  if (std::string_view mode = in.word(); !mode.empty()) config.nameMode = mode.front();
  for (int i = 0; i < 3; ++i) {
    auto color = wholeNumber(in.word());
    // A colour out of range still uses up its place; e.g. "0 14 3" gives 12, 14 and 3.
    if (color && *color >= 1 && *color <= 15) config.listColors[i] = *color;
  }
  return config;
}

}  // namespace ledger

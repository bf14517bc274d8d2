/*
 * Renders a format that was checked while compiling: plain characters copy through, %% gives one
 * percent sign, and every other conversion takes the next argument in turn, padded with blanks to
 * its width.
 */
#include <string>
#include <variant>

#include "kit/FormatString.h"

namespace kit {

void format_detail::formatDoesNotMatchItsArguments() {}

namespace {

std::string plainText(const FormatArg& arg) {
  if (const auto* n = std::get_if<std::int64_t>(&arg)) return std::to_string(*n);
  if (const auto* n = std::get_if<std::uint64_t>(&arg)) return std::to_string(*n);
  if (const auto* t = std::get_if<std::string_view>(&arg)) return std::string(*t);
  return std::string(1, std::get<char>(arg));
}

}  // namespace

std::string formatText(std::string_view format, const FormatArg* args, std::size_t count) {
  std::string out;
  std::size_t next = 0;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') {
      out += format[i];
      continue;
    }
    const format_detail::Conversion c = format_detail::parseConversion(format, i);
    // The format was checked while compiling; this only guards the index.
    if (!c.valid) break;
    i = c.end - 1;
    if (c.percent) {
      out += '%';
      continue;
    }
    // With fewer arguments than conversions the text stops here.
    if (next >= count) break;
    std::string piece = plainText(args[next++]);
    const std::size_t width = static_cast<std::size_t>(c.width);
    // Width only pads and never cuts: "ab" under %5s gives "   ab", under %-5s "ab   ", and a
    // longer piece stays whole.
    if (piece.size() < width) {
      const std::string pad(width - piece.size(), ' ');
      piece = c.left ? piece + pad : pad + piece;
    }
    out += piece;
  }
  return out;
}

}  // namespace kit

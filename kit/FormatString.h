#pragma once
// A printf-style format checked against its arguments while compiling:
// %d takes an integer, %u an unsigned one, %s texts, %c a character, %% is a percent sign;
// each may have a '-' (left-aligned) and a width. Anything else, or a count
// or type that does not match, fails to compile. A format must be a constant,
// so no caller's text can ever be taken for one.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace kit {

namespace format_detail {

enum class Kind { Signed, Unsigned, Text, Character, Other };

template <class T>
constexpr Kind kindOf() {
  using U = std::remove_cvref_t<T>;
  if constexpr (std::is_same_v<U, char> || std::is_same_v<U, signed char> || std::is_same_v<U, unsigned char>)
    return Kind::Character;
  else if constexpr (std::is_same_v<U, bool>)
    return Kind::Other;
  else if constexpr (std::is_integral_v<U>)
    return std::is_signed_v<U> ? Kind::Signed : Kind::Unsigned;
  else if constexpr (std::is_convertible_v<const U&, std::string_view>)
    return Kind::Text;
  else
    return Kind::Other;
}

// One conversion of a format: where it starts and ends and what it takes.
struct Conversion {
  bool valid = false;
  bool percent = false;  // %%
  bool left = false;
  int width = 0;
  char type = 0;
  std::size_t end = 0;  // index after the conversion
};

constexpr int kMaxWidth = 255;

constexpr Conversion parseConversion(std::string_view f, std::size_t at) {
  Conversion c;
  std::size_t i = at + 1;
  if (i < f.size() && f[i] == '%') {
    c.valid = c.percent = true;
    c.end = i + 1;
    return c;
  }
  if (i < f.size() && f[i] == '-') {
    c.left = true;
    ++i;
  }
  while (i < f.size() && f[i] >= '0' && f[i] <= '9') {
    c.width = c.width * 10 + (f[i] - '0');
    if (c.width > kMaxWidth) return c;
    ++i;
  }
  if (i >= f.size()) return c;
  c.type = f[i];
  c.valid = c.type == 'd' || c.type == 'u' || c.type == 's' || c.type == 'c';
  c.end = i + 1;
  return c;
}

constexpr bool takes(char type, Kind kind) {
  switch (type) {
    // %d prints any integer at its value; %u, as in C, only an unsigned one.
    case 'd': return kind == Kind::Signed || kind == Kind::Unsigned;
    case 'u': return kind == Kind::Unsigned;
    case 's': return kind == Kind::Text;
    case 'c': return kind == Kind::Character;
    default: return false;
  }
}

// Whether the format suits exactly these argument types.
template <class... A>
constexpr bool formatMatches(std::string_view f) {
  constexpr Kind kinds[] = {kindOf<A>()..., Kind::Other};
  std::size_t next = 0;
  for (std::size_t i = 0; i < f.size(); ++i) {
    if (f[i] != '%') continue;
    const Conversion c = parseConversion(f, i);
    if (!c.valid) return false;
    i = c.end - 1;
    if (c.percent) continue;
    if (next >= sizeof...(A) || !takes(c.type, kinds[next])) return false;
    ++next;
  }
  return next == sizeof...(A);
}

// Not constexpr: reaching it while compiling is the error message.
void formatDoesNotMatchItsArguments();

}  // namespace format_detail

template <class... A>
struct FormatString {
  template <class S>
    requires std::is_convertible_v<const S&, std::string_view>
  consteval FormatString(const S& s) : text(s) {
    if (!format_detail::formatMatches<A...>(text)) format_detail::formatDoesNotMatchItsArguments();
  }
  std::string_view text;
};

// An argument as the formatter sees it once its type was checked.
using FormatArg = std::variant<std::int64_t, std::uint64_t, std::string_view, char>;

template <class T>
FormatArg toFormatArg(const T& value) {
  using U = std::remove_cvref_t<T>;
  if constexpr (format_detail::kindOf<T>() == format_detail::Kind::Character) {
    return static_cast<char>(value);
  } else if constexpr (format_detail::kindOf<T>() == format_detail::Kind::Signed) {
    return static_cast<std::int64_t>(value);
  } else if constexpr (format_detail::kindOf<T>() == format_detail::Kind::Unsigned) {
    return static_cast<std::uint64_t>(value);
  } else if constexpr (std::is_pointer_v<U>) {
    // A null text prints as nothing rather than crash.
    return value ? std::string_view(value) : std::string_view();
  } else {
    return std::string_view(value);
  }
}

// The text of a checked format with its arguments.
std::string formatText(std::string_view format, const FormatArg* args, std::size_t count);

}  // namespace kit

#include "engine/TextHelpers.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "console/Clock.h"
#include "engine/DoorContext.h"

namespace engine {

namespace {

bool isBlankChar(char c) { return c == ' ' || c == '\t'; }

// How far the number syntax carries: the value of the longest prefix that is
// a number, and whether that prefix is the whole text. A digit that would
// take the value beyond 32 bits counts as the first offending character, so
// overflow is never undefined and the lenient reading keeps the digits that
// fit.
struct IntScan {
  bool number = false;  // the prefix holds at least one digit
  bool whole = false;   // ... and nothing follows it
  std::int32_t value = 0;
};

IntScan scanInt(std::string_view t) {
  IntScan r;
  std::size_t i = 0;
  while (i < t.size() && isBlankChar(t[i])) ++i;
  bool negative = false;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
    negative = t[i] == '-';
    ++i;
  }
  int base = 10;
  std::size_t digitsAt = i;
  if (i < t.size() && (t[i] == '$' || t[i] == 'x' || t[i] == 'X')) {
    base = 16;
    digitsAt = i + 1;
  } else if (i + 1 < t.size() && t[i] == '0' && (t[i + 1] == 'x' || t[i + 1] == 'X')) {
    // "0x" with no hex digit after it is the number 0 followed by an "x".
    if (i + 2 < t.size() && hexValue(t[i + 2]) >= 0) {
      base = 16;
      digitsAt = i + 2;
    }
  }
  // Magnitude limit: 2147483648 is allowed only with a minus sign.
  const std::int64_t limit = negative ? std::int64_t{1} << 31 : (std::int64_t{1} << 31) - 1;
  std::int64_t magnitude = 0;
  i = digitsAt;
  while (i < t.size()) {
    int d = base == 16 ? hexValue(t[i]) : (t[i] >= '0' && t[i] <= '9' ? t[i] - '0' : -1);
    if (d < 0) break;
    std::int64_t next = magnitude * base + d;
    if (next > limit) break;
    magnitude = next;
    r.number = true;
    ++i;
  }
  if (!r.number) return r;
  r.whole = i == t.size();
  r.value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
  return r;
}

}  // namespace

std::string intToStr(std::int32_t n) { return std::to_string(n); }

std::int32_t strToIntOr(std::string_view text) {
  IntScan s = scanInt(text);
  return s.number && s.whole ? s.value : -1;
}

std::int32_t strToIntLenient(std::string_view text) { return scanInt(text).value; }

std::optional<std::int32_t> leadingInt(std::string_view text) {
  const IntScan s = scanInt(text);
  if (!s.number) return std::nullopt;
  return s.value;
}

// Decimal only: leading blanks, a sign, digits with an optional fraction, an
// optional exponent. "nan", "inf" and hexadecimal are not numbers here, and a
// value beyond the range of a double is held at the largest finite one (one
// too small to hold is 0), so a caller's bet can never become NaN or infinite.
double strToFloatLenient(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && isBlankChar(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  const std::size_t mantissaAt = i;
  // Decimal order of the first significant digit: "123.4" is 3, "0.01" is -1.
  long order = 0;
  bool significant = false;
  std::size_t digits = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    if (text[i] != '0') significant = true;
    if (significant) ++order;
    ++i, ++digits;
  }
  if (i < text.size() && text[i] == '.') {
    std::size_t j = i + 1;
    std::size_t fraction = 0;
    long fractionOrder = order;
    bool fractionSignificant = significant;
    while (j < text.size() && text[j] >= '0' && text[j] <= '9') {
      if (!fractionSignificant) {
        if (text[j] != '0') fractionSignificant = true;
        else --fractionOrder;
      }
      ++j, ++fraction;
    }
    if (digits + fraction > 0) {
      digits += fraction;
      order = fractionOrder;
      significant = fractionSignificant;
      i = j;
    }
  }
  if (digits == 0 || !significant) return 0.0;
  long exponent = 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    bool expNegative = false;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) expNegative = text[j++] == '-';
    std::size_t expDigits = 0;
    while (j < text.size() && text[j] >= '0' && text[j] <= '9') {
      if (exponent < 100000) exponent = exponent * 10 + (text[j] - '0');
      ++j, ++expDigits;
    }
    if (expDigits > 0) {
      i = j;
      if (expNegative) exponent = -exponent;
    } else {
      exponent = 0;
    }
  }
  double value = 0.0;
  auto result = std::from_chars(text.data() + mantissaAt, text.data() + i, value, std::chars_format::general);
  if (result.ec == std::errc::result_out_of_range)
    value = order + exponent > 0 ? std::numeric_limits<double>::max() : 0.0;
  else if (result.ec != std::errc() || !std::isfinite(value))
    value = 0.0;
  if (value == 0.0) return 0.0;  // never a negative zero
  return negative ? -value : value;
}

// Exact digits of the double's integer part (m * 2^e), in any base, so
// amounts beyond 2^53 print as the value they hold rather than as rounding
// noise from repeated division.
std::string toBaseDigits(int base, double x) {
  if (base < 2 || base > 16) base = 10;
  if (!(x >= 1.0) || !std::isfinite(x)) return "0";
  double whole = std::trunc(x);
  int exponent = 0;
  double fraction = std::frexp(whole, &exponent);  // whole = fraction * 2^exponent
  // 53 significant bits as an integer, then shift by the rest of the exponent.
  int shift = exponent - 53;
  std::uint64_t mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  if (shift < 0) {
    mantissa >>= -shift;
    shift = 0;
  }
  std::vector<int> digits;  // least significant first
  while (mantissa > 0) {
    digits.push_back(static_cast<int>(mantissa % base));
    mantissa /= base;
  }
  for (int s = 0; s < shift; ++s) {
    int carry = 0;
    for (int& d : digits) {
      int v = d * 2 + carry;
      d = v % base;
      carry = v / base;
    }
    while (carry > 0) {
      digits.push_back(carry % base);
      carry /= base;
    }
  }
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(digits.size());
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) out.push_back(kDigits[*it]);
  return out.empty() ? "0" : out;
}

std::string addThousandsCommas(std::string_view digits) {
  std::string s(digits);
  // p counts from 1, as in the rule: insert before position p, then step 3.
  for (long p = static_cast<long>(s.size()) - 2; p > 1 && s[p - 2] != '-'; p -= 3)
    s.insert(static_cast<std::size_t>(p - 1), 1, ',');
  return s;
}

std::string centerText(std::string_view text) {
  long blanks = 40 - static_cast<long>(text.size() / 2);
  if (blanks <= 0) return std::string(text);
  return std::string(static_cast<std::size_t>(blanks), ' ') + std::string(text);
}

std::string repeatChar(char c, int count) {
  if (count < 0) count = 0;
  return std::string(static_cast<std::size_t>(count), c);
}

std::string blanks(int count) { return repeatChar(' ', count); }

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::string twoDigits(std::string_view digits) {
  if (digits.size() == 1) return "0" + std::string(digits);
  if (digits.size() > 2) return std::string(digits.substr(digits.size() - 2));
  return std::string(digits);
}

std::string dateString() {
  const console::LocalTime today = doorContext().clock().now();
  return twoDigits(intToStr(today.month)) + "/" + twoDigits(intToStr(today.day)) + "/" +
         twoDigits(intToStr(today.year));
}

}  // namespace engine

// BBSDEV.DRP: 19 lines of UTF-8, each with one meaning. A line the door
// cannot use stops start-up with a message naming it: nothing is guessed.
// Lines after the 19th belong to later 1.x versions and are skipped.
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Cp437.h"
#include "engine/DropFileFrame.h"
#include "engine/DropFileParsers.h"

namespace engine {

namespace {

constexpr int kLines = 19;

const char* const kLineNames[kLines] = {
    "format version", "communication type", "communication parameter", "alias", "user key",
    "terminal columns", "terminal rows", "ANSI", "RIP", "CTerm version", "time of logoff",
    "character set", "language", "BBS software", "BBS name", "sysop name", "access level",
    "node", "sysop-side display"};

// The lines as written, ends CR LF (a lone LF is taken too); false when the
// file has fewer than 19.
bool splitLines(std::string_view bytes, std::vector<std::string>& lines) {
  std::size_t pos = 0;
  while (lines.size() < static_cast<std::size_t>(kLines) && pos < bytes.size()) {
    std::size_t end = bytes.find('\n', pos);
    const bool last = end == std::string_view::npos;
    if (last) end = bytes.size();
    std::string_view line = bytes.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    pos = last ? bytes.size() : end + 1;
  }
  return lines.size() == static_cast<std::size_t>(kLines);
}

// Strict UTF-8 into code points; false for a byte sequence that is not.
bool decodeUtf8(std::string_view text, std::u32string& out) {
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t cp = 0, least = 0;
    if (b < 0x80) {
      cp = b;
    } else if (b >= 0xC2 && b <= 0xDF) {
      extra = 1, cp = b & 0x1F, least = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
      extra = 2, cp = b & 0x0F, least = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
      extra = 3, cp = b & 0x07, least = 0x10000;
    } else {
      return false;
    }
    if (extra > 0 && i + extra >= text.size()) return false;
    for (int k = 1; k <= extra; ++k) {
      const auto c = static_cast<unsigned char>(text[i + k]);
      if ((c & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (c & 0x3F);
    }
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    out.push_back(cp);
    i += 1 + static_cast<std::size_t>(extra);
  }
  return true;
}

// A value as a message shows it: controls made harmless, a long one cut.
std::string shown(std::string_view value) {
  std::string out(value.substr(0, 40));
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  return out;
}

bool isControl(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F); }

bool allDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// A whole number in range, written without sign or blanks.
bool numberIn(std::string_view text, long low, long high, long& value) {
  if (!allDigits(text) || text.size() > 9) return false;
  value = std::stol(std::string(text));
  return value >= low && value <= high;
}

bool sameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

bool anyOf(std::string_view text, std::initializer_list<std::string_view> names) {
  for (std::string_view n : names)
    if (sameLetters(text, n)) return true;
  return false;
}

// A language tag as BCP 47 spells one: letters, then subtags of letters and
// digits, joined by '-'.
bool languageTag(std::string_view text) {
  std::size_t pos = 0, index = 0;
  while (pos <= text.size()) {
    std::size_t end = text.find('-', pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view part = text.substr(pos, end - pos);
    if (part.empty() || part.size() > 8) return false;
    for (char c : part) {
      const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
      if (!letter && (index == 0 || c < '0' || c > '9')) return false;
    }
    if (index == 0 && part.size() < 2) return false;
    ++index;
    pos = end + 1;
  }
  return true;
}

class Reader {
 public:
  explicit Reader(DropFileFields& f) : f_(f) {}

  bool ok() const { return f_.stop.empty(); }

  // Stops start-up naming line n (from 1).
  void stop(int n, const std::string& why) {
    if (ok()) f_.stop = "line " + std::to_string(n) + " (" + kLineNames[n - 1] + ") " + why;
  }

  // The line as code points, or a stop: not UTF-8, or a control character.
  bool text(int n, std::string_view line, std::u32string& out) {
    if (!decodeUtf8(line, out)) {
      stop(n, "is not UTF-8");
      return false;
    }
    for (char32_t cp : out)
      if (isControl(cp)) {
        stop(n, "holds a control character");
        return false;
      }
    return true;
  }

  // The line in code page 437, at most width characters; a character the
  // door cannot show is a stop, since a name turned into another name is a
  // guess.
  std::optional<std::string> cp437(int n, std::string_view line, std::size_t width, bool required) {
    std::u32string points;
    if (!text(n, line, points)) return std::nullopt;
    if (required && points.empty()) {
      stop(n, "is empty");
      return std::nullopt;
    }
    std::string out;
    for (char32_t cp : points) {
      const int byte = unicodeToCp437(cp);
      if (byte < 0x20 || byte == 0x7F) {
        stop(n, "holds a character code page 437 has no glyph for");
        return std::nullopt;
      }
      out.push_back(static_cast<char>(byte));
    }
    return out.substr(0, width);
  }

  std::optional<bool> yesNo(int n, std::string_view line) {
    if (line == "Y") return true;
    if (line == "N") return false;
    stop(n, "is '" + shown(line) + "', not Y or N");
    return std::nullopt;
  }

 private:
  DropFileFields& f_;
};

}  // namespace

DropFileFields parseBbsDev(SourceText source) {
  DropFileFields f;
  std::vector<std::string> line;
  const bool whole = splitLines(source.bytes, line);
  if (source.cutShort) f.readError = true;
  if (!whole) {
    const int missing = static_cast<int>(line.size()) + 1;
    f.stop = "has " + std::to_string(line.size()) + " lines: line " + std::to_string(missing) + " (" +
             kLineNames[missing - 1] + ") is missing";
    return f;
  }
  Reader r(f);
  BbsDevFields dev;

  const std::string& version = line[0];
  const std::size_t dot = version.find('.');
  if (dot == std::string::npos || !allDigits(version.substr(0, dot)) || !allDigits(version.substr(dot + 1)))
    r.stop(1, "is '" + shown(version) + "', not a version such as 1.0");
  else if (version.substr(0, dot) != "1")
    r.stop(1, "is " + shown(version) + ": this door reads versions 1.x");

  // Whether the door can use them is decided with the command line; here
  // only their form: a word, and a parameter of visible ASCII.
  dev.commType = line[1];
  dev.commParam = line[2];
  for (char c : dev.commType)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) {
      r.stop(2, "is '" + shown(dev.commType) + "', not a communication type");
      break;
    }
  for (char c : dev.commParam)
    if (c <= ' ' || c > '~') {
      r.stop(3, "is '" + shown(dev.commParam) + "', not a communication parameter");
      break;
    }

  if (auto alias = r.cp437(4, line[3], 20, true)) {
    f.alias = *alias;
    f.userName = *alias;
    splitName(*alias, f);
  }
  std::u32string key;
  if (r.text(5, line[4], key) && key.empty()) r.stop(5, "is empty");
  dev.userKey = line[4];

  long number = 0;
  if (numberIn(line[5], 1, 65535, number))
    dev.columns = static_cast<std::uint16_t>(number);
  else
    r.stop(6, "is '" + shown(line[5]) + "', not a number from 1 to 65535");
  if (numberIn(line[6], 1, 65535, number))
    dev.rows = static_cast<std::uint16_t>(number);
  else
    r.stop(7, "is '" + shown(line[6]) + "', not a number from 1 to 65535");

  if (auto ansi = r.yesNo(8, line[7])) f.ansi = *ansi;
  if (auto rip = r.yesNo(9, line[8])) f.rip = *rip;

  for (char c : line[9])
    if (!((c >= '0' && c <= '9') || c == '.')) {
      r.stop(10, "is '" + shown(line[9]) + "', not a version number");
      break;
    }
  dev.ctermVersion = line[9];

  if (!line[10].empty()) {
    dev.logoff = parseIsoInstant(line[10]);
    if (!dev.logoff) r.stop(11, "is '" + shown(line[10]) + "', not an ISO 8601 date and time");
  }

  if (anyOf(line[11], {"IBM437", "cp437", "437", "csPC8CodePage437"}))
    dev.utf8 = false;
  else if (anyOf(line[11], {"UTF-8", "csUTF8"}))
    dev.utf8 = true;
  else
    r.stop(12, "is '" + shown(line[11]) + "': the door speaks IBM437 or UTF-8");

  if (languageTag(line[12]))
    dev.language = line[12];
  else
    r.stop(13, "is '" + shown(line[12]) + "', not a language tag such as en-US");

  std::u32string software;
  r.text(14, line[13], software);
  dev.bbsSoftware = line[13];
  // Empty: the BBS gives none, and the door's own default stands.
  if (auto name = r.cp437(15, line[14], 30, false); name && !name->empty()) f.bbsName = *name;
  if (auto sysop = r.cp437(16, line[15], 20, false); sysop && !sysop->empty()) f.sysopNameIfNone = *sysop;

  // The doors' sysop menus open at a level the sysop sets (at most 65535):
  // the BBS's sysop passes every one, a co-sysop every one below the top.
  if (line[16] == "sysop")
    f.securityLevel = 65535;
  else if (line[16] == "cosysop")
    f.securityLevel = 65534;
  else if (numberIn(line[16], 0, 65535, number))
    f.securityLevel = static_cast<std::uint16_t>(number);
  else
    r.stop(17, "is '" + shown(line[16]) + "', not sysop, cosysop or a number from 0 to 65535");

  if (numberIn(line[17], 0, 65535, number))
    f.node = static_cast<std::uint16_t>(number);
  else
    r.stop(18, "is '" + shown(line[17]) + "', not a number from 0 to 65535");

  if (auto display = r.yesNo(19, line[18])) dev.localDisplay = *display;

  if (f.stop.empty()) f.bbsDev = dev;
  return f;
}

}  // namespace engine

/*
 * Builds drop-file contents for reader tests: several text formats as line lists, plus fixed-size
 * binary records written byte by byte. Tests modify the line lists with replaced and write them
 * out with join and either crlf or crOnly. Fields and snapshot reduce the session record to one
 * comparable value, so a single EXPECT_EQ checks everything a reader filled, and PrintTo makes
 * mismatches readable. DropFileFixture places a file in a fresh node1 folder and points the
 * session's door settings at it.
 */
#pragma once
// Drop files as BBSes write them, built line by line from the formats' public
// descriptions, and a snapshot of the session fields the readers fill.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "support/StartupFixture.h"

namespace dropfixtures {

struct Fields {
  std::string userName = " ", firstName = " ", lastName = " ", alias = " ", location = " ";
  std::string bbsName = " ", sysopName = " ";
  std::uint16_t security = 0, minutes = 0, node = 0, commPort = 0;
  std::int32_t baud = 0;
  engine::CallerLineKind line = engine::CallerLineKind::Serial;
  bool ansi = false;

  // The defaulted equality compares every member, so any field a reader fills differently fails
  // the comparison.
  bool operator==(const Fields&) const = default;
};

// gtest finds this overload through argument-dependent lookup and uses it when printing a failed
// comparison. The line kind is printed as its integer value.
inline void PrintTo(const Fields& f, std::ostream* os) {
  *os << "{user '" << f.userName << "' first '" << f.firstName << "' last '" << f.lastName << "' alias '" << f.alias
      << "' location '" << f.location << "' bbs '" << f.bbsName << "' sysop '" << f.sysopName << "' security "
      << f.security << " minutes " << f.minutes << " node " << f.node << " port " << f.commPort << " baud " << f.baud
      << " line kind " << static_cast<int>(f.line) << " ansi " << f.ansi << "}";
}

inline Fields snapshot(const engine::SessionRecord& record) {
  Fields f;
  // Text fields are copied through str(), so the comparison is done on plain strings.
  f.userName = record.user.userName.str();
  f.firstName = record.user.firstName.str();
  f.lastName = record.user.lastName.str();
  f.alias = record.user.alias.str();
  f.location = record.user.location.str();
  f.bbsName = record.door.bbsName.str();
  f.sysopName = record.door.sysopName.str();
  f.security = record.user.securityLevel;
  f.minutes = record.door.minutesAllowed;
  f.node = record.door.node;
  f.commPort = record.door.commPort;
  f.baud = record.door.baudRate;
  f.line = record.line.kind;
  f.ansi = record.engine.ansi;
  return f;
}

using Lines = std::vector<std::string>;

inline std::string join(const Lines& lines) {
  std::string s;
  // Every line gets an LF, the last one included, and an empty list gives an empty string.
  for (const auto& l : lines) s += l + "\n";
  return s;
}

// Line n counts from 1.
inline Lines replaced(Lines lines, std::size_t n, std::string value) {
  if (lines.size() < n) lines.resize(n);
  lines[n - 1] = std::move(value);
  return lines;
}

inline std::string crlf(const std::string& lf) {
  std::string s;
  for (char c : lf) {
    // A CR goes before each LF, so "a\nb\n" becomes "a\r\nb\r\n".
    if (c == '\n') s += '\r';
    s += c;
  }
  return s;
}

inline std::string crOnly(std::string lf) {
  // Each LF becomes a lone CR, producing files with CR-only line ends.
  for (char& c : lf)
    if (c == '\n') c = '\r';
  return lf;
}

inline Lines doorSysLines() {
  return {"COM1:",           "38400",      "8",         "1",         "38400",        "Y",        "Y",
          "Y",               "Y",          "John Smith", "Springfield, IL", "555-555-1212", "555-555-1313", "SECRET",
          "100",             "25",         "12/15/26",  "3600",      "60",           "GR",       "24",
          "Y",               "1,2,3",      "1",         "12/31/99",  "42",           "Z",        "0",
          "0",               "0",          "9999",      "01/01/70",  "/bbs/main/",   "/bbs/gen/", "Pat Keeper",
          "Johnny",          "00:05",      "Y",         "Y",         "Y",            "7",        "0",
          "12/15/26",        "10:00",      "10:05",     "9999",      "0",            "0",        "0",
          "Nothing to say",  "0",          "0"};
}

inline Lines door32Lines(const std::string& commType, const std::string& handle) {
  // Only the first two lines, the comm type and the handle, vary. The other nine are fixed.
  return {commType, handle, "38400", "Meadowlark BBS", "42", "Jane Doe", "JD", "50", "30", "1", "3"};
}

inline Lines dorinfoLines() {
  return {"MEADOWLARK BBS", "PAT", "KEEPER", "COM1", "19200", "0", "JOHN", "SMITH", "SPRINGFIELD, IL", "1", "100",
          "45"};
}

// What dorinfoLines() reads as.
inline Fields dorinfoFields() {
  Fields f;
  f.bbsName = "MEADOWLARK BBS";
  f.sysopName = "PAT KEEPER";  // lines 2 and 3
  f.commPort = 1;
  f.baud = 19200;
  f.firstName = "JOHN";
  f.lastName = "SMITH";
  f.userName = "JOHN SMITH";
  f.location = "SPRINGFIELD, IL";
  f.ansi = true;
  f.security = 100;
  f.minutes = 45;
  return f;
}

inline Lines chainLines() {
  return {"1",        "Mazzy",          "Mary Ann Smith", "",          "35",       "F",         "0",
          "12/15/26", "80",             "25",             "100",       "0",        "0",         "1",
          "1",        "   2225.78",     "/bbs/gfiles/",   "/bbs/data/", "log.txt", "38400",     "1",
          "Meadowlark BBS", "Pat Keeper", "1000",         "0",         "0",        "0",         "8N1"};
}

inline Lines tribbsLines() {
  return {"1",        "Mary Ann Smith", "SECRET", "50",       "Y",     "Y",     "45",
          "555-1212", "Springfield, IL", "01/01/70", "1",      "1",     "38400", "38400",
          "RTS",      "Yes",            "Meadowlark BBS", "Pat Keeper", "Mazzy"};
}

inline Lines sfDoorsLines() {
  Lines l = {"1", "Mary Ann Smith", "SECRET", "Mary", "38400", "1", "45", "36000", "/sf/", "TRUE", "100"};
  for (int i = 12; i <= 31; ++i) l.push_back("0");
  l.push_back("Springfield, IL");
  return l;
}

inline void putMbf(std::string& record, std::size_t at, double v) {
  unsigned char b[4] = {0, 0, 0, 0};
  if (v != 0) {
    int e = 0;
    double m = std::frexp(std::fabs(v), &e);  // m in [0.5, 1)
    // frexp gives a mantissa in [0.5, 1), so scaling by 2^24 always sets bit 23. For 1.0, m = 0.5
    // and e = 1, so bits = 0x800000, giving the bytes 00 00 00 81.
    auto bits = static_cast<std::uint32_t>(std::ldexp(m, 24));
    b[0] = bits & 0xFF;
    b[1] = (bits >> 8) & 0xFF;
    // The always-set bit 23 is masked off, and its place holds the sign instead.
    b[2] = ((bits >> 16) & 0x7F) | (v < 0 ? 0x80 : 0);
    b[3] = static_cast<unsigned char>(e + 128);
  }
  // Zero stays as four zero bytes, because a zero exponent byte marks zero.
  std::memcpy(&record[at], b, 4);
}

inline void putPadded(std::string& record, std::size_t at, std::size_t size, const std::string& text, char pad) {
  // The text is cut or padded to exactly size bytes, so the replace keeps the record's length
  // unchanged.
  std::string field = text.substr(0, size);
  field.resize(size, pad);
  record.replace(at, size, field);
}

// The version 12 record: the name, the graphics byte and three times in
// seconds (logged on, allowed, now).
inline std::string pcBoard12Record(const std::string& name, char graphics, double logon, double limit, double now) {
  // The record is 160 blank bytes: the name goes at offset 14 (25 bytes), the graphics byte at 57,
  // and the three floats at 76, 80 and 84.
  std::string r(160, ' ');
  putPadded(r, 14, 25, name, ' ');
  r[57] = graphics;
  putMbf(r, 76, logon);
  putMbf(r, 80, limit);
  putMbf(r, 84, now);
  return r;
}

// PCBOARD.SYS as PCBoard 14 writes it: one 128-byte block, blank-filled,
// laid out as the format's public descriptions give it.
inline std::string pcBoard14File(char graphics, const std::string& firstName, const std::string& fullName,
                                 std::int16_t minutes, char port) {
  std::string r(128, ' ');
  putPadded(r, 0, 2, "-1", ' ');  // display on
  r[11] = graphics;
  r[12] = 'A';                    // node chat available
  putPadded(r, 13, 5, "38400", ' ');
  putPadded(r, 18, 5, "33600", ' ');
  r[23] = 7;  // record number 7
  r[24] = 0;
  putPadded(r, 25, 15, firstName, ' ');
  putPadded(r, 40, 12, "SECRET", ' ');
  putPadded(r, 80, 4, ".ENG", ' ');
  putPadded(r, 84, 25, fullName, ' ');
  // The minutes are written as 16-bit little-endian. Going through uint16_t makes -1 come out as
  // FF FF, and 45 as 2D 00.
  r[109] = static_cast<char>(static_cast<std::uint16_t>(minutes) & 0xFF);
  r[110] = static_cast<char>(static_cast<std::uint16_t>(minutes) >> 8);
  r[111] = 1;  // node 1
  putPadded(r, 112, 5, "00:00", ' ');
  putPadded(r, 117, 2, " 0", ' ');
  // The port character sits at byte 125, near the end of the 128-byte block.
  r[125] = port;
  return r;
}

// The 160-byte record the reader has always taken, carrying the full name,
// minutes and port character past byte 128.
inline std::string pcBoard14Record(char graphics, const std::string& firstName, const char* fullName,
                                   std::int32_t minutes, char port) {
  std::string r(160, ' ');
  r[14] = graphics;
  putPadded(r, 16, 5, "38400", ' ');
  putPadded(r, 21, 5, "38400", ' ');
  // Unlike the other fields, the first name is padded with NUL bytes.
  putPadded(r, 32, 15, firstName, '\0');
  putPadded(r, 108, 25, fullName, ' ');
  // The minutes are written as 32-bit little-endian at bytes 136 to 139. For example, 300 gives 2C
  // 01 00 00.
  for (int i = 0; i < 4; ++i) r[136 + i] = static_cast<char>((static_cast<std::uint32_t>(minutes) >> (8 * i)) & 0xFF);
  r[154] = port;
  return r;
}

}  // namespace dropfixtures

class DropFileFixture : public StartupFixture {
 protected:
  // Writes a drop file into node1/ and points the session at it.
  void writeDropFile(const std::string& bbsType, const std::string& name, const std::string& content) {
    // The folder is cleared first, so nothing left from an earlier write in the same test can be
    // read. The drop path ends in a slash so that the file name can be appended directly.
    std::filesystem::remove_all(dir.path() + "node1");
    dir.write("node1/" + name, content);
    plan.record.door.bbsType = bbsType;
    plan.record.door.dropPath = dir.path() + "node1/";
  }
};

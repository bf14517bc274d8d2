// Each drop-file format, written the way BBSes write it, and the session
// fields it must yield; every text fixture again with CR LF line ends, with a
// DOS end-of-file mark, and under upper- and mixed-case file names.

#include <cctype>
#include <cmath>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "DropFileFixtures.h"
#include "engine/DropFile.h"
#include "engine/TextHelpers.h"
#include "engine/StartupApply.h"

using namespace engine;

namespace {

using namespace dropfixtures;

struct FormatCase {
  const char* label;
  const char* bbsType;
  const char* fileName;  // as the BBS names it
  std::string content;   // LF line ends
  Fields expected;
  bool text = true;      // try the line-end variants
  // When true, the test expects unusableMinutes to be set and allows a message; in every such case
  // here the expected minutes are 180.
  bool minutesNoted = false;  // the minutes give no usable time: the default and a note
};

// Each variant copies a base Fields into f and changes only what its edited line should move, so a
// mismatch points at one field. Both tests call this, so each expectation must hold when the text
// is parsed directly and when the file is found in its folder.
std::vector<FormatCase> formatCases() {
  std::vector<FormatCase> c;

  Fields doorSys;
  doorSys.userName = "John Smith";
  doorSys.location = "Springfield, IL";
  doorSys.alias = "Johnny";
  doorSys.sysopName = "Pat Keeper";  // line 35, with no node.cfg naming one
  doorSys.baud = 38400;
  doorSys.node = 1;
  doorSys.commPort = 1;
  doorSys.security = 100;
  doorSys.minutes = 60;
  doorSys.ansi = true;
  // The full DOOR.SYS fills neither a BBS name nor first and last names, so those expected fields
  // keep their Fields defaults and the reader must leave them alone.
  c.push_back({"DOOR.SYS full", "DOORSYS", "door.sys", join(doorSysLines()), doorSys});

  Fields f = doorSys;
  f.line = CallerLineKind::Local;
  f.commPort = 0;
  // "COM0:" makes the session local: the line kind becomes Local and the port 0.
  c.push_back({"DOOR.SYS COM0 is local", "DOORSYS", "door.sys", join(replaced(doorSysLines(), 1, "COM0:")), f});
  f = doorSys;
  f.commPort = 2;
  c.push_back({"DOOR.SYS COM2", "DOORSYS", "door.sys", join(replaced(doorSysLines(), 1, "COM2:")), f});
  f = doorSys;
  f.commPort = 1;
  // Only one digit after "COM" is read, so "COM12:" gives port 1, not 12.
  c.push_back({"DOOR.SYS COM12 reads one digit", "DOORSYS", "door.sys", join(replaced(doorSysLines(), 1, "COM12:")), f});
  f = doorSys;
  f.commPort = 0;
  // A port line too short to hold a digit gives port 0, but unlike COM0 it leaves the line kind as
  // in the full case.
  c.push_back({"DOOR.SYS short port line", "DOORSYS", "door.sys", join(replaced(doorSysLines(), 1, "CO")), f});
  f = doorSys;
  f.minutes = 180;  // "45 " is not a strict number
  c.push_back({"DOOR.SYS minutes with a blank", "DOORSYS", "door.sys", join(replaced(doorSysLines(), 19, "45 ")), f});
  // The minutes cannot be read, so unusableMinutes must be set and a message may appear.
  c.back().minutesNoted = true;
  f = doorSys;
  f.ansi = false;
  // "NG" turns ANSI off.
  c.push_back({"DOOR.SYS NG", "DOORSYS", "door.sys", join(replaced(doorSysLines(), 20, "NG")), f});
  // f is reused: lower-case "gr" is not taken as GR, so ANSI stays off here too.
  c.push_back({"DOOR.SYS gr in lower case", "DOORSYS", "door.sys", join(replaced(doorSysLines(), 20, "gr")), f});
  f = doorSys;
  f.alias = "";  // the older 31-line form stops before the alias and the sysop
  f.sysopName = " ";
  {
    auto lines = doorSysLines();
    // Only the first 31 lines are kept.
    lines.resize(31);
    c.push_back({"DOOR.SYS 31 lines", "DOORSYS", "door.sys", join(lines), f});
  }
  f = doorSys;
  f.userName = "Jos\x82 M\x81ller";  // code page 437 stays as bytes
  c.push_back({"DOOR.SYS CP437 name", "DOORSYS", "door.sys", join(replaced(doorSysLines(), 10, "Jos\x82 M\x81ller")), f});
  f = doorSys;
  f.userName = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123";  // 30 characters kept
  f.node = 123;                                   // the node item is 3 wide
  // The name line is cut to 30 characters, and the node line "12345" is read only to its first
  // three, 123.
  c.push_back({"DOOR.SYS long items", "DOORSYS", "door.sys",
               join(replaced(replaced(doorSysLines(), 10, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"), 4, "12345")), f});
  // An empty file is no read error: the strings are empty, baud is -1, node 65535, and the minutes
  // fall back to 180 with a note.
  Fields empty;
  empty.userName = empty.location = empty.alias = "";
  empty.baud = -1;
  empty.node = 65535;
  empty.minutes = 180;
  c.push_back({"DOOR.SYS empty", "DOORSYS", "door.sys", "", empty});
  c.back().minutesNoted = true;

  const Fields dorinfo = dorinfoFields();
  c.push_back({"DORINFO1.DEF", "DORINFO", "dorinfo1.def", join(dorinfoLines()), dorinfo});
  f = dorinfo;
  f.baud = -1;
  // A rate line with text after the number yields baud -1.
  c.push_back({"DORINFO1.DEF rate line", "DORINFO", "dorinfo1.def", join(replaced(dorinfoLines(), 5, "2400 BAUD,N,8,1")), f});
  f = dorinfo;
  f.line = CallerLineKind::Local;
  f.commPort = 0;
  c.push_back({"DORINFO1.DEF COM0", "DORINFO", "dorinfo1.def", join(replaced(dorinfoLines(), 4, "COM0")), f});
  f = dorinfo;
  f.ansi = false;
  // "0" in the graphics line turns ANSI off.
  c.push_back({"DORINFO1.DEF no graphics", "DORINFO", "dorinfo1.def", join(replaced(dorinfoLines(), 10, "0")), f});

  Fields chain;
  chain.alias = "Mazzy";
  chain.userName = "Mary Ann Smith";
  chain.firstName = "Mary";
  // The expected last name is every word after the first, with the blank between them dropped.
  chain.lastName = "AnnSmith";
  chain.security = 100;
  chain.ansi = true;
  chain.minutes = 37;
  chain.bbsName = "Meadowlark BBS";
  chain.sysopName = "Pat Keeper";
  c.push_back({"CHAIN.TXT", "WWIV", "chain.txt", join(chainLines()), chain});
  f = chain;
  f.line = CallerLineKind::Local;
  c.push_back({"CHAIN.TXT local", "WWIV", "chain.txt", join(replaced(chainLines(), 15, "0")), f});
  f = chain;
  f.minutes = 37;  // whole seconds without decimals
  // 2225 seconds is 37.08 minutes, and only whole minutes count, so this gives 37, the same as the
  // base.
  c.push_back({"CHAIN.TXT seconds without decimals", "WWIV", "chain.txt", join(replaced(chainLines(), 16, "2225")), f});
  f = chain;
  f.minutes = 180;
  // Negative seconds give no usable time: 180 minutes and a note.
  c.push_back({"CHAIN.TXT negative seconds", "WWIV", "chain.txt", join(replaced(chainLines(), 16, "-120.00")), f});
  c.back().minutesNoted = true;
  f = chain;
  f.ansi = false;
  c.push_back({"CHAIN.TXT no ansi", "WWIV", "chain.txt", join(replaced(chainLines(), 14, "0")), f});

  Fields tribbs;
  tribbs.userName = "Mary Ann Smith";
  tribbs.firstName = "Mary";
  tribbs.lastName = "AnnSmith";
  tribbs.security = 50;
  tribbs.ansi = true;
  tribbs.minutes = 45;
  tribbs.location = "Springfield, IL";
  tribbs.bbsName = "Meadowlark BBS";
  tribbs.sysopName = "Pat Keeper";
  tribbs.alias = "Mazzy";
  c.push_back({"TRIBBS.SYS", "TRIBBS", "tribbs.sys", join(tribbsLines()), tribbs});
  f = tribbs;
  f.line = CallerLineKind::Local;
  f.ansi = true;  // "y" upper-cased
  c.push_back({"TRIBBS.SYS local", "TRIBBS", "tribbs.sys", join(replaced(replaced(tribbsLines(), 13, "0"), 6, "y")), f});

  Fields sf;
  sf.userName = "Mary Ann Smith";
  sf.firstName = "Mary";
  sf.lastName = "AnnSmith";
  sf.minutes = 45;
  sf.ansi = true;
  sf.security = 100;
  sf.location = "Springfield, IL";
  c.push_back({"SFDOORS.DAT", "SPITFIRE", "sfdoors.dat", join(sfDoorsLines()), sf});
  f = sf;
  f.line = CallerLineKind::Local;
  f.ansi = true;  // "true" upper-cased
  c.push_back({"SFDOORS.DAT local", "SPITFIRE", "sfdoors.dat", join(replaced(replaced(sfDoorsLines(), 5, "0"), 10, "true")), f});
  f = sf;
  f.ansi = false;
  c.push_back({"SFDOORS.DAT no ansi", "SPITFIRE", "sfdoors.dat", join(replaced(sfDoorsLines(), 10, "FALSE")), f});

  Fields pcb12;
  // The full name keeps all 25 bytes with their trailing blanks, while the first and last names
  // are trimmed.
  pcb12.userName = "JOHN SMITH               ";  // the 25 bytes as they stand
  pcb12.firstName = "JOHN";
  pcb12.lastName = "SMITH";
  pcb12.ansi = true;
  pcb12.minutes = 50;
  pcb12.security = 50;
  // The expected minutes agree with (fourth argument − (fifth − third)) / 60: (3600 − (36600 −
  // 36000)) / 60 = 50.
  c.push_back({"PCBOARD.SYS 12", "PCBOARD12", "pcboard.sys", pcBoard12Record("JOHN SMITH", '0', 36000, 3600, 36600), pcb12,
               false});
  f = pcb12;
  f.minutes = 60;  // 60.5 rounds to even
  c.push_back({"PCBOARD.SYS 12 half to even down", "PCBOARD12", "pcboard.sys",
               pcBoard12Record("JOHN SMITH", '0', 0, 3630, 0), f, false});
  f.minutes = 62;  // 61.5 rounds to even
  c.push_back({"PCBOARD.SYS 12 half to even up", "PCBOARD12", "pcboard.sys", pcBoard12Record("JOHN SMITH", '0', 0, 3690, 0),
               f, false});
  f.minutes = 255;
  // 1e6 / 60 is about 16667 minutes, held at 255.
  c.push_back({"PCBOARD.SYS 12 long limit", "PCBOARD12", "pcboard.sys", pcBoard12Record("JOHN SMITH", '0', 0, 1e6, 0), f,
               false});
  f.minutes = 180;
  f.ansi = false;
  // 60 − 6000 is below zero, so there is no usable time: 180 minutes with a note. 'N' in place of
  // '0' turns ANSI off.
  c.push_back({"PCBOARD.SYS 12 overdrawn", "PCBOARD12", "pcboard.sys", pcBoard12Record("JOHN SMITH", 'N', 0, 60, 6000), f,
               false, true});

  // A standard 128-byte file gives the caller, the minutes and the port from
  // inside the block.
  Fields pcb14;
  pcb14.ansi = true;
  pcb14.firstName = "JOHN";
  pcb14.userName = "JOHN SMITH";
  pcb14.lastName = "SMITH";
  pcb14.minutes = 45;
  pcb14.commPort = 2;
  pcb14.security = 50;
  // 'Y' turns ANSI on and port '2' gives port 2 on a serial line.
  c.push_back({"PCBOARD.SYS 14 block", "PCBOARD14", "pcboard.sys", pcBoard14File('Y', "JOHN", "JOHN SMITH", 45, '2'),
               pcb14, false});
  f = pcb14;
  f.ansi = false;
  f.commPort = 0;
  f.line = CallerLineKind::Local;
  c.push_back({"PCBOARD.SYS 14 block, local, no graphics", "PCBOARD14", "pcboard.sys",
               pcBoard14File('N', "JOHN", "JOHN SMITH", 45, '0'), f, false});
  c.push_back({"PCBOARD.SYS 14 block, port as a number", "PCBOARD14", "pcboard.sys",
               pcBoard14File('N', "JOHN", "JOHN SMITH", 45, '\0'), f, false});
  f = pcb14;
  f.userName = "JOHN";
  f.lastName = "";
  f.minutes = 180;
  c.push_back({"PCBOARD.SYS 14 block without a full name, time used up", "PCBOARD14", "pcboard.sys",
               pcBoard14File('Y', "JOHN", "", -5, '2'), f, false, true});
  f = pcb14;
  f.minutes = 45;
  f.line = CallerLineKind::Local;
  f.commPort = 0;
  c.push_back({"PCBOARD.SYS 14 160-byte record", "PCBOARD14", "pcboard.sys",
               pcBoard14Record('Y', "JOHN", "JOHN SMITH", 45, '0'), f, false});
  // f still holds Local from the case above, so the kind is set back to Serial for port '2'.
  f.line = CallerLineKind::Serial;
  f.commPort = 2;
  f.ansi = false;
  c.push_back({"PCBOARD.SYS 14 160-byte record port 2", "PCBOARD14", "pcboard.sys",
               pcBoard14Record('N', "JOHN", "JOHN SMITH", 45, '2'), f, false});
  return c;
}

// Upper-cases only the first character, so "door.sys" becomes "Door.sys"; an empty string is
// returned as is.
std::string mixed(std::string s) {
  if (!s.empty()) s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
  return s;
}

class DropFileFormats : public DropFileFixture {};

// The parsers take the text itself: every line-end form, no folder.
TEST_F(DropFileFormats, EachFormatYieldsItsFields) {
  for (const auto& c : formatCases()) {
    std::vector<std::pair<const char*, std::string>> variants = {{"LF", c.content}};
    if (c.text) {
      variants.push_back({"CR LF", crlf(c.content)});
      // Everything after the Ctrl-Z must be ignored; if it were read, the garbage line would reach
      // the parser.
      variants.push_back({"CR LF and Ctrl-Z", crlf(c.content) + "\x1A" + "GARBAGE AFTER THE END\r\n"});
      variants.push_back({"CR alone", crOnly(c.content)});
    }
    // The result is dereferenced without a check, so every bbsType in formatCases must name a
    // format that dropFileFormat knows.
    const DropFileFormat& format = *dropFileFormat(c.bbsType);
    for (const auto& [label, content] : variants) {
      SCOPED_TRACE(std::string(c.label) + " / " + label);
      // Reset for every variant so that no field from the previous run is left in the record.
      resetSessionRecord();
      const DropFileFields fields = format.parse(content);
      EXPECT_FALSE(fields.readError);
      EXPECT_TRUE(fields.warnings.empty());
      EXPECT_EQ(fields.unusableMinutes.has_value(), c.minutesNoted);
      // -1 means start-up goes on; the stopping cases in other tests return 0.
      EXPECT_EQ(planned([&] { applyDropFile(plan, format, fields, sources); }), -1) << messages;
      EXPECT_EQ(snapshot(plan.record), c.expected);
      // A noted-minutes case is expected to print its note, so messages are checked only when
      // there is none.
      if (!c.minutesNoted) {
        EXPECT_EQ(messages, "");
      }
    }
  }
}

// The finding step: the file in its folder, named in any letter case.
TEST_F(DropFileFormats, EachFormatIsFoundInAnyLetterCase) {
  for (const auto& c : formatCases()) {
    for (const std::string& fileName : {std::string(c.fileName), upperCase(c.fileName), mixed(c.fileName)}) {
      SCOPED_TRACE(std::string(c.label) + " / " + fileName);
      resetSessionRecord();
      // Clears the folder so the file written under the previous spelling cannot be found in place
      // of this one.
      std::filesystem::remove_all(dir.path() + "node1");
      dir.write("node1/" + fileName, c.content);
      // Sets the type and folder directly on the plan, as node.cfg would, so that readDropFile
      // must find the file by itself.
      plan.record.door.bbsType = c.bbsType;
      plan.record.door.dropPath = dir.path() + "node1/";
      EXPECT_EQ(planned([&] { readDropFile(plan, sources); }), -1) << messages;
      EXPECT_EQ(snapshot(plan.record), c.expected);
      if (!c.minutesNoted) {
        EXPECT_EQ(messages, "");
      }
    }
  }
}

}  // namespace

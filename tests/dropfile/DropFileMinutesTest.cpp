// The caller's minutes across every drop-file reader: a field that gives no
// usable time (no number, a negative one, a file too short to hold it) is
// ignored with a note naming the file and where the minutes stood, and the
// session gets the door's allowance or /Z's; a real 0 stays 0.
#include <string>
#include <vector>

#include "DropFileFixtures.h"
#include "engine/StartupApply.h"

using namespace engine;

namespace {

using namespace dropfixtures;

// One fixture with its minutes field edited, the minutesAllowed it must produce, and the text the
// note must hold.
struct MinutesCase {
  const char* label;
  const char* bbsType;
  const char* fileName;
  std::string content;
  // 180 wherever the field gives no usable time: the door's allowance that the note names.
  std::uint16_t minutes;
  const char* note;  // nullptr: no note
};

std::vector<MinutesCase> minutesCases() {
  const char* door32Note = "DOOR32.SYS line 9";
  auto door32 = [](const char* line9) { return join(replaced(door32Lines("0", "0"), 9, line9)); };
  auto chain = [](const char* line16) { return join(replaced(chainLines(), 16, line16)); };
  // "59.99" seconds rounds down to a real 0 with no note, while "-30.00" is still no usable time.
  // PCBoard notes give the file size when it is too short, or else the byte range and the value
  // read.
  return {
      {"DOOR32 minus five", "DOOR32", "door32.sys", door32("-5"), 180, door32Note},
      {"DOOR32 minus one", "DOOR32", "door32.sys", door32("-1"), 180, door32Note},
      {"DOOR32 letters", "DOOR32", "door32.sys", door32("abc"), 180, door32Note},
      {"DOOR32 empty line", "DOOR32", "door32.sys", door32(""), 180, door32Note},
      {"DOOR32 cut before line 9", "DOOR32", "door32.sys", "0\n0\n38400\n", 180, door32Note},
      {"DOOR32 real zero", "DOOR32", "door32.sys", door32("0"), 0, nullptr},
      {"DOOR32 seven", "DOOR32", "door32.sys", door32("7"), 7, nullptr},
      {"DOOR.SYS minus five", "DOORSYS", "door.sys", join(replaced(doorSysLines(), 19, "-5")), 180, "DOOR.SYS line 19"},
      {"DORINFO letters", "DORINFO", "dorinfo1.def", join(replaced(dorinfoLines(), 12, "abc")), 180,
       "DORINFO1.DEF line 12"},
      {"TRIBBS minus one", "TRIBBS", "tribbs.sys", join(replaced(tribbsLines(), 7, "-1")), 180, "TRIBBS.SYS line 7"},
      {"SFDOORS empty", "SPITFIRE", "sfdoors.dat", join(replaced(sfDoorsLines(), 7, "")), 180, "SFDOORS.DAT line 7"},
      {"CHAIN.TXT huge negative", "WWIV", "chain.txt", chain("-99999999999.00"), 180, "CHAIN.TXT line 16"},
      {"CHAIN.TXT half a minute negative", "WWIV", "chain.txt", chain("-30.00"), 180, "CHAIN.TXT line 16"},
      {"CHAIN.TXT letters", "WWIV", "chain.txt", chain("abc"), 180, "CHAIN.TXT line 16"},
      {"CHAIN.TXT empty", "WWIV", "chain.txt", chain(""), 180, "CHAIN.TXT line 16"},
      {"CHAIN.TXT under a minute is a real zero", "WWIV", "chain.txt", chain("59.99"), 0, nullptr},
      {"PCBOARD 14 empty file", "PCBOARD14", "pcboard.sys", "", 180, "PCBOARD.SYS is 0 bytes"},
      {"PCBOARD 14 three bytes", "PCBOARD14", "pcboard.sys", "-1 ", 180, "PCBOARD.SYS is 3 bytes"},
      {"PCBOARD 14 negative", "PCBOARD14", "pcboard.sys", pcBoard14File('Y', "JOHN", "JOHN SMITH", -5, '2'), 180,
       "PCBOARD.SYS bytes 109-110 (-5)"},
      {"PCBOARD 14 real zero", "PCBOARD14", "pcboard.sys", pcBoard14File('Y', "JOHN", "JOHN SMITH", 0, '2'), 0, nullptr},
      {"PCBOARD 14 record negative", "PCBOARD14", "pcboard.sys", pcBoard14Record('Y', "JOHN", "JOHN SMITH", -70000, '2'),
       180, "PCBOARD.SYS bytes 136-139 (-70000)"},
      {"PCBOARD 12 empty file", "PCBOARD12", "pcboard.sys", "", 180, "PCBOARD.SYS is 0 bytes"},
      {"PCBOARD 12 three bytes", "PCBOARD12", "pcboard.sys", "abc", 180, "PCBOARD.SYS is 3 bytes"},
      {"PCBOARD 12 overdrawn", "PCBOARD12", "pcboard.sys", pcBoard12Record("JOHN SMITH", '0', 0, 60, 6000), 180,
       "PCBOARD.SYS bytes 76-87"},
      {"PCBOARD 12 real zero", "PCBOARD12", "pcboard.sys", pcBoard12Record("JOHN SMITH", '0', 0, 600, 600), 0, nullptr},
  };
}

class DropFileMinutes : public DropFileFixture {};

// A noted case must carry both its locating text and the shared sentence. A case without a note
// must not mention "no usable time" at all.
TEST_F(DropFileMinutes, NoUsableTimeIsIgnoredWithANoteAndARealZeroKept) {
  for (const MinutesCase& c : minutesCases()) {
    SCOPED_TRACE(c.label);
    resetSessionRecord();
    writeDropFile(c.bbsType, c.fileName, c.content);
    EXPECT_EQ(planned([&] { readDropFile(plan, sources); }), -1) << messages;
    EXPECT_EQ(plan.record.door.minutesAllowed, c.minutes);
    if (c.note) {
      EXPECT_NE(messages.find(c.note), std::string::npos) << messages;
      EXPECT_NE(messages.find("gives no usable time; the door's 180 minutes are used."), std::string::npos) << messages;
    } else {
      EXPECT_EQ(messages.find("no usable time"), std::string::npos) << messages;
    }
  }
}

TEST_F(DropFileMinutes, TheNoteSaysWhenTheCommandLineMinutesAreUsed) {
  // Sets the /Z minutes directly on the plan rather than through the command line.
  plan.record.door.minutesOverride = 30;
  writeDropFile("DOOR32", "door32.sys", join(replaced(door32Lines("0", "0"), 9, "-5")));
  EXPECT_EQ(planned([&] { readDropFile(plan, sources); }), -1) << messages;
  // The note quotes the offending text, '-5', and names /Z's 30 minutes in place of the door's
  // 180.
  EXPECT_NE(messages.find("DOOR32.SYS line 9 ('-5') gives no usable time; /Z's 30 minutes are used."), std::string::npos)
      << messages;
}

}  // namespace

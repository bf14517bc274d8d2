// What a drop file that cannot be used does: the message on the local
// console and the end of the program with code 0, never a crash or a hang.
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "DropFileFixtures.h"
#include "engine/DropFile.h"
#include "engine/StartupApply.h"

using namespace engine;

namespace {

using namespace dropfixtures;

class DropFileFailures : public DropFileFixture {};

struct Format {
  const char* bbsType;
  const char* fileName;
  const char* shownName;
  const char* lineEnd;
};

const Format kFormats[] = {
    {"DOORSYS", "door.sys", "DOOR.SYS", "\n\r"},       {"DOOR32", "door32.sys", "DOOR32.SYS", "\n\r"},
    {"DORINFO", "dorinfo1.def", "DORINFO1.DEF", "\r\n"}, {"WWIV", "chain.txt", "CHAIN.TXT", "\r\n"},
    {"TRIBBS", "tribbs.sys", "TRIBBS.SYS", "\r\n"},     {"SPITFIRE", "sfdoors.dat", "SFDOORS.DAT", "\r\n"},
    {"PCBOARD12", "pcboard.sys", "PCBOARD.SYS", "\r\n"}, {"PCBOARD14", "pcboard.sys", "PCBOARD.SYS", "\r\n"},
};

TEST_F(DropFileFailures, MissingFileNamesItAndEnds) {
  for (const auto& f : kFormats) {
    SCOPED_TRACE(f.bbsType);
    resetSessionRecord();
    writeDropFile(f.bbsType, "other.txt", "x");
    EXPECT_EQ(planned([&] { readDropFile(plan, sources); }), 0);
    EXPECT_EQ(messages, std::string("\a\a\xFE ERROR: ") + dir.path() + "node1/" + f.shownName + " not found!" + f.lineEnd);
  }
}

// A directory, or a FIFO nobody writes to, where the drop file should be:
// the door says it cannot open it instead of waiting for ever.
TEST_F(DropFileFailures, SomethingThatIsNotAFileCannotBeOpened) {
  for (const auto& f : kFormats) {
    for (bool fifo : {false, true}) {
      SCOPED_TRACE(std::string(f.bbsType) + (fifo ? " fifo" : " directory"));
      resetSessionRecord();
      writeDropFile(f.bbsType, "placeholder", "");
      std::string path = dir.path() + "node1/" + f.fileName;
      ASSERT_EQ(fifo ? mkfifo(path.c_str(), 0600) : mkdir(path.c_str(), 0700), 0);
      EXPECT_EQ(planned([&] { readDropFile(plan, sources); }), 0);
      EXPECT_EQ(messages, std::string("\a\a\xFE ERROR opening file:  ") + dir.path() + "node1/" + f.shownName + "!" +
                              f.lineEnd);
    }
  }
}

// A file far larger than any drop file: the formats that check for read
// errors stop with the read message; the others go on with what they read.
TEST_F(DropFileFailures, EnormousLineIsAReadErrorWhereTheFormatChecks) {
  std::string huge(10 << 20, 'A');
  for (const auto& f : kFormats) {
    SCOPED_TRACE(f.bbsType);
    resetSessionRecord();
    writeDropFile(f.bbsType, f.fileName, "COM1:\n" + huge + "\n5\n");
    int code = planned([&] { readDropFile(plan, sources); });
    std::string type = f.bbsType;
    if (type == "DOORSYS" || type == "DORINFO" || type == "DOOR32") {
      EXPECT_EQ(code, 0);
      EXPECT_EQ(messages, std::string("\a\a\xFE ERROR: Could not read from file: ") + dir.path() + "node1/" + f.shownName +
                              f.lineEnd);
    } else {
      EXPECT_EQ(code, -1) << messages;
      // The minutes' lines are past the huge one: empty, so noted.
      EXPECT_TRUE(messages.empty() || messages.find("gives no usable time") != std::string::npos) << messages;
      EXPECT_LE(plan.record.user.userName.size(), 30u);
    }
  }
}

// Binary junk, NUL bytes and no line ends at all read as strange values,
// never as a crash; texts stay within their widths.
TEST_F(DropFileFailures, BinaryContentReadsAsValues) {
  std::string junk;
  for (int i = 0; i < 5000; ++i) junk.push_back(static_cast<char>((i * 37 + 11) % 256 == 26 ? 0 : (i * 37 + 11) % 256));
  const std::string inputs[] = {std::string(300, '\0'), junk, std::string(4000, 'x'), "\x1A" "COM1:\n"};
  for (const auto& f : kFormats) {
    for (const auto& input : inputs) {
      SCOPED_TRACE(f.bbsType);
      resetSessionRecord();
      writeDropFile(f.bbsType, f.fileName, input);
      int code = planned([&] { readDropFile(plan, sources); });
      EXPECT_TRUE(code == -1 || code == 0);
      EXPECT_LE(plan.record.user.firstName.size(), 20u);
    }
  }
}

}  // namespace

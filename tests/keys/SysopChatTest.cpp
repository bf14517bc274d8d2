// The split-screen sysop chat, checked on the local screen model. Style 0:
// the frame fills rows 1-23, the sysop writes on rows 3-10 and the caller
// on rows 15-22, columns 2-78.
#include <functional>

#include "engine/SysopChat.h"
#include "KeysFixture.h"
#include "engine/DoorContext.h"
#include "engine/Output.h"
#include "engine/StatusBar.h"

using namespace engine;

namespace {

// The top writing row of each pane; the tests reach lower rows by adding 0 to 7.
constexpr int kSysopRow = 3, kCallerRow = 15;

// The text of what the caller received, without the ANSI sequences.
std::string withoutSequences(std::string_view sent) {
  // On ESC the next byte is skipped, then bytes up to one in 0x40-0x7E, which ends the sequence
  // and is skipped too. For "\x1b[1;32mHi" the loop steps past '[', '1', ';', '3' and '2', skips
  // the 'm', and keeps "Hi".
  std::string text;
  for (std::size_t i = 0; i < sent.size(); ++i) {
    if (sent[i] != '\x1b') {
      text += sent[i];
      continue;
    }
    ++i;  // the "["
    while (i + 1 < sent.size() && !(sent[i + 1] >= 0x40 && sent[i + 1] <= 0x7E)) ++i;
    ++i;  // the final byte
  }
  return text;
}

class SysopChat : public CallerFixture {
 protected:
  void sysopTypesAt(std::int64_t ms, std::string keys) {
    // The keys are captured by value, so the lambda holds its own copy when the clock fires later.
    clock.at(ms, [this, keys] { keyboard.type(keys); });
  }
  void inspectAt(std::int64_t ms, std::function<void()> check) { clock.at(ms, std::move(check)); }
  // Runs the chat; the sysop ends it with CTRL-X at endMs.
  void chatUntil(std::int64_t endMs) {
    // CTRL-X is scheduled before sysopChat starts, since the chat keeps running until it arrives.
    sysopTypesAt(endMs, "\x18");
    sysopChat();
  }
  // 77 columns from column 2 cover the space inside the frame, columns 2-78.
  static std::string paneRow(int row) { return screenText(2, row, 77); }
  // Padding to 77 columns makes each comparison cover the blanks up to the frame too.
  static std::string padded(std::string_view text) {
    std::string s(text);
    s.resize(77, ' ');
    return s;
  }
};

TEST_F(SysopChat, DrawsTheFrameWithBothNamesOnBothScreens) {
  inspectAt(500, [this] {
    // Row 1 has two bytes, the 13-character name tag, 63 repeated bytes and a closing byte, 79
    // columns in all, with column 80 blank. Row 13's 14-character tag leaves 62 repeated bytes, so
    // the total is still 79.
    EXPECT_EQ(rowText(1), "\xDA\xC4[ Sam Sysop ]" + std::string(63, '\xC4') + "\xBF ");
    EXPECT_EQ(rowText(2), "\xB3" + std::string(77, ' ') + "\xB3 ");
    EXPECT_EQ(rowText(11), "\xC0" + std::string(77, '\xC4') + "\xD9 ");
    EXPECT_EQ(rowText(12),
              placed({{1, "   Press CTRL-X to Exit (Sysop)  CTRL-W to Clear Window  CTRL-Y to Erase Line "}}));
    EXPECT_EQ(rowText(13), "\xDA\xC4[ Jane Rider ]" + std::string(62, '\xC4') + "\xBF ");
    EXPECT_EQ(rowText(23), "\xC0" + std::string(77, '\xC4') + "\xD9 ");
    // The help text also reaches the caller.
    EXPECT_NE(callerSaw().find("CTRL-Y to Erase Line"), std::string::npos);
  });
  chatUntil(1000);
}

TEST_F(SysopChat, EachSideWritesInItsOwnPane) {
  sysopTypesAt(1000, "Hello");
  callerTypesAt(2000, "Hi there");
  sysopTypesAt(3000, "\rBye");
  inspectAt(4000, [this] {
    EXPECT_EQ(paneRow(kSysopRow), padded("Hello"));
    EXPECT_EQ(paneRow(kSysopRow + 1), padded("Bye"));
    EXPECT_EQ(paneRow(kCallerRow), padded("Hi there"));
    EXPECT_EQ(doorContext().console.screen().cell(2, kSysopRow).attr, 0x0A);  // capitals light green
    EXPECT_EQ(doorContext().console.screen().cell(3, kSysopRow).attr, 0x02);  // small letters green
    EXPECT_NE(withoutSequences(callerSaw()).find("Hello"), std::string::npos);
  });
  chatUntil(5000);
}

TEST_F(SysopChat, FullLineMovesTheLastWordToTheNextRow) {
  // The sysop's 81st character wraps the line, and the whole last word moves down. The caller's
  // 78th x moves down together with the 77th, leaving 76 and 2.
  sysopTypesAt(1000, std::string(70, 'a') + " bcdefghij");
  callerTypesAt(1000, std::string(78, 'x'));
  inspectAt(2000, [this] {
    EXPECT_EQ(paneRow(kSysopRow), padded(std::string(70, 'a')));
    EXPECT_EQ(paneRow(kSysopRow + 1), padded("bcdefghij"));
    // With no blank on the line only the last letter moves.
    EXPECT_EQ(paneRow(kCallerRow), padded(std::string(76, 'x')));
    EXPECT_EQ(paneRow(kCallerRow + 1), padded("xx"));
  });
  chatUntil(3000);
}

TEST_F(SysopChat, NinthRowClearsThePaneAndStartsAtItsTop) {
  // Eight lines fill the eight pane rows. The Enter after L8 reaches a ninth row, which clears the
  // pane and puts X at its top.
  sysopTypesAt(1000, "L1\rL2\rL3\rL4\rL5\rL6\rL7\rL8\rX");
  inspectAt(2000, [this] {
    EXPECT_EQ(paneRow(kSysopRow), padded("X"));
    for (int r = kSysopRow + 1; r <= kSysopRow + 7; ++r) EXPECT_EQ(paneRow(r), padded("")) << "row " << r;
  });
  chatUntil(3000);
}

TEST_F(SysopChat, WrapOnTheLastRowStartsThePaneAfreshWithoutTouchingTheFrame) {
  // Seven Enters put the cursor on row 10, the pane's last. The wrap from there clears the pane,
  // puts the moved word at its top, and leaves the border on row 11 untouched.
  sysopTypesAt(1000, "\r\r\r\r\r\r\r" + std::string(70, 'w') + " abcdefgh");
  inspectAt(2000, [this] {
    EXPECT_EQ(paneRow(kSysopRow), padded("abcdefgh"));
    EXPECT_EQ(paneRow(kSysopRow + 7), padded(""));
    EXPECT_EQ(rowText(11), "\xC0" + std::string(77, '\xC4') + "\xD9 ");
  });
  chatUntil(3000);
}

TEST_F(SysopChat, EditingKeys) {
  // The sysop's backspace removes c, and CTRL-Y then erases "xyz", so only q remains. The caller's
  // two DELs turn "tyop" into "ty" before "po" is typed, and CTRL-W clears the whole pane, so
  // "kept" lands on its top row.
  sysopTypesAt(1000, "abc\bd\rxyz\x19q");
  callerTypesAt(1000, "tyop\x7f\x7fpo\rgone\x17kept");
  inspectAt(2000, [this] {
    EXPECT_EQ(paneRow(kSysopRow), padded("abd"));
    EXPECT_EQ(paneRow(kSysopRow + 1), padded("q"));
    EXPECT_EQ(paneRow(kCallerRow), padded("kept"));
    EXPECT_EQ(paneRow(kCallerRow + 1), padded(""));
  });
  chatUntil(3000);
}

TEST_F(SysopChat, CallersCtrlXIsIgnored) {
  // The caller's CTRL-X leaves the chat running; only the sysop's at 3000 ms ends it.
  callerTypesAt(1000, "\x18");
  callerTypesAt(2000, "ok");
  inspectAt(2500, [this] {
    EXPECT_TRUE(session().engine.inChat);
    EXPECT_EQ(paneRow(kCallerRow), padded("ok"));
  });
  chatUntil(3000);
  EXPECT_GE(clock.elapsedMs(), 3000);
}

TEST_F(SysopChat, SysopsCtrlXRestoresColoursAndCursor) {
  setColor(14, 1);
  gotoXY(5, 7);
  chatUntil(1000);
  EXPECT_FALSE(session().engine.inChat);
  EXPECT_EQ(foreColor(), 14);
  EXPECT_EQ(backColor(), 1);
  EXPECT_EQ(doorContext().console.whereX(), 5);
  EXPECT_EQ(doorContext().console.whereY(), 7);
  // Leaving the chat clears all 23 frame rows.
  for (int r = 1; r <= 23; ++r) EXPECT_TRUE(rowBlank(r)) << "row " << r;
}

TEST_F(SysopChat, DoesNothingWhenAlreadyInChat) {
  session().engine.inChat = true;
  // With inChat already set, the call returns at once, sends nothing and lets no time pass.
  sysopChat();
  EXPECT_EQ(callerSaw(), "");
  EXPECT_EQ(clock.elapsedMs(), 0);
}

TEST_F(SysopChat, IdleCallerNeverEndsTheChat) {
  // Ten minutes pass without a caller key. The chat returns only at the sysop's CTRL-X, with no
  // session exit.
  chatUntil(10 * 60 * 1000);
  EXPECT_FALSE(session().engine.inChat);
}

}  // namespace

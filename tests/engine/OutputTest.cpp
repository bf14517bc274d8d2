/*
 * Checks the engine's output calls on both sides of a session: the bytes that reach the caller's
 * link, gathered in the fixture's `caller->sent`, and the cells, colours and cursor of the local
 * console. Colour setting, cursor moves, colour-code text, lines, shown files, file checks and the
 * start-up banner are each called directly and compared with exact escape sequences. Most tests
 * clear the caller's buffer before each case, so an expectation sees only that call's bytes. The
 * last tests replay the caller's bytes through a terminal emulator and require the same screen the
 * local console holds.
 */
#include <filesystem>

#include <string>
#include <vector>

#include "engine/EngineBanner.h"
#include "engine/Files.h"
#include "engine/ShowFile.h"
#include "OutputFixture.h"
#include "engine/DoorContext.h"
#include "support/TempDir.h"
#include "support/VtermScreen.h"
#include "engine/Output.h"
#include "engine/SessionLoop.h"

using namespace engine;

namespace {

// The escape byte that opens every ANSI sequence expected below.
const std::string E = "\x1b";

class OutputTest : public OutputFixture {};

struct SeqCase {
  int color;
  std::string expected;
};

TEST_F(OutputTest, SetForeSendsResetIntensityBlinkAndColour) {
  // Each sequence starts "[;" to reset attributes. Colours 8 to 15 add 1 for intensity, and 16 and
  // up add 5 for blink. The low three bits are reordered into ANSI order: 9 is 8+1, so it is
  // bright, and 1 becomes 34. With blink no intensity is sent, so 24 gives 5;30 and 31 gives 5;37.
  const SeqCase cases[] = {
      {0, E + "[;30m"},   {4, E + "[;31m"},   {7, E + "[;37m"},      {9, E + "[;1;34m"},
      {14, E + "[;1;33m"}, {15, E + "[;1;37m"}, {20, E + "[;5;31m"},  {24, E + "[;5;30m"},
      {31, E + "[;5;37m"},
  };
  for (const SeqCase& c : cases) {
    caller->sent.clear();
    setFore(c.color);
    EXPECT_EQ(sent(), c.expected) << "colour " << c.color;
    // remoteFore remembers the last colour sent; setBack and clearScreen choose their sequence by
    // it.
    EXPECT_EQ(session().engine.remoteFore, c.color);
  }
}

TEST_F(OutputTest, SetBackResetsAfterGreyAndIgnoresBrightColours) {
  // Background 0 goes out as the full reset ESC[0m after a grey (7) foreground, and as ESC[40m
  // after any other. Colours 1 and 3 go out as 44 and 46. Colour 8 and above sends nothing and
  // leaves remoteBack at its previous value.
  struct Case {
    int remoteFore, color;
    std::string expected;
    int remoteBackAfter;
  } cases[] = {
      {7, 0, E + "[0m", 0},  {15, 0, E + "[40m", 0}, {7, 1, E + "[44m", 1},
      {14, 3, E + "[46m", 3}, {15, 8, "", 5},         {15, 200, "", 5},
  };
  for (const Case& c : cases) {
    caller->sent.clear();
    session().engine.remoteFore = static_cast<std::uint8_t>(c.remoteFore);
    // A preset of 5 lets the ignored cases show remoteBack left untouched.
    session().engine.remoteBack = 5;
    setBack(c.color);
    EXPECT_EQ(sent(), c.expected) << c.remoteFore << " on " << c.color;
    EXPECT_EQ(session().engine.remoteBack, c.remoteBackAfter);
  }
}

TEST_F(OutputTest, GotoXYAndClearScreenReachBothSides) {
  sendText("junk");
  caller->sent.clear();
  gotoXY(12, 7);
  // The position puts the row first: x 12, y 7 gives 7;12.
  EXPECT_EQ(sent(), E + "[7;12f");
  EXPECT_EQ(doorContext().console.whereX(), 12);
  EXPECT_EQ(doorContext().console.whereY(), 7);

  caller->sent.clear();
  session().engine.remoteFore = 7;
  clearScreen();
  // With a grey foreground the background is sent as a reset, then erase and home; the local
  // screen is blanked and its cursor homed too.
  EXPECT_EQ(sent(), E + "[0m" + E + "[2J" + E + "[H");
  EXPECT_EQ(screenText(1, 1, 4), "    ");
  EXPECT_EQ(doorContext().console.whereX(), 1);
}

TEST_F(OutputTest, ColourCodes) {
  // A code is caret, backslash, then a hex background digit and a hex foreground digit, with the
  // foreground sent first. A background of 8 or more, or a digit that is not hex, sends nothing
  // for that half. "CL" and "LF" act only in upper case; other spellings are swallowed. A code cut
  // off at the end is dropped, and a caret without a backslash is plain text.
  struct Case {
    const char* name;
    std::string text;
    std::string expected;
  } cases[] = {
      {"bright cyan on black", "^\\0BHi", E + "[;1;36m" + E + "[40mHi"},
      {"grey on black resets", "^\\07Hi", E + "[;37m" + E + "[0mHi"},
      {"code alone", "^\\0F", E + "[;1;37m" + E + "[40m"},
      {"black on cyan", "^\\30", E + "[;30m" + E + "[46m"},
      {"lower-case hex", "^\\1e", E + "[;1;33m" + E + "[44m"},
      {"no background 9", "^\\9A", E + "[;1;32m"},
      {"no foreground g", "^\\0g", E + "[40m"},
      {"cut off after backslash", "ab^\\", "ab"},
      {"cut off after X", "ab^\\0", "ab"},
      {"clear screen", "^\\CLx", E + "[40m" + E + "[2J" + E + "[Hx"},
      {"clear in lower case", "a^\\clb", "ab"},
      {"new line", "a^\\LFb", "a\r\nb"},
      {"lf in other spellings", "^\\lf^\\Lf^\\lF", ""},
      {"caret alone is text", "a^b\\c^", "a^b\\c^"},
      {"code inside a code", "^\\^\\0F!", E + "[;1;37m" + E + "[40m!"},
      {"codes where they stand", "[ ^\\03P ^\\0B]",
       "[ " + E + "[;36m" + E + "[40mP " + E + "[;1;36m" + E + "[40m]"},
      {"empty text", "", E + "[;1;37m" + E + "[40m"},
  };
  for (const Case& c : cases) {
    caller->sent.clear();
    // With a bright white foreground beforehand, "clear screen" sends ESC[40m, not a reset; "grey
    // on black resets" gets the reset because its own code set grey first.
    session().engine.remoteFore = 15;
    sendColorText(c.text);
    EXPECT_EQ(sent(), c.expected) << c.name;
  }
}

TEST_F(OutputTest, ColourCodesColourTheLocalScreen) {
  sendColorText("^\\1EHi^\\07!");
  EXPECT_EQ(screenText(1, 1, 3), "Hi!");
  // The code's pair becomes the local attribute as it stands, background in the high nibble; the
  // console keeps the last code's 0x07 afterwards.
  EXPECT_EQ(attrAt(1, 1), 0x1E);
  EXPECT_EQ(attrAt(3, 1), 0x07);
  EXPECT_EQ(doorContext().console.attr, 0x07);
}

TEST_F(OutputTest, EmptyColourTextPutsTheLocalColoursBack) {
  doorContext().console.textColor(14);
  doorContext().console.textBackground(1);
  sendColorText("");
  // textColor 14 and textBackground 1 combine to 0x1E, and empty colour text leaves that attribute
  // as it found it.
  EXPECT_EQ(doorContext().console.attr, 0x1E);
}

TEST_F(OutputTest, ColourLineEndsTheLineAndGivesTheLocalColoursBack) {
  // The 0x02 set here returns after the line, while the line itself is drawn in the code's 0x4F
  // and the cursor ends at column 1 of row 2.
  doorContext().console.textColor(2);
  sendColorLine("^\\4FAlert");
  EXPECT_EQ(sent(), E + "[;1;37m" + E + "[41mAlert\r\n");
  EXPECT_EQ(attrAt(1, 1), 0x4F);
  EXPECT_EQ(doorContext().console.whereY(), 2);
  EXPECT_EQ(doorContext().console.whereX(), 1);
  EXPECT_EQ(doorContext().console.attr, 0x02);
  // The caller keeps the last code's colours.
  EXPECT_EQ(session().engine.remoteFore, 15);
  EXPECT_EQ(session().engine.remoteBack, 4);
}

TEST_F(OutputTest, LongTextsReachTheCallerWhole) {
  const std::string longText(300, 'x');
  sendText(longText);
  EXPECT_EQ(sent(), longText);
  // 300 cells: three full rows and 60 on the fourth.
  EXPECT_EQ(screenText(1, 4, 61), std::string(60, 'x') + " ");

  caller->sent.clear();
  // The 253 plain characters push the code to positions 254 to 257, across the 255th character.
  sendColorText(std::string(253, 'y') + "^\\0F" + std::string(100, 'z'));
  EXPECT_EQ(sent(), std::string(253, 'y') + E + "[;1;37m" + E + "[40m" + std::string(100, 'z'))
      << "a code past the 255th character still colours what follows";
}

TEST_F(OutputTest, LinesAlwaysEndOnTheCallersSide) {
  sendLine("abc");
  EXPECT_EQ(sent(), "abc\r\n");
  caller->sent.clear();
  sendLine(std::string(300, 'z'));
  EXPECT_EQ(sent(), std::string(300, 'z') + "\r\n");
  caller->sent.clear();
  // newLines(0) sends nothing; n sends n CR LF pairs.
  newLines(0);
  EXPECT_EQ(sent(), "");
  newLines(3);
  EXPECT_EQ(sent(), "\r\n\r\n\r\n");
}

TEST_F(OutputTest, SendCharUsesSendByte) {
  // A byte above 127 reaches the link and the local cell unchanged.
  sendChar('\xDB');
  EXPECT_EQ(sent(), "\xDB");
  EXPECT_EQ(doorContext().console.screen().cell(1, 1).ch, 0xDB);
}

TEST_F(OutputTest, LocalSessionSendsNothingToALink) {
  // A local line sends nothing to the link yet still draws locally: "a" and "b" share row 1, and
  // "c" and "d" fill row 2, so the next line starts on row 3.
  session().line.kind = CallerLineKind::Local;
  sendText("a");
  sendLine("b");
  sendChar('c');
  setColor(4, 1);
  sendColorLine("^\\0Fd");
  EXPECT_EQ(sent(), "");
  EXPECT_EQ(screenText(1, 1, 1), "a");

  // With no link at all, a serial line still draws locally, and "e" lands at the start of row 3.
  callerLink().reset();  // no link at all
  session().line.kind = CallerLineKind::Serial;
  sendLine("e");
  EXPECT_EQ(screenText(1, 3, 1), "e");
}

TEST_F(OutputTest, ForeAndBackColourReadTheLocalAttribute) {
  // 0x9E gives foreground 14 from the low nibble and background 9 from the high nibble, blink bit
  // included.
  doorContext().console.attr = 0x9E;
  EXPECT_EQ(foreColor(), 14);
  EXPECT_EQ(backColor(), 9);
}

TEST_F(OutputTest, SleepGoesThroughTheClock) {
  // The clock only records the time, so the test does not really wait.
  sleepMs(250);
  EXPECT_EQ(clock.sleptMs(), 250);
}

class ShowFileTest : public OutputFixture {
 protected:
  // Files are written here and opened by bare name, so showFile finds them in this folder.
  TempDir dir;
};

// Every line leaves with CR LF, whether the file used CR LF, LF or nothing on its last line. A
// Ctrl-Z byte ends the file, and nothing after it is sent. An empty file sends nothing, and bytes
// above 127 pass through.
TEST_F(ShowFileTest, SendsEveryLineWithCrLf) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string expected;
  } cases[] = {
      {"dos and unix line ends", "one\r\ntwo\nlast", "one\r\ntwo\r\nlast\r\n"},
      {"empty lines kept", "a\r\n\r\nb\r\n", "a\r\n\r\nb\r\n"},
      {"ctrl-z ends the file", "a\r\nb\x1a" "SAUCE00 record", "a\r\nb\r\n"},
      {"ctrl-z on its own line", "a\r\n\x1a\r\nhidden", "a\r\n"},
      {"empty file", "", ""},
      {"code page 437 kept", "\xC9\xCD\xBB\r\n", "\xC9\xCD\xBB\r\n"},
  };
  for (const Case& c : cases) {
    dir.write("screen.ans", c.bytes);
    caller->sent.clear();
    showFile("screen.ans");
    EXPECT_EQ(sent(), c.expected) << c.name;
  }
}

TEST_F(ShowFileTest, LongLinesArriveWhole) {
  std::string line;
  for (int i = 0; i < 600; ++i) line += static_cast<char>('a' + i % 26);
  dir.write("wide.ans", line + "\r\nnext\r\n");
  showFile("wide.ans");
  EXPECT_EQ(sent(), line + "\r\nnext\r\n");
}

TEST_F(ShowFileTest, FindsTheFileInAnyLetterCaseAndIgnoresWhatIsNotThere) {
  dir.write("WELCOME.ANS", "hi\n");
  // The lower-case name finds the upper-case file; a missing name and a folder with a file's name
  // send nothing.
  showFile("welcome.ans");
  EXPECT_EQ(sent(), "hi\r\n");
  caller->sent.clear();
  showFile("missing.ans");
  std::filesystem::create_directory(dir.path() + "folder.ans");
  showFile("folder.ans");
  EXPECT_EQ(sent(), "");
}

TEST(FilesTest, ExistsAndDelete) {
  TempDir dir;
  dir.write("busy.$$$", "");
  std::filesystem::create_directory(dir.path() + "data");
  // fileExists is true for folders too and false for an empty name; dirExists is true only for
  // folders; deleteIfExists on a missing file does nothing.
  EXPECT_TRUE(fileExists("busy.$$$"));
  EXPECT_TRUE(fileExists("data"));
  EXPECT_FALSE(fileExists("none"));
  EXPECT_FALSE(fileExists(""));
  EXPECT_TRUE(dirExists("data"));
  EXPECT_FALSE(dirExists("busy.$$$"));
  deleteIfExists("busy.$$$");
  deleteIfExists("none");
  EXPECT_FALSE(fileExists("busy.$$$"));
}

class BannerTest : public OutputFixture {};

// Splits the caller's bytes into the pieces sendLine sent.
std::vector<std::string> piecesOf(const std::string& bytes) {
  std::vector<std::string> pieces;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    // A last piece without CR LF runs to the end of the bytes; pos then passes the size and the
    // loop stops. Consecutive pairs give empty pieces.
    std::size_t end = bytes.find("\r\n", pos);
    if (end == std::string::npos) end = bytes.size();
    pieces.push_back(bytes.substr(pos, end - pos));
    pos = end + 2;
  }
  return pieces;
}

TEST_F(BannerTest, PiecesKeepTheCursorAndFitOneText) {
  showEngineBanner();
  std::string bytes = sent();
  // The banner ends by restoring grey; this tail is stripped so the last piece can be checked
  // alone.
  const std::string tail = E + "[;37m" + E + "[0m";
  ASSERT_GT(bytes.size(), tail.size());
  EXPECT_EQ(bytes.substr(bytes.size() - tail.size()), tail);
  bytes.resize(bytes.size() - tail.size());

  std::vector<std::string> pieces = piecesOf(bytes);
  // Each piece plus its CR LF must fit in 255 bytes. Every piece but the first opens with ESC[u,
  // restoring the cursor, and every piece but the last closes with ESC[s, saving it, so the line
  // end sendLine adds does not move where drawing resumes.
  ASSERT_GE(pieces.size(), 3u);
  EXPECT_EQ(pieces.front().rfind(E + "[40m" + E + "[2J", 0), 0u);
  EXPECT_EQ(pieces.back(), E + "[u" + E + "[0m");
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    EXPECT_LE(pieces[i].size() + 2, 255u) << "piece " << i;
    if (i > 0) {
      EXPECT_EQ(pieces[i].rfind(E + "[u", 0), 0u) << "piece " << i;
    }
    if (i + 1 < pieces.size()) {
      EXPECT_EQ(pieces[i].substr(pieces[i].size() - 3), E + "[s") << "piece " << i;
    }
  }
  EXPECT_EQ(session().engine.remoteFore, 7);
}

TEST_F(BannerTest, DrawsFrameWordsAndLetters) {
  sendText("old text");
  showEngineBanner();
  EXPECT_EQ(screenText(1, 1, 8), std::string(8, ' '));
  // Frame corners, rows 2 to 16 between columns 7 and 70.
  EXPECT_EQ(doorContext().console.screen().cell(7, 2).ch, 0xDA);
  EXPECT_EQ(doorContext().console.screen().cell(70, 2).ch, 0xBF);
  EXPECT_EQ(doorContext().console.screen().cell(7, 16).ch, 0xC0);
  EXPECT_EQ(doorContext().console.screen().cell(70, 16).ch, 0xD9);
  EXPECT_EQ(doorContext().console.screen().cell(7, 9).ch, 0xB3);
  EXPECT_EQ(doorContext().console.screen().cell(70, 9).ch, 0xB3);
  // Only the foreground nibble is compared, and it differs between the two corners.
  EXPECT_EQ(attrAt(7, 2) & 0x0F, 9);
  EXPECT_EQ(attrAt(70, 16) & 0x0F, 1);

  EXPECT_EQ(screenText(21, 3, 26), "This Door was created with");
  EXPECT_EQ(attrAt(21, 3), 0x0F);

  EXPECT_EQ(screenText(20, 12, 34), "Quillona Orris Door Engine Library");
  // The title's capitals are drawn in 0x0B and its other letters in 0x09.
  EXPECT_EQ(attrAt(20, 12), 0x0B);  // Q
  EXPECT_EQ(attrAt(21, 12), 0x09);  // u
  EXPECT_EQ(attrAt(29, 12), 0x0B);  // O

  // ORRIS: full blocks and double lines in bright cyan, asterisks bright blue.
  int blocks = 0, doubleLines = 0, stars = 0;
  for (int y = 6; y <= 11; ++y) {
    for (int x = 14; x < 60; ++x) {
      const console::Cell& c = doorContext().console.screen().cell(x, y);
      if (c.ch == 0xDB) {
        ++blocks;
        EXPECT_EQ(c.attr, 0x0B);
      } else if (c.ch >= 0xBA && c.ch <= 0xCD) {
        ++doubleLines;
      } else if (c.ch == '*') {
        ++stars;
        EXPECT_EQ(c.attr, 0x09);
      }
    }
  }
  // Lower bounds let the art change shape as long as it keeps its colours and exactly four
  // asterisks.
  EXPECT_GT(blocks, 60);
  EXPECT_GT(doubleLines, 30);
  EXPECT_EQ(stars, 4);

  // Shaded blocks to the upper right.
  int shades = 0;
  for (int y = 3; y <= 6; ++y)
    for (int x = 56; x < 70; ++x) {
      const std::uint8_t ch = doorContext().console.screen().cell(x, y).ch;
      if (ch >= 0xB0 && ch <= 0xB2) ++shades;
    }
  EXPECT_GT(shades, 8);
  EXPECT_EQ(doorContext().console.attr, 0x07);
}

}  // namespace

namespace {

// The caller's terminal, a real emulator, shows what the sysop's screen shows.
void expectCallerSeesTheLocalScreen(const std::string& callerBytes, int rows, bool sameCursor = true) {
  // Compares each of 80 columns on the given rows. The character must match, and the first
  // mismatch stops with a dump of the caller's screen. The foreground is checked only where a
  // non-space character shows it. The background is checked with the local bright bit masked off,
  // since setBack sends no bright backgrounds. The cursor is checked last unless sameCursor is
  // false.
  VtermScreen callerScreen;
  callerScreen.feed(callerBytes);
  for (int y = 1; y <= rows; ++y) {
    for (int x = 1; x <= 80; ++x) {
      const console::Cell& local = doorContext().console.screen().cell(x, y);
      ASSERT_EQ(static_cast<std::uint8_t>(callerScreen.at(x, y)), local.ch)
          << "at " << x << "," << y << "\n" << callerScreen.dump();
      if (local.ch != ' ') {
        EXPECT_EQ(callerScreen.foreground(x, y), local.attr & 0x0F) << "at " << x << "," << y;
      }
      EXPECT_EQ(callerScreen.background(x, y), (local.attr >> 4) & 7) << "at " << x << "," << y;
    }
  }
  if (!sameCursor) return;
  EXPECT_EQ(callerScreen.cursorRow(), doorContext().console.whereY());
  EXPECT_EQ(callerScreen.cursorColumn(), doorContext().console.whereX());
}

TEST_F(BannerTest, TheCallerSeesTheSameBanner) {
  showEngineBanner();
  newLine();
  // libvterm reads ESC "[s" as a margin setting, not the cursor save that
  // BBS terminals know, so only the drawing is compared.
  expectCallerSeesTheLocalScreen(sent(), 25, false);
}

TEST_F(OutputTest, TheCallerSeesTheSameColourText) {
  // Codes inside text, an LF code and a jump to column 30, row 10 cover the colour, line and
  // cursor paths; the 12 rows compared reach past that last text.
  sendColorLine("^\\0B[ ^\\03PAUSED ^\\0B]");
  sendColorText("^\\1EYellow on blue^\\07, grey^\\LF^\\4Fwhite on red");
  gotoXY(30, 10);
  sendColorText("^\\0Dplaced");
  expectCallerSeesTheLocalScreen(sent(), 12);
}

}  // namespace

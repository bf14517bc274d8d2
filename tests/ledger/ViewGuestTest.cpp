// The guest picker's pages and the view of one entry.
#include <gtest/gtest.h>

#include <string>

#include "LedgerFixture.h"

namespace {

// Adds nothing to the fixture. Each test writes a book, scripts keystrokes, runs the door and
// reads the screen as it stood before a given step, so screenAtStep(2) is what the caller saw just
// before the third keystroke went.
class ViewGuestTest : public LedgerFixture {};

TEST_F(ViewGuestTest, FortyOneGuestsFitOnePageWithoutAsking) {
  // With 41 guests the picker fills columns of 20 rows, at columns 1, 26 and 52. Guest 21 heads
  // the second column and guest 41 the third, and all of it is one page of up to 60.
  writeBook(41);
  script({{" "}, {"V"}, {"0\r"}, {"Q"}});
  runDoor();
  const auto page = screenAtStep(2);
  EXPECT_EQ(page->text(1, 1, 9), "1 Guest 1") << page->dump();
  EXPECT_EQ(page->text(1, 20, 11), "20 Guest 20");
  EXPECT_EQ(page->text(26, 1, 11), "21 Guest 21");
  EXPECT_EQ(page->text(52, 1, 11), "41 Guest 41");
  EXPECT_EQ(page->text(1, 22, 20), "Enter Guest Number: ");
  // The whole output is searched, so the prompt must never have been sent, not just be absent at
  // the end.
  EXPECT_EQ(line->sent.find("More Names?"), std::string::npos);
  // Numbers white, names in the three list colours (defaults 12, 11, 9).
  EXPECT_EQ(page->foreground(1, 1), 15);
  // Names begin after the number and a blank: column 3 after "1 ", 29 after "21 " at 26, and 55
  // after "41 " at 52. Each column therefore checks its own colour.
  EXPECT_EQ(page->foreground(3, 1), 12);
  EXPECT_EQ(page->foreground(29, 1), 11);
  EXPECT_EQ(page->foreground(55, 1), 9);
}

TEST_F(ViewGuestTest, MoreNamesPagesOnUntilN) {
  writeBook(130);
  // At the prompt "\r" takes the default Y and "n" stops paging before "0\r" leaves the picker.
  script({{" "}, {"V"}, {"\r"}, {"n"}, {"0\r"}, {"Q"}});
  runDoor();
  const auto first = screenAtStep(2);
  EXPECT_EQ(first->text(1, 22, 27), "More Names? (Y,N) [ENTER=Y]") << first->dump();
  // Three columns of 20 end the first page at guest 60, bottom of the column at 52.
  EXPECT_EQ(first->text(52, 20, 11), "60 Guest 60");
  const auto second = screenAtStep(3);
  EXPECT_EQ(second->text(1, 1, 11), "61 Guest 61") << second->dump();
  EXPECT_EQ(screenAtStep(4)->text(1, 22, 20), "Enter Guest Number: ");
  // After "n" the prompt becomes the number prompt while guest 61's page stays drawn.
  EXPECT_EQ(screenAtStep(4)->text(1, 1, 11), "61 Guest 61") << "N keeps the page";
}

TEST_F(ViewGuestTest, PickerShowsGuestsRegisteredOnOtherNodes) {
  writeBook(1);
  script({{" "},
          {"V",
           [this] {
             // A separate GuestIndex registers a second guest after the door has started. The
             // picker then lists that guest as number 2, so it has to see changes made outside the
             // running door.
             ledger::GuestIndex other;
             ASSERT_TRUE(ledger::registerGuest(state.folder, "Elsewhere Ed", other).ok());
           }},
          {"0\r"},
          {"Q"}});
  runDoor();
  EXPECT_EQ(screenAtStep(2)->text(1, 2, 14), "2 Elsewhere Ed");
}

TEST_F(ViewGuestTest, ShowsTheWholeEntry) {
  writeBook(2);
  // Starts from guest 2 as written and fills answers 1 to 30 except answer 2, which holds the
  // guest's name.
  ledger::GuestRecord g = storedGuest(2);
  for (int k = 1; k <= 30; ++k)
    if (k != 2) g.answers[static_cast<std::size_t>(k)] = "Ans " + std::to_string(k);
  writeBytes("user2", ledger::encodeGuest(g));
  // Lowercase "v" opens the view just as "V" does.
  script({{" "}, {"v"}, {"2\r"}, {" "}, {"Q"}});
  runDoor();
  const auto view = screenAtStep(3);
  EXPECT_EQ(view->text(20, 1, 35), "Viewing Visitor Ledger for Guest 2 ") << view->dump();
  EXPECT_EQ(view->background(1, 1), 1);
  struct Row {
    int row, column;
    std::string text;
  };
  // Left column at 1, right at 54. Answer 30 does not fit beside its heading and goes on the row
  // below.
  for (const Row& r : {Row{2, 1, "Head 1: Ans 1"}, Row{3, 1, "Head 3: Ans 3"}, Row{15, 1, "Head 11: Ans 11"},
                       Row{20, 1, "Head 24: Ans 24"}, Row{21, 1, "Head 30: "}, Row{22, 1, "Ans 30"},
                       Row{2, 54, "Head 4: Ans 4"}, Row{10, 54, "Head 29: Ans 29"}})
    EXPECT_EQ(view->text(r.column, r.row, static_cast<int>(r.text.size())), r.text) << view->dump();
  EXPECT_EQ(view->foreground(1, 2), 9);
  // "Head 1: " is 8 characters, so column 9 is the answer's first letter: headings in colour 9,
  // answers in 15.
  EXPECT_EQ(view->foreground(9, 2), 15);
  // Answer 2 is the name, shown in the title, so it never appears as a heading.
  EXPECT_EQ(view->rowContaining("Head 2:"), 0);
}

TEST_F(ViewGuestTest, NumberOutsideTheBookEndsTheView) {
  writeBook(2);
  // Guest 3 is past a book of two and -1 is below 1. Each one puts the main menu back by the next
  // step.
  script({{" "}, {"V"}, {"3\r"}, {"V"}, {"-1\r"}, {"Q"}});
  runDoor();
  EXPECT_NE(screenAtStep(3)->rowContaining("MAIN MENU"), 0);
  EXPECT_NE(screenAtStep(5)->rowContaining("MAIN MENU"), 0);
}

TEST_F(ViewGuestTest, EmptyBook) {
  // No writeBook here, so the book is empty; the blank after "V" passes the message.
  script({{" "}, {"V"}, {" "}, {"Q"}});
  runDoor();
  const auto empty = screenAtStep(2);
  EXPECT_EQ(empty->text(1, 1, 31), "There are no guests registered.") << empty->dump();
  EXPECT_EQ(empty->text(1, 2, 21), "Select R to register.");
}

// A guest whose file is gone: the message, and no other guest's answers
// under this guest's name.
TEST_F(ViewGuestTest, MissingGuestFileIsReported) {
  writeBook(2);
  // Only guest 2's file goes; the index still lists two guests.
  std::filesystem::remove(dir.path() + "user2");
  script({{" "}, {"V"}, {"2\r"}, {" "}, {"Q"}});
  runDoor();
  EXPECT_NE(screenAtStep(3)->rowContaining("Cannot open file"), 0) << screenAtStep(3)->dump();
  // The view's title must never be sent, so no stale answers can appear beside the error.
  EXPECT_EQ(line->sent.find("Viewing Visitor Ledger"), std::string::npos);
}

}  // namespace

namespace {

class ShownTextTest : public LedgerFixture {
 protected:
  // Changes the index entry and the guest's answer 2 together, so the two agree as the stress
  // tests require of stored guests.
  void setEntry(int n, const std::string& name) const {
    ledger::GuestIndex index = storedIndex();
    index.entry(n) = name;
    writeBytes(ledger::kIndexFile, ledger::encodeIndex(index));
    ledger::GuestRecord g = storedGuest(n);
    g.answers[2] = name;
    writeBytes(ledger::guestFileName(n), ledger::encodeGuest(g));
  }
  // Rewrites a single answer and leaves the index and the other answers as stored.
  void setAnswer(int n, int k, const std::string& text) const {
    ledger::GuestRecord g = storedGuest(n);
    g.answers[static_cast<std::size_t>(k)] = text;
    writeBytes(ledger::guestFileName(n), ledger::encodeGuest(g));
  }
};

// A name or answer with terminal commands in it reaches other callers as
// blanks: no cleared screen, no bell, no 8-bit CSI or OSC.
TEST_F(ShownTextTest, ControlBytesInStoredTextsGoOutAsBlanks) {
  writeBook(1);
  // The literal is split so the hex escapes end where intended: "\x9b2J" in one piece would read 2
  // as a further hex digit.
  const std::string hostile = "\x1b[2J\x1b[HPWN\x07\x9b" "2J\x9d" "0;x\x9c";
  setEntry(1, hostile);
  setAnswer(1, 1, hostile);
  setAnswer(1, 4, hostile);
  setAnswer(1, 30, hostile);
  // The checked steps cover the picker, the view, and the two screens reached through "B" and
  // "1\r".
  script({{" "}, {"V"}, {"1\r"}, {" "}, {"B"}, {"1\r"}, {" "}, {"Q"}});
  runDoor();
  for (const std::size_t step : {2u, 3u, 5u, 6u}) {
    const std::string sent = sentAfterStep(step);
    for (const char bad : {'\x07', '\x9b', '\x9c', '\x9d'})
      EXPECT_EQ(sent.find(bad), std::string::npos) << step << " " << static_cast<int>(static_cast<unsigned char>(bad));
    // The door's own colour codes use ESC, so ESC itself is allowed; only the stored sequence must
    // not arrive intact.
    EXPECT_EQ(sent.find("\x1b[HPWN"), std::string::npos) << step;
  }
  const auto picker = screenAtStep(2);
  // Each control byte becomes a blank. "1", the separator, ESC as blank, "[2J", ESC as blank,
  // "[HPWN", then BEL as blank gives 13 characters.
  EXPECT_EQ(picker->text(1, 1, 13), "1  [2J [HPWN ") << picker->dump();
  const auto view = screenAtStep(3);
  EXPECT_NE(view->rowContaining("Viewing Visitor Ledger for  [2J [HPWN"), 0) << view->dump();
}

// A long answer in the right column is cut at its row's end instead of
// wrapping over the next row's heading; long names are cut in the picker.
TEST_F(ShownTextTest, LongAnswersAndNamesStayInTheirColumns) {
  writeBook(60);
  // A 39-letter name is cut to 22 letters in the picker. "21 " plus 22 letters fills columns 26 to
  // 50 and leaves 51 blank before the next column.
  setEntry(21, std::string(39, 'N'));
  // "Head 4: " and 31 letters from column 54 would run to column 92. It must stop short of column
  // 80, so row 3's heading still starts at 54.
  setAnswer(1, 4, std::string(31, 'w'));
  setAnswer(1, 5, std::string(31, 'v'));
  script({{" "}, {"V"}, {"1\r"}, {" "}, {"Q"}});
  runDoor();
  const auto picker = screenAtStep(2);
  EXPECT_EQ(picker->text(26, 1, 25), "21 " + std::string(22, 'N')) << picker->dump();
  EXPECT_EQ(picker->text(51, 1, 1), " ");
  EXPECT_EQ(picker->text(52, 2, 5), "42 Gu");
  const auto view = screenAtStep(3);
  EXPECT_EQ(view->text(54, 2, 6), "Head 4") << view->dump();
  EXPECT_EQ(view->text(80, 2, 1), " ");
  EXPECT_EQ(view->text(54, 3, 6), "Head 5");
  EXPECT_EQ(view->text(1, 3, 6), "Head 3");
}

// A page that would replace one is always asked for: with 61 guests the
// first page is not wiped at once by the one holding guest 61.
TEST_F(ShownTextTest, SixtyOneGuestsAskBeforeTheSecondPage) {
  // One guest more than the 60 a page holds.
  writeBook(61);
  script({{" "}, {"V"}, {"\r"}, {"0\r"}, {"Q"}});
  runDoor();
  const auto first = screenAtStep(2);
  EXPECT_EQ(first->text(1, 22, 27), "More Names? (Y,N) [ENTER=Y]") << first->dump();
  EXPECT_EQ(first->text(52, 20, 11), "60 Guest 60");
  EXPECT_EQ(screenAtStep(3)->text(1, 1, 11), "61 Guest 61");
}

}  // namespace

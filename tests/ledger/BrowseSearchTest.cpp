// The category list, browsing a category page by page, and the searches.
#include <gtest/gtest.h>

#include <string>

#include "LedgerFixture.h"
#include "ledger/GuestSearch.h"
#include "ledger/TextMatch.h"

namespace {

class BrowseSearchTest : public LedgerFixture {
 protected:
  // Reads guest n's stored record, replaces only answer k and writes the file back, so the other
  // answers and the index stay as writeBook left them.
  void setAnswer(int n, int k, const std::string& text) const {
    ledger::GuestRecord g = storedGuest(n);
    g.answers[static_cast<std::size_t>(k)] = text;
    writeBytes(ledger::guestFileName(n), ledger::encodeGuest(g));
  }
  // Counts every place where text appears in everything sent to the caller. Each search restarts
  // one byte past the last match, so overlapping matches are counted too.
  std::size_t occurrences(const std::string& text) const {
    std::size_t count = 0;
    for (std::size_t at = line->sent.find(text); at != std::string::npos; at = line->sent.find(text, at + 1)) ++count;
    return count;
  }
};

TEST_F(BrowseSearchTest, CategoryScreenListsTheHeadingsInTwoColumns) {
  writeBook(1);
  script({{" "}, {"B"}, {"0\r"}, {"Q"}});
  runDoor();
  const auto list = screenAtStep(2);
  // The 30 headings stand in two columns of 15 rows, rows 5 to 19: 1 and 16 on row 5, 15 and 30 on
  // row 19. Numbers in the left column are right-aligned to column 14.
  EXPECT_EQ(list->text(20, 2, 28), ">>>>> CATEGORY SELECTION <<<") << list->dump();
  EXPECT_EQ(list->text(1, 5, 21), "             1 Head 1");
  EXPECT_EQ(list->text(47, 5, 10), "16 Head 16");
  EXPECT_EQ(list->text(1, 19, 22), "            15 Head 15");
  EXPECT_EQ(list->text(47, 19, 10), "30 Head 30");
  EXPECT_EQ(list->foreground(16, 5), 9);
  EXPECT_EQ(list->text(1, 22, 53), "Enter the number of the category you want to browse: ");
}

// Anything but 1 to 30 goes back to the main menu without a word.
TEST_F(BrowseSearchTest, CategoryOutsideTheListReturns) {
  writeBook(2);
  // The inputs 0, 31, an empty line and "x" each leave browsing; a lowercase "b" opens it as "B"
  // does.
  script({{" "}, {"B"}, {"0\r"}, {"B"}, {"31\r"}, {"b"}, {"\r"}, {"B"}, {"x\r"}, {"Q"}});
  runDoor();
  for (std::size_t step : {3u, 5u, 7u, 9u})
    EXPECT_NE(screenAtStep(step)->rowContaining("MAIN MENU"), 0) << step << screenAtStep(step)->dump();
  EXPECT_EQ(line->sent.find("Press Any Key"), std::string::npos);
}

// Every page that would replace one is asked for, the page holding only
// guest 22 too: guests 15 to 21 are never wiped before they are read.
TEST_F(BrowseSearchTest, TwentyTwoGuestsBrowseAsSevenSevenSevenAndOne) {
  writeBook(22);
  // Each guest's answer to question 5 is shown under its name, so every line of a summary can be
  // checked.
  for (int n = 1; n <= 22; ++n) setAnswer(n, 5, "Five of " + std::to_string(n));
  script({{" "}, {"B"}, {"5\r"}, {"\r"}, {"y"}, {"\r"}, {" "}, {"Q"}});
  runDoor();
  const auto first = screenAtStep(3);
  // Seven guests fit on a page, three rows apart: guest 1 on row 1, guest 7 on row 19. Twenty-two
  // guests make pages of 7, 7, 7 and 1, and only the last page ends in "Press Any Key".
  EXPECT_EQ(first->text(1, 1, 9), "1 Guest 1") << first->dump();
  EXPECT_EQ(first->text(1, 2, 9), "Five of 1");
  EXPECT_EQ(first->text(1, 19, 9), "7 Guest 7");
  EXPECT_EQ(first->text(1, 22, 31), "More Summaries? (Y,N) [ENTER=Y]");
  // Number in white (15), name in red (12) and answer in cyan (11).
  EXPECT_EQ(first->foreground(1, 1), 15);
  EXPECT_EQ(first->foreground(3, 1), 12);
  EXPECT_EQ(first->foreground(1, 2), 11);
  EXPECT_EQ(screenAtStep(4)->text(1, 1, 9), "8 Guest 8");
  const auto third = screenAtStep(5);
  EXPECT_EQ(third->text(1, 1, 11), "15 Guest 15") << third->dump();
  EXPECT_EQ(third->text(1, 19, 11), "21 Guest 21");
  EXPECT_EQ(third->text(1, 22, 14), "More Summaries");
  const auto last = screenAtStep(6);
  EXPECT_EQ(last->text(1, 1, 11), "22 Guest 22") << last->dump();
  EXPECT_EQ(last->text(1, 2, 10), "Five of 22");
  EXPECT_EQ(last->text(1, 22, 14), "Press Any Key ");
  EXPECT_EQ(occurrences("More Summaries?"), 3u);
}

TEST_F(BrowseSearchTest, NAtMoreSummariesEndsTheBrowse) {
  writeBook(10);
  // N at the first prompt ends the browse, so guest 8, on the second page, is never sent.
  script({{" "}, {"B"}, {"1\r"}, {"N"}, {" "}, {"Q"}});
  runDoor();
  EXPECT_EQ(screenAtStep(4)->text(1, 22, 13), "Press Any Key");
  EXPECT_EQ(line->sent.find("8 Guest 8"), std::string::npos);
}

TEST_F(BrowseSearchTest, NameSearchForDelFindsTheDeletedGuests) {
  writeBook(5);
  ledger::GuestIndex index;
  // Each deletion reloads the index, so the second delete sees the first. The entries for guests 2
  // and 4 then read "Deleted", and "del" matches them regardless of case.
  ASSERT_TRUE(ledger::deleteGuest(state.folder, 2, ledger::loadIndex(state.folder).value.entry(2), index).ok());
  ASSERT_TRUE(ledger::deleteGuest(state.folder, 4, ledger::loadIndex(state.folder).value.entry(4), index).ok());
  script({{" "}, {"S"}, {"U"}, {"del\r"}, {" "}, {" "}, {"Q"}, {"Q"}});
  runDoor();
  EXPECT_EQ(screenAtStep(3)->text(1, 22, 70),
            "Enter full or partial name of guest that you would like to search for:");
  EXPECT_EQ(screenAtStep(4)->text(20, 1, 34), "Viewing Visitor Ledger for Deleted") << screenAtStep(4)->dump();
  EXPECT_EQ(occurrences("Viewing Visitor Ledger for"), 2u);
  EXPECT_NE(screenAtStep(6)->rowContaining("[U]"), 0) << "back at the search menu";
}

// Category 2 is the name as each guest's file holds it, not the index.
TEST_F(BrowseSearchTest, CategorySearchInCategoryTwoSearchesTheStoredNames) {
  writeBook(3);
  // The index still names guest 3 "Guest 3", so only the name in the guest's file can match "OLD
  // al".
  setAnswer(3, 2, "Old Alias");
  script({{" "}, {"S"}, {"c"}, {"2\r"}, {"OLD al\r"}, {" "}, {"Q"}, {"Q"}});
  runDoor();
  EXPECT_EQ(screenAtStep(3)->text(1, 22, 53), "Enter the number of the category you want to search: ");
  EXPECT_EQ(screenAtStep(5)->text(20, 1, 34), "Viewing Visitor Ledger for Guest 3") << screenAtStep(5)->dump();
  EXPECT_EQ(occurrences("Viewing Visitor Ledger for"), 1u);
}

// Answers 1 to 29, their first 40 characters: not answer 30, nor beyond.
TEST_F(BrowseSearchTest, TextSearchLooksAtTheFirstFortyCharactersOfAnswersOneTo29) {
  writeBook(4);
  // Guest 1 matches only in answer 30 and guest 3 only past character 40, so neither is found.
  // Guest 2 (answer 29) and guest 4 (answer 2) are found.
  setAnswer(1, 30, "zebra");
  setAnswer(2, 29, "A Zebra crossing");
  setAnswer(3, 1, std::string(40, 'x') + "zebra");
  setAnswer(4, 2, "Zebra Zed");
  script({{" "}, {"S"}, {"T"}, {"zEbRa\r"}, {" "}, {" "}, {"Q"}, {"Q"}});
  runDoor();
  EXPECT_EQ(screenAtStep(4)->text(20, 1, 34), "Viewing Visitor Ledger for Guest 2") << screenAtStep(4)->dump();
  EXPECT_EQ(screenAtStep(5)->text(20, 1, 34), "Viewing Visitor Ledger for Guest 4");
  EXPECT_EQ(occurrences("Viewing Visitor Ledger for"), 2u);
}

TEST_F(BrowseSearchTest, NoMatchSaysTheSearchWasUnsuccessful) {
  writeBook(3);
  script({{" "}, {"S"}, {"T"}, {"nothing like it\r"}, {" "}, {"Q"}, {"Q"}});
  runDoor();
  const auto none = screenAtStep(4);
  EXPECT_EQ(none->text(28, 10, 24), "Search was unsuccessful!") << none->dump();
  EXPECT_EQ(none->text(10, 12, 59), "Check the spelling and try again, or select V to view list.");
  EXPECT_EQ(none->text(34, 18, 11), "Press a key");
  // The "Press a key" prompt is drawn in cyan (3).
  EXPECT_EQ(none->foreground(34, 18), 3);
}

TEST_F(BrowseSearchTest, EmptyTextEndsEverySearchAtOnce) {
  writeBook(3);
  // An empty entry for a text search, a name search and a category-4 search each returns at once
  // to the search menu.
  script({{" "}, {"S"}, {"T"}, {"\r"}, {"U"}, {"\r"}, {"C"}, {"4\r"}, {"\r"}, {"Q"}, {"Q"}});
  runDoor();
  for (std::size_t step : {4u, 6u, 9u}) EXPECT_NE(screenAtStep(step)->rowContaining("[U]"), 0) << step;
  EXPECT_EQ(line->sent.find("unsuccessful"), std::string::npos);
  EXPECT_EQ(line->sent.find("Viewing"), std::string::npos);
}

TEST(TextMatch, CapitalsAndPlaces) {
  struct Case {
    const char* compared;
    const char* typed;
    bool match;
  };
  // Letters match in either case anywhere in the compared text. An empty typed text, or one longer
  // than the compared text, never matches, and here the bytes 0x8E and 0x84 do not match each
  // other.
  for (const Case& c : {Case{"Deleted", "del", true}, Case{"deleted", "DEL", true}, Case{"abc", "", false},
                        Case{"ab", "abc", false}, Case{"xxabcxx", "bc", true}, Case{"\x84sterreich", "\x84S", true},
                        Case{"\x8e", "\x84", false}})
    EXPECT_EQ(ledger::textMatches(c.compared, c.typed), c.match) << c.compared << " / " << c.typed;
}

}  // namespace

// Editing one's own entry: the item screen, the input limits, and that an
// edit without a change leaves the file alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "LedgerFixture.h"
#include "ledger/EntryLayout.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

class EditEntryTest : public LedgerFixture {
 protected:
  // Sam Spade as guest 2 of 3, answer k reading "Ans k".
  void SetUp() override {
    // Guest 2's index entry and file are renamed to Sam Spade, the caller's name in these tests,
    // so the caller owns entry 2 of 3. Every other answer k reads "Ans k".
    writeBook(3);
    ledger::GuestIndex index = storedIndex();
    index.entry(2) = "Sam Spade";
    writeBytes("guest.usr", ledger::encodeIndex(index));
    ledger::GuestRecord me;
    me.number = 2;
    for (int k = 1; k <= 30; ++k) me.answers[static_cast<std::size_t>(k)] = "Ans " + std::to_string(k);
    me.answers[2] = "Sam Spade";
    writeBytes("user2", ledger::encodeGuest(me));
  }
};

TEST_F(EditEntryTest, ItemsStandInTheViewsOrder) {
  script({{" "}, {"E"}, {"\r"}, {"Q"}});
  runDoor();
  const auto items = screenAtStep(2);
  EXPECT_EQ(items->text(25, 1, 38), "Modifying Visitor Ledger for Sam Spade") << items->dump();
  EXPECT_EQ(items->background(1, 1), 4);
  struct Row {
    int row, column;
    std::string text;
  };
  // Items do not follow question order: item 2 is question 3 and item 20 is question 30. Items 1
  // to 20 fill rows 2 to 21 in column 1, and items 21 to 29 fill rows 2 to 10 from column 51.
  for (const Row& r : {Row{2, 1, "1 Head 1: Ans 1"}, Row{3, 1, "2 Head 3: Ans 3"}, Row{15, 1, "14 Head 11: Ans 11"},
                       Row{21, 1, "20 Head 30: Ans 30"}, Row{2, 51, "21 Head 4: Ans 4"},
                       Row{10, 51, "29 Head 29: Ans 29"},
                       Row{22, 1, "Enter number of item you want to modify (ENTER to Quit):"}})
    EXPECT_EQ(items->text(r.column, r.row, static_cast<int>(r.text.size())), r.text) << items->dump();
  // The item number is drawn in red (12), and the answer, starting at column 11 of row 2, in white
  // (15).
  EXPECT_EQ(items->foreground(1, 2), 12);
  EXPECT_EQ(items->foreground(11, 2), 15);
  EXPECT_EQ(items->rowContaining("Head 2:"), 0);
}

TEST_F(EditEntryTest, ItemTwentyTakesSeventyCharactersNotMore) {
  // 73 characters are typed, and only the first 70 are stored as answer 30.
  const std::string typed = std::string(70, 'q') + "XYZ";
  script({{" "}, {"E"}, {"20\r"}, {typed + "\r"}, {"\r"}, {"Q"}});
  runDoor();
  const auto asking = screenAtStep(3);
  EXPECT_EQ(asking->text(1, 22, 17), "Question text 30 ") << asking->dump();
  // The blank field is 78 wide though the answer may be 70.
  EXPECT_EQ(asking->background(78, 23), 1);
  EXPECT_EQ(asking->background(79, 23), 0);
  EXPECT_EQ(storedGuest(2).answers[30], std::string(70, 'q'));
  EXPECT_EQ(storedGuest(2).answers[1], "Ans 1");
}

// An item number, the question it edits, and how many characters of a typed answer are kept.
struct LimitCase {
  int item;
  int question;
  std::size_t limit;
};

class ItemLimit : public EditEntryTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(ItemLimit, InputStopsAtTheItemsLimit) {
  const LimitCase& c = GetParam();
  // 80 characters are typed. Items 1 and 9 keep 30, items 14 and 19 keep 55, and items 21 and 29
  // keep 17.
  script({{" "}, {"E"}, {std::to_string(c.item) + "\r"}, {std::string(80, 'w') + "\r"}, {"\r"}, {"Q"}});
  runDoor();
  EXPECT_EQ(storedGuest(2).answers[static_cast<std::size_t>(c.question)], std::string(c.limit, 'w'));
}

INSTANTIATE_TEST_SUITE_P(Ledger, ItemLimit,
                         ::testing::Values(LimitCase{1, 1, 30}, LimitCase{9, 15, 30}, LimitCase{14, 11, 55},
                                           LimitCase{19, 24, 55}, LimitCase{21, 4, 17}, LimitCase{29, 29, 17}));

TEST_F(EditEntryTest, NoChangeWritesNothing) {
  // Both the bytes and the modification time are checked, so a rewrite of identical bytes would
  // still be caught.
  const std::string before = fileBytes("user2");
  const auto time = fs::last_write_time(dir.path() + "user2");
  // Item 1 retyped as it was, then ENTER leaves.
  script({{" "}, {"E"}, {"1\r"}, {"Ans 1\r"}, {"\r"}, {"Q"}});
  runDoor();
  EXPECT_EQ(fileBytes("user2"), before);
  EXPECT_EQ(fs::last_write_time(dir.path() + "user2"), time);
  EXPECT_NE(screenAtStep(5)->rowContaining("MAIN MENU"), 0);
}

TEST_F(EditEntryTest, AnythingButAnItemNumberLeaves) {
  // 30 lies beyond the 29 items, and "x" is no number; both go straight back to the main menu.
  script({{" "}, {"E"}, {"30\r"}, {"E"}, {"x\r"}, {"Q"}});
  runDoor();
  EXPECT_NE(screenAtStep(3)->rowContaining("MAIN MENU"), 0);
  EXPECT_NE(screenAtStep(5)->rowContaining("MAIN MENU"), 0);
}

TEST_F(EditEntryTest, NotRegisteredYet) {
  // This name has no entry in the index, so the caller has nothing to edit.
  engine::session().user.userName = "New Comer";
  script({{" "}, {"E"}, {" "}, {"Q"}});
  runDoor();
  const auto told = screenAtStep(2);
  EXPECT_EQ(told->text(23, 4, 28), "You have not registered yet!") << told->dump();
}

// The table the screens share: every question but the name, once.
TEST(EditItems, CoverEveryQuestionButTheNameOnce) {
  // 31 slots let questions 1 to 30 index the array directly; slot 0 stays unused.
  std::array<int, 31> seen{};
  for (const ledger::EditItem& e : ledger::kEditItemTable) ++seen[static_cast<std::size_t>(e.question)];
  for (int k = 1; k <= 30; ++k) EXPECT_EQ(seen[static_cast<std::size_t>(k)], k == 2 ? 0 : 1) << k;
}

}  // namespace

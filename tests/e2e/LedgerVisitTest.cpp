// A whole day of the guest book on the real ledger32 over loopback TCP: two
// callers register, one looks the other up and browses, the sysop (at the
// sysop level by the drop file) edits a question, renames one guest and
// deletes the other; the files hold exactly that, and the renamed caller
// comes back unregistered.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "DoorHarness.h"
#include "LedgerFiles.h"

namespace e2e {
namespace {

void reachMenu(Caller& caller) {
  ASSERT_TRUE(caller.expect("Copyright (c) Quillona Software")) << caller.screen().dump();
  caller.send(" ");
  ASSERT_TRUE(caller.expect("THE VISITOR LEDGER MAIN MENU")) << caller.screen().dump();
}

// Sends keys once text is on the screen; fails the test, with the screen,
// when it never comes.
std::string answerOf(const std::string& who, int j) {
  if (who == "Rita" && j == 10) return "Loves sailing boats";
  return who + " answer " + std::to_string(j);
}

void registerVisit(const fs::path& door, const DoorFolders& folders, const std::string& name, const std::string& who) {
  TelnetDoor run = startTelnetDoor(door, folders, name);
  ASSERT_GE(run.caller, 0);
  Caller caller(run.caller, run.caller, true);
  reachMenu(caller);
  caller.send("R");
  for (int j = 1; j <= 30; ++j)
    if (j != 2) STEP(caller, "Question " + std::to_string(j) + " of 30", answerOf(who, j) + "\r");
  STEP(caller, "THE VISITOR LEDGER MAIN MENU", "Q");
  EXPECT_EQ(run.process.waitExit(10000), 0);
}

ledger::QuestionBlock readQuestions(const fs::path& door) {
  std::ifstream in(door / ledger::kQuestionFile, std::ios::binary);
  const std::string bytes(std::istreambuf_iterator<char>(in), {});
  ledger::QuestionBlock block;
  EXPECT_EQ(ledger::decodeQuestions({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, block),
            ledger::DecodeResult::ok);
  return block;
}

TEST(LedgerVisit, RegisterSearchBrowseThenTheSysopRenamesAndDeletes) {
  const auto door = doorBinary("ledger32");
  if (!door) GTEST_SKIP() << "ledger32 is not built";
  DoorFolders folders;
  writeLedgerSetup(folders.door());

  registerVisit(*door, folders, "Remote Rita", "Rita");
  registerVisit(*door, folders, "Bobby Tables", "Bob");

  {  // Bob looks Rita up by name and by text, and browses a category.
    TelnetDoor run = startTelnetDoor(*door, folders, "Bobby Tables");
    ASSERT_GE(run.caller, 0);
    Caller caller(run.caller, run.caller, true);
    reachMenu(caller);
    caller.send("S");
    STEP(caller, "[U]", "U");
    STEP(caller, "Enter full or partial name", "rITA\r");
    STEP(caller, "Viewing Visitor Ledger for Remote Rita", " ");
    STEP(caller, "[T]", "T");
    STEP(caller, "Enter text that you would like to search for:", "SAILING\r");
    ASSERT_TRUE(caller.expect("Viewing Visitor Ledger for Remote Rita")) << caller.screen().dump();
    EXPECT_NE(caller.screen().rowContaining("Topic 10: Loves sailing boats"), 0) << caller.screen().dump();
    caller.send(" ");
    STEP(caller, "[T]", "T");
    STEP(caller, "Enter text that you would like to search for:", "no such words\r");
    STEP(caller, "Search was unsuccessful!", " ");
    STEP(caller, "[Q]", "Q");
    STEP(caller, "THE VISITOR LEDGER MAIN MENU", "B");
    STEP(caller, "CATEGORY SELECTION", "10\r");
    ASSERT_TRUE(caller.expect("Press Any Key")) << caller.screen().dump();
    EXPECT_EQ(caller.screen().text(1, 1, 13), "1 Remote Rita");
    EXPECT_EQ(caller.screen().text(1, 2, 19), "Loves sailing boats");
    EXPECT_EQ(caller.screen().text(1, 4, 14), "2 Bobby Tables");
    EXPECT_EQ(caller.screen().text(1, 5, 13), "Bob answer 10");
    caller.send(" ");
    STEP(caller, "THE VISITOR LEDGER MAIN MENU", "Q");
    EXPECT_EQ(run.process.waitExit(10000), 0);
  }

  {  // The sysop: question 10, Rita renamed, Bob deleted.
    TelnetDoor run = startTelnetDoor(*door, folders, "Sysop Sue", 30, 200);
    ASSERT_GE(run.caller, 0);
    Caller caller(run.caller, run.caller, true);
    reachMenu(caller);
    ASSERT_TRUE(caller.expect("[Z] - Sysop Menu")) << caller.screen().dump();
    caller.send("Z");
    STEP(caller, "[G]", "T");
    STEP(caller, "Enter number of question to change:", "10\r");
    STEP(caller, "Type in the heading for this question", "Pastimes\r");
    STEP(caller, "Type in the new question", "What do you do for fun?\r");
    STEP(caller, "Do you want to clear all previous answers", "N");
    STEP(caller, "Enter number of question to change:", "0\r");
    STEP(caller, "[G]", "N");
    STEP(caller, "Enter Guest Number:", "1\r");
    STEP(caller, "Do you want to change the Name or Alias of Remote Rita?", "Y");
    STEP(caller, "Enter new Name (or Alias) for Remote Rita.", "Rita Renamed\r");
    STEP(caller, "has been changed to Rita Renamed.", " ");
    STEP(caller, "[G]", "D");
    STEP(caller, "Enter Guest Number:", "2\r");
    STEP(caller, "Do you really want to delete Bobby Tables?", "Y");
    STEP(caller, "[G]", "Q");
    STEP(caller, "THE VISITOR LEDGER MAIN MENU", "Q");
    EXPECT_EQ(run.process.waitExit(10000), 0);
  }

  const ledger::GuestIndex index = readGuestIndex(folders.door());
  EXPECT_EQ(index.count, 2);
  EXPECT_EQ(index.entry(1), "Rita Renamed");
  EXPECT_EQ(index.entry(2), "Deleted");
  const ledger::GuestRecord rita = readGuestRecord(folders.door(), 1);
  EXPECT_EQ(rita.number, 1);
  EXPECT_EQ(rita.answers[2], "Rita Renamed");
  for (int j = 1; j <= 30; ++j) {
    if (j != 2) {
      EXPECT_EQ(rita.answers[static_cast<std::size_t>(j)], answerOf("Rita", j)) << j;
    }
  }
  const ledger::GuestRecord bob = readGuestRecord(folders.door(), 2);
  EXPECT_EQ(bob.number, 2);
  for (int j = 1; j <= 30; ++j) EXPECT_EQ(bob.answers[static_cast<std::size_t>(j)], " ") << j;
  const ledger::QuestionBlock questions = readQuestions(folders.door());
  EXPECT_EQ(questions.questions[10], "What do you do for fun?");
  EXPECT_EQ(questions.headings[10], "Pastimes");
  for (int k = 1; k <= 30; ++k)
    if (k != 10) {
      EXPECT_EQ(questions.questions[static_cast<std::size_t>(k)], questionText(k)) << k;
      EXPECT_EQ(questions.headings[static_cast<std::size_t>(k)], "Topic " + std::to_string(k)) << k;
    }
  EXPECT_FALSE(fs::exists(folders.door() / "user3"));

  {  // Rita's next visit: the BBS's name no longer finds her entry.
    TelnetDoor run = startTelnetDoor(*door, folders, "Remote Rita");
    ASSERT_GE(run.caller, 0);
    Caller caller(run.caller, run.caller, true);
    reachMenu(caller);
    // The menu's counts come after its title, maybe in a later block.
    ASSERT_TRUE(caller.expect("Your Guest #: 0")) << caller.screen().dump();
    EXPECT_EQ(caller.screen().text(13, 17, 15), "Your Guest #: 0");
    caller.send("Q");
    EXPECT_EQ(run.process.waitExit(10000), 0);
  }
}

#undef STEP

}  // namespace
}  // namespace e2e

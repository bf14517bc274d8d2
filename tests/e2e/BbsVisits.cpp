/*
 * Scripts a caller's walk through each of the two doors and checks what each leaves in its folder.
 * Each visit is a chain of STEP calls, each waiting for a text on the caller's libvterm screen and
 * then typing, with the Enter bytes handed in so that one script serves CR, CR LF and CR NUL
 * alike. The check functions read the door's files after the door has ended. doorKnowsSwitch reads
 * a door's /? help so that tests can skip what that door lacks.
 */
#include "BbsVisits.h"

#include <gtest/gtest.h>
#include <stdio.h>

#include "GallopFiles.h"
#include "LedgerFiles.h"

namespace e2e {

void ledgerVisit(Caller& caller, const std::string& enter) {
  STEP(caller, "Copyright (c) Quillona Software", " ");
  STEP(caller, "THE VISITOR LEDGER MAIN MENU", "R");
  // Answers questions 1 to 30 except 2, each as "Answer N" plus the Enter bytes; j = 10 gives
  // "Answer 10", which the entry view and checkLedgerFiles look for.
  for (int j = 1; j <= 30; ++j)
    if (j != 2) STEP(caller, "Question " + std::to_string(j) + " of 30", "Answer " + std::to_string(j) + enter);
  STEP(caller, "THE VISITOR LEDGER MAIN MENU", "V");
  STEP(caller, "Enter Guest Number:", "1" + enter);
  ASSERT_TRUE(caller.expect("Viewing Visitor Ledger for Remote Rider")) << caller.screen().dump();
  // The rest of the Enter is no key: the entry stays up.
  caller.pump(500);
  // rowContaining gives 0 when no row holds the text, so a nonzero row means the entry stayed up
  // after the trailing LF or NUL arrived.
  ASSERT_NE(caller.screen().rowContaining("Viewing Visitor Ledger for Remote Rider"), 0) << caller.screen().dump();
  EXPECT_NE(caller.screen().rowContaining("Topic 10: Answer 10"), 0) << caller.screen().dump();
  // The space leaves the entry view; the next step expects the main menu again before Q ends the
  // door.
  caller.send(" ");
  STEP(caller, "THE VISITOR LEDGER MAIN MENU", "Q");
}

// Answers are indexed by question number, so answers[30] holds the last question's answer.
void checkLedgerFiles(const fs::path& door, int guests) {
  const ledger::GuestIndex index = readGuestIndex(door);
  EXPECT_EQ(index.count, guests);
  EXPECT_EQ(index.entry(1), "Remote Rider");
  const ledger::GuestRecord guest = readGuestRecord(door, 1);
  EXPECT_EQ(guest.answers[10], "Answer 10");
  EXPECT_EQ(guest.answers[30], "Answer 30");
}

void gallopVisit(Caller& caller, const std::string& enter) {
  STEP(caller, "Quillona Software Presents", " ");
  STEP(caller, "Quit Racing", "P");
  STEP(caller, "Today's High", " ");
  STEP(caller, "Place your bet", "10" + enter);
  STEP(caller, "Select Horse to bet on", "3");
  ASSERT_TRUE(caller.expect("Horse # 3")) << caller.screen().dump();
  // The 90-second wait, far above the 10-second default, leaves room for the race to run.
  ASSERT_TRUE(caller.expect("Race Again", 90000)) << caller.screen().dump();
  caller.send("N");
  STEP(caller, "Quit to BBS", "Q");
}

// A busy.$$$ file left behind would mean the door did not finish its exit.
void checkGallopFiles(const fs::path& door, int races) {
  const PlayerFile players = readPlayerFile(door / "data" / "Track.Dat");
  const PlayerRecord* me = players.find("Remote Rider");
  ASSERT_NE(me, nullptr);
  EXPECT_EQ(me->racesToday, races);
  EXPECT_FALSE(fs::exists(door / "data" / "busy.$$$"));
}

bool doorKnowsSwitch(const fs::path& door, char letter) {
  // '/?' is quoted so the shell does not expand it, and the help's stderr is dropped.
  const std::string command = door.string() + " '/?' 2>/dev/null";
  FILE* help = popen(command.c_str(), "r");
  if (!help) return false;
  std::string text;
  char buffer[256];
  while (fgets(buffer, sizeof buffer, help)) text += buffer;
  pclose(help);
  // A switch counts only when "/" and its letter are followed by a space, so 'D' matches "/D " and
  // not a longer switch starting with D; a failed popen also gives false.
  return text.find(std::string("/") + letter + " ") != std::string::npos;
}

}  // namespace e2e

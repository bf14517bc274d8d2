/*
 * Builds the fixed list of scripted door visits, each with a door folder, a caller, a security
 * level and a series of steps, and prepares the door folders. The steps wait for a text, send
 * keys, take a named screenshot, or follow a race. visits() builds the list once and keeps it for
 * every later call. Order matters: the two early races fill the top ten and today's high before
 * the third race's shots, and the second guest book signing comes before the search for the first
 * signer's entry.
 */
#include "tools/screens/Visits.h"

#include <cstdio>

#include "tools/bbs/BuildOutputs.h"

namespace screens {

namespace {

Step wait(std::string text) { return {Step::wait, std::move(text)}; }
Step keys(std::string text) { return {Step::keys, std::move(text)}; }
Step shot(std::string name) { return {Step::shot, std::move(name)}; }

// Two earlier callers race first, so the top ten and today's high are not
// empty; the first one keeps the title and the menu.
Visit earlyRace(std::string caller, std::string bet, std::string horse, bool shots) {
  // With shots false, the two shot steps carry empty names, so both early callers go through the
  // same screens.
  const std::string title = shots ? "gallop-title" : "";
  const std::string menu = shots ? "gallop-menu" : "";
  return {"gallop", std::move(caller), 10,
          {wait("The Animated Horse Racing Game"), shot(title), keys(" "), wait("Quit Racing"), shot(menu), keys("P"),
           wait("Today's High"),
           keys(" "), wait("Place your bet"), keys(bet + "\r"), wait("Select Horse to bet on"), keys(horse),
           wait("Race Again"), keys("N"), wait("Quit to BBS"), keys("Q")}};
}

// The guest book's answers, question 2 (the name) left to the BBS.
std::vector<Step> signing(const std::vector<std::string>& answers) {
  // "R" opens the questionnaire. Question 2 is skipped because the BBS supplies the name.
  std::vector<Step> steps{keys("R")};
  int question = 1;
  for (const std::string& answer : answers) {
    // With 29 answers the waits run "Question 1 of 30", then 3 through 30, so each list needs
    // exactly one answer for every question except 2.
    if (question == 2) ++question;
    steps.push_back(wait("Question " + std::to_string(question) + " of 30"));
    steps.push_back(keys(answer + "\r"));
    ++question;
  }
  return steps;
}

// 29 answers for questions 1 and 3 to 30, in order.
const std::vector<std::string> kHarriet = {
    "Port Alder",      "Oregon",          "USA",           "May 14",           "Taurus",
    "5'6\"",           "Ferry pilot",     "Knitting, kites", "Amiga 1200",     "SyncTERM",
    "The Lighthouse",  "31",              "Meadowlark Run", "Surf rock",       "The Tide Pools",
    "The Long Summer", "Moby-Dick",       "Clam chowder",  "Nature shows",    "Sailing",
    "A grey cat named Fog", "Lisbon",     "Measure twice, cut once",          "Green",
    "Red",             "English, Spanish", "C, Pascal",     "A door listing",
    "I read every bulletin."};
// Another 29 answers, in the same order.
const std::vector<std::string> kTomas = {
    "Brno",            "Moravia",         "Czechia",       "October 2",        "Libra",
    "180 cm",          "Tram mechanic",   "Chess, radio",  "Raspberry Pi 4",   "NetRunner",
    "Dark Star",       "25",              "Lunar Freight",    "Jazz",             "Vltava Trio",
    "Cosmos",          "The Good Soldier", "Dumplings",    "Old cartoons",     "Ice hockey",
    "Two goldfish",    "Iceland",         "Ask twice",     "Brown",            "Black",
    "Czech, English",  "Python, Z80",     "A friend",      "Sysop of a BBS since 1996."};

std::vector<Visit> makeVisits() {
  std::vector<Visit> all;
  all.push_back(earlyRace("Otto Brisk", "500", "2", true));
  all.push_back(earlyRace("Maple Vance", "100", "5", false));
  // The recorded race, with level 10 like the early callers, runs after those two, so its top-ten
  // shot shows their results.
  all.push_back({"gallop",
                 "Rosa Quill",
                 10,
                 {wait("The Animated Horse Racing Game"), keys(" "), wait("Quit Racing"), keys("P"), wait("Today's High"), keys(" "), wait("Place your bet"),
                  keys("250\r"), wait("Select Horse to bet on"), shot("gallop-bet"), keys("3"),
                  {Step::race, "gallop-race", "Race Again", "gallop-race-halfway"}, shot("gallop-result"),
                  keys("N"), wait("Quit to BBS"), keys("H"), wait("H I G H"), shot("gallop-top-ten"), keys(" "),
                  wait("M o n t h l y"), keys(" "), wait("Quit to BBS"), keys("Q")}});
  // Level 255 with the "S" key reaches the sysop screen. The script ends on the shot and sends no
  // quit.
  all.push_back({"gallop",
                 "Sysop Sam",
                 255,
                 {wait("The Animated Horse Racing Game"), keys(" "), wait("Sysop Menu"), keys("S"), wait("Sysop"),
                  shot("gallop-sysop")}});

  std::vector<Step> harriet{wait("Copyright (c) Quillona Software"), shot("ledger-title"), keys(" "),
                            wait("THE VISITOR LEDGER MAIN MENU"), shot("ledger-menu")};
  for (Step& step : signing(kHarriet)) harriet.push_back(std::move(step));
  harriet.push_back(wait("THE VISITOR LEDGER MAIN MENU"));
  harriet.push_back(keys("Q"));
  all.push_back({"ledger32", "Harriet Vane", 10, harriet});

  // This second signer searches by partial name for the entry the previous visit wrote, so it has
  // to follow that visit.
  std::vector<Step> tomas{wait("Copyright (c) Quillona Software"), keys(" "), wait("THE VISITOR LEDGER MAIN MENU")};
  for (Step& step : signing(kTomas)) tomas.push_back(std::move(step));
  for (Step step : {wait("THE VISITOR LEDGER MAIN MENU"), keys("S"), wait("[U]"), keys("U"),
                    wait("Enter full or partial name"), keys("harriet\r"), wait("Viewing Visitor Ledger for Harriet"),
                    shot("ledger-entry"), keys(" "), wait("[Q]"), keys("Q"), wait("THE VISITOR LEDGER MAIN MENU"),
                    keys("B"), wait("CATEGORY SELECTION"), keys("14\r"), wait("Press Any Key"),
                    shot("ledger-browse"), keys(" "), wait("THE VISITOR LEDGER MAIN MENU"), keys("Q")})
    tomas.push_back(std::move(step));
  all.push_back({"ledger32", "Tomas Novak", 10, tomas});

  // The guest book's sysop screen is reached at level 90 with "Z".
  all.push_back({"ledger32",
                 "Sysop Sam",
                 90,
                 {wait("Copyright (c) Quillona Software"), keys(" "), wait("THE VISITOR LEDGER MAIN MENU"), keys("Z"),
                  wait("[G]"), shot("ledger-sysop")}});
  return all;
}

}  // namespace

const std::vector<Visit>& visits() {
  // Built on the first call only and shared by all later ones.
  static const std::vector<Visit> all = makeVisits();
  return all;
}

bool prepareDoorFolders(const std::filesystem::path& root) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // Errors from making folders are not checked; only failed copies stop the preparation.
  fs::create_directories(root / "gallop", ec);
  // The build puts the guest book's questions, sysop.cfg and screens here.
  const fs::path shipped = bbs::buildDir() / "door";
  fs::create_directories(root / "ledger32", ec);
  // Returns false on the first file that fails, leaving the files copied before it in place.
  for (const char* file : {"vl.que", "sysop.cfg", "vlhelp.ans", "srchmnu.ans", "sysmnu.ans"}) {
    fs::copy_file(shipped / file, root / "ledger32" / file, ec);
    if (ec) {
      std::fprintf(stderr, "screen-capture: cannot copy %s: %s\n", (shipped / file).c_str(), ec.message().c_str());
      return false;
    }
  }
  return true;
}

}  // namespace screens

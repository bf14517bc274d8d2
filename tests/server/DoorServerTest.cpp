// door-server as a BBS's RLogin client meets it: both doors visited from two
// boards at once, the league keeping their callers apart, every refusal
// logged with nothing started, slow and flooding callers, and the limits.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <string>
#include <thread>

#include "ServerRun.h"
#include "gamefiles/GameRecords.h"
#include "guestbook/GuestBook.h"

namespace servertest {
namespace {

std::string sections(const fs::path& gallop, const fs::path& ledger) {
  return "[door gallop]\nprogram = " + gallop.string() + "\n[door ledger]\nprogram = " + ledger.string() +
         "\nminutes = 20\n[bbs QA]\nhosts = 127.0.0.1\nsecret = s3cret\n[bbs QB]\nhosts = 127.0.0.2\n";
}

// Reads whole fixed-size player records until a read falls short; a partial record at the end is
// dropped.
std::vector<std::string> playerNames(const fs::path& trackDat) {
  std::ifstream in(trackDat, std::ios::binary);
  std::array<std::uint8_t, gallop::kPlayerRecordSize> bytes{};
  std::vector<std::string> names;
  while (in.read(reinterpret_cast<char*>(bytes.data()), bytes.size()))
    names.push_back(gallop::decodePlayer(bytes).name.str());
  return names;
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// RLogin's answer to a good login is one NUL before anything of the door's.
void expectAdmitted(RLoginCaller& caller) {
  ASSERT_TRUE(caller.expect("Quillona Software", 20000)) << caller.screen().dump();
  // The first byte of all received is that NUL, ahead of the door's text.
  ASSERT_EQ(caller.received().at(0), '\0');
}

TEST(DoorServer, TwoBoardsVisitBothDoorsAtOnceAndTheLeagueKeepsTheirBobsApart) {
  ServerRun run;
  const fs::path gallop = run.installGallop(), ledger = run.installLedger();
  ASSERT_TRUE(run.start(sections(gallop, ledger)));

  // The second Bob and Ann both come from QB's address.
  RLoginCaller qa("127.0.0.1", run.port()), qb("127.0.0.2", run.port()), guest("127.0.0.2", run.port());
  qa.send(loginPacket("s3cret", "[QA]Bob", "xtrn=gallop/38400"));
  // The door name in capitals still finds gallop.
  qb.send(loginPacket("", "[QB]Bob", "xtrn=GALLOP/115200"));
  guest.send(loginPacket("", "[QB]Ann", "xtrn=ledger/9600"));
  expectAdmitted(qa);
  expectAdmitted(qb);
  expectAdmitted(guest);
  // One node folder for each caller inside.
  EXPECT_EQ(run.nodeFolders(), 3);

  // The guest book signs its guest with the board's tag.
  guest.send(" ");
  ASSERT_TRUE(guest.expect("THE VISITOR LEDGER MAIN MENU")) << guest.screen().dump();
  guest.send("R");
  // Questions 1 to 30 except 2, the name, which the board's alias and tag supply.
  for (int j = 1; j <= 30; ++j) {
    if (j == 2) continue;
    ASSERT_TRUE(guest.expect("Question " + std::to_string(j) + " of 30")) << guest.screen().dump();
    guest.send("answer " + std::to_string(j) + "\r");
  }
  ASSERT_TRUE(guest.expect("THE VISITOR LEDGER MAIN MENU")) << guest.screen().dump();
  guest.send("Q");
  ASSERT_TRUE(guest.waitClosed(15000));

  // Each Bob is a player of his own, and the high scores show both.
  for (RLoginCaller* bob : {&qa, &qb}) {
    bob->send(" ");
    ASSERT_TRUE(bob->expect("Quit Racing")) << bob->screen().dump();
  }
  qa.send("Q");
  ASSERT_TRUE(qa.expect("Quit to BBS")) << qa.screen().dump();
  qa.send("Q");
  ASSERT_TRUE(qa.waitClosed(15000));
  // Two log lines, Ann's and QA Bob's, mean QA Bob's door has ended before QB Bob looks at the
  // high scores.
  ASSERT_TRUE(run.waitForLines(2));
  qb.send("H");
  // Players carry their board's tag after the alias, so the two Bobs are separate players.
  ASSERT_TRUE(qb.expect("Bob [QA]")) << qb.screen().dump();
  EXPECT_NE(qb.screen().rowContaining("Bob [QB]"), 0) << qb.screen().dump();
  qb.hangUp();
  // QB Bob hung up; his line may take longer to be logged.
  ASSERT_TRUE(run.waitForLines(3, 20000));

  // In the order the two doors came to the file, which either may win.
  std::vector<std::string> players = playerNames(gallop.parent_path() / "data" / "Track.Dat");
  std::sort(players.begin(), players.end());
  EXPECT_EQ(players, (std::vector<std::string>{"Bob [QA]", "Bob [QB]"}));
  ledger::LedgerFolder book;
  // The folder path is given with a trailing slash.
  book.path = ledger.parent_path().string() + "/";
  const auto index = ledger::loadIndex(book);
  ASSERT_TRUE(index.ok());
  ASSERT_EQ(index.value.count, 1);
  EXPECT_EQ(index.value.entries[0], "Ann [QB]");

  // One line each: the tag, alias, address, door, how it ended and the exit code.
  const std::vector<std::string> lines = run.logLines();
  // Lines come in the order the doors ended: Ann, QA Bob, then QB Bob.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_TRUE(contains(lines[0], "tag=QB alias=\"Ann\" address=127.0.0.2 door=ledger end=\"door ended\" exit=0"))
      << lines[0];
  EXPECT_TRUE(contains(lines[1], "tag=QA alias=\"Bob\" address=127.0.0.1 door=gallop end=\"door ended\" exit=0"))
      << lines[1];
  EXPECT_TRUE(contains(lines[2], "tag=QB alias=\"Bob\" address=127.0.0.2 door=gallop")) << lines[2];
  // QB Bob hung up, so only that an exit code is logged is checked, not its value.
  EXPECT_TRUE(contains(lines[2], "exit=")) << lines[2];
  for (const std::string& line : lines) EXPECT_FALSE(contains(line, "s3cret")) << line;
  EXPECT_EQ(run.nodeFolders(), 0) << "every node is tidied when its door ends";
}

TEST(DoorServer, EveryRefusalIsLoggedAndStartsNothing) {
  ServerRun run;
  const fs::path fake = run.installFakeDoor();
  ASSERT_TRUE(run.start("[door fake]\nprogram = " + fake.string() +
                        "\n[bbs QA]\nhosts = 127.0.0.1\nsecret = s3cret\n[bbs QB]\nhosts = 127.0.0.2\n"));
  // 513 bytes plus "[QB]" exceed the 512-byte limit on server-user.
  const std::string big(513, 'x');
  struct Case {
    const char* from;
    std::string packet;
    const char* reason;
    const char* toCaller;
  } cases[] = {
      {"127.0.0.2", loginPacket("s3cret", "[QA]Bob", "xtrn=fake"), "address not in the tag's hosts", "Not allowed here."},
      {"127.0.0.1", loginPacket("s3cret", "[QZ]Bob", "xtrn=fake"), "unknown tag", "Not allowed here."},
      {"127.0.0.1", loginPacket("s3cre7", "[QA]Bob", "xtrn=fake"), "wrong secret", "Not allowed here."},
      {"127.0.0.1", loginPacket("s3cret", "[QA]Bob", "xtrn=poker/9600"), "terminal names no configured door",
       "No such door here."},
      {"127.0.0.2", loginPacket("", "[QB]" + big, "xtrn=fake"), "server-user is over 512 bytes", "Not allowed here."},
      {"127.0.0.2", loginPacket("", "[QB]Bob\x1b[2J", "xtrn=fake"), "server-user is not printable text",
       "Not allowed here."},
      {"127.0.0.2", "GET / HTTP/1.0\r\n\r\n", "the login packet does not start with NUL", "Not allowed here."},
  };
  std::size_t logged = 0;
  for (const Case& c : cases) {
    RLoginCaller caller(c.from, run.port());
    caller.send(c.packet);
    ASSERT_TRUE(caller.waitClosed()) << c.reason;
    // A refusal replies with byte 1, one line and CRLF; an admission starts with a NUL.
    EXPECT_EQ(caller.received(), std::string("\001") + c.toCaller + "\r\n") << c.reason;
    // Each refusal adds exactly one line to the log.
    ASSERT_TRUE(run.waitForLines(++logged)) << c.reason;
    const std::string line = run.logLines().back();
    EXPECT_TRUE(contains(line, std::string("end=\"refused: ") + c.reason)) << line;
    EXPECT_TRUE(contains(line, std::string("address=") + c.from)) << line;
    EXPECT_FALSE(contains(line, "s3cre")) << line;
  }
  EXPECT_FALSE(fs::exists(fake.parent_path() / "given.txt")) << "no door was started";
  EXPECT_EQ(run.nodeFolders(), 0);
}

TEST(DoorServer, ASlowLoginIsDroppedAtItsDeadlineAndAFloodIsTurnedAway) {
  ServerRun run;
  const fs::path fake = run.installFakeDoor();
  // A login must arrive within one second, and each address may open four new connections a
  // minute.
  ASSERT_TRUE(run.start("login_seconds = 1\nper_address_per_minute = 4\n[door fake]\nprogram = " + fake.string() +
                        "\n[bbs QA]\nhosts = 127.0.0.1\n"));
  // Half a packet, then nothing; and a caller that sends nothing at all.
  RLoginCaller half("127.0.0.1", run.port()), silent("127.0.0.1", run.port());
  // The length is given so both leading NUL bytes are kept in the string.
  half.send(std::string("\0\0[QA]Bo", 8));
  EXPECT_TRUE(half.waitClosed(5000));
  EXPECT_TRUE(silent.waitClosed(5000));
  // Both drops are logged, and they used two of the address's four.
  ASSERT_TRUE(run.waitForLines(2));
  for (const std::string& line : run.logLines())
    EXPECT_TRUE(contains(line, "refused: no login packet within login_seconds")) << line;

  // Two more of its four a minute, then the address is refused at once,
  // before any login; another address still gets in.
  std::vector<std::unique_ptr<RLoginCaller>> flood;
  // Two of six fit in the rest of the allowance, so four are refused. That makes six lines with
  // the two earlier drops.
  for (int i = 0; i < 6; ++i) flood.push_back(std::make_unique<RLoginCaller>("127.0.0.1", run.port()));
  ASSERT_TRUE(run.waitForLines(6));
  int turnedAway = 0;
  for (const std::string& line : run.logLines())
    turnedAway += contains(line, "refused: too many new connections from the address");
  EXPECT_EQ(turnedAway, 4);
  // The last of the six is one of the refused and is sent the warning before being closed.
  EXPECT_TRUE(flood.back()->waitClosed());
  EXPECT_EQ(flood.back()->received(), "\001Too many connections: call again later.\r\n");
}

TEST(DoorServer, TheBoardsAndTheServersCallerLimitsHold) {
  ServerRun run;
  const fs::path fake = run.installFakeDoor();
  ASSERT_TRUE(run.start("nodes = 2\n[door fake]\nprogram = " + fake.string() +
                        "\n[bbs QA]\nhosts = 127.0.0.1\nmax_callers = 1\nlevel = 42\n[bbs QB]\nhosts = 127.0.0.2\ndoor = fake\n"));
  RLoginCaller first("127.0.0.1", run.port());
  first.send(loginPacket("", "[QA]Bob", "xtrn=fake"));
  // The first caller takes node 1.
  ASSERT_TRUE(first.expect("fake door on node 1")) << first.received();

  RLoginCaller sameBoard("127.0.0.1", run.port());
  sameBoard.send(loginPacket("", "[QA]Cy", "xtrn=fake"));
  EXPECT_TRUE(sameBoard.waitClosed());
  EXPECT_TRUE(contains(sameBoard.received(), "call again later")) << sameBoard.received();

  RLoginCaller otherBoard("127.0.0.2", run.port());
  // An empty terminal type, as ENiGMA's RLogin module sends: the board's door.
  otherBoard.send(loginPacket("", "[QB]Di", "/"));
  // QB is not held by QA's limit of one, so this caller takes node 2.
  ASSERT_TRUE(otherBoard.expect("fake door on node 2")) << otherBoard.received();

  RLoginCaller full("127.0.0.2", run.port());
  // Both nodes are taken, so Ed is refused even though QB has no caller limit.
  full.send(loginPacket("", "[QB]Ed", "xtrn=fake"));
  EXPECT_TRUE(full.waitClosed());
  ASSERT_TRUE(run.waitForLines(2));
  const std::vector<std::string> lines = run.logLines();
  // The two refusals are logged first, because both doors are still running.
  EXPECT_TRUE(contains(lines[0], "alias=\"Cy\"") && contains(lines[0], "the board's caller limit is reached")) << lines[0];
  EXPECT_TRUE(contains(lines[1], "alias=\"Ed\"") && contains(lines[1], "every node is in use")) << lines[1];

  // A caller leaving frees the place: the door ends, its node goes.
  first.send("bye\r\n");
  ASSERT_TRUE(first.waitClosed());
  ASSERT_TRUE(run.waitForLines(3));
  // The fake door exits with 3 both here and when the caller hangs up.
  EXPECT_TRUE(contains(run.logLines()[2], "alias=\"Bob\" address=127.0.0.1 door=fake end=\"door ended\" exit=3"))
      << run.logLines()[2];
  RLoginCaller again("127.0.0.1", run.port());
  again.send(loginPacket("", "[QA]Cy", "xtrn=fake"));
  // Cy, refused before, now gets node 1 that Bob left.
  ASSERT_TRUE(again.expect("fake door on node 1")) << again.received();

  // The drop file: the league name, the board's level, the raw socket.
  std::ifstream given(fake.parent_path() / "given.txt");
  std::string args, line;
  std::getline(given, args);
  EXPECT_TRUE(contains(args, "/N1 /C")) << args;
  std::vector<std::string> drop;
  while (std::getline(given, line)) drop.push_back(line);
  ASSERT_EQ(drop.size(), 11u);
  EXPECT_EQ(drop[0], "2");
  EXPECT_EQ(drop[5], "Cy [QA]");
  EXPECT_EQ(drop[6], "Cy [QA]");
  EXPECT_EQ(drop[7], "42");
  // "args:/H" is 7 characters plus the blank, so the handle after /H must equal the drop file's
  // second line.
  EXPECT_EQ(args.substr(0, 8 + drop[1].size()), "args:/H" + drop[1] + " ");
  std::ifstream config(run.root() / "nodes" / "node1" / "node.cfg");
  std::string cfg[5];
  for (std::string& l : cfg) std::getline(config, l);
  // The file ends lines with CRLF, so getline leaves the CR on the fifth line.
  EXPECT_EQ(cfg[4], "RAW\r") << "no telnet on an RLogin connection";
}

TEST(DoorServer, ACallerWhoHangsUpEndsTheDoorAndFreesTheNode) {
  ServerRun run;
  const fs::path fake = run.installFakeDoor();
  ASSERT_TRUE(run.start("[door fake]\nprogram = " + fake.string() + "\n[bbs QA]\nhosts = 127.0.0.1\n"));
  RLoginCaller caller("127.0.0.1", run.port());
  caller.send(loginPacket("", "[QA]Bob", "xtrn=fake"));
  ASSERT_TRUE(caller.expect("fake door on node 1"));
  caller.hangUp();
  ASSERT_TRUE(run.waitForLines(1));
  // Hanging up ends the door, logged as "caller left", and its node folder is removed.
  EXPECT_TRUE(contains(run.logLines()[0], "door=fake end=\"caller left\" exit=3")) << run.logLines()[0];
  EXPECT_EQ(run.nodeFolders(), 0);
}

TEST(DoorServer, CheckSaysWhatIsWrongAndExits) {
  ServerRun run;
  std::ofstream(run.root() / "bad.ini") << "[server]\nport = 5513\nbogus = 1\n";
  // An unknown key and a missing file both make --check exit 1.
  for (const auto& [file, code] : {std::pair{"bad.ini", 1}, std::pair{"missing.ini", 1}}) {
    bbs::DoorStart how;
    how.binary = DOOR_SERVER_BIN;
    how.folder = run.root();
    how.args = {"--check", "--config", (run.root() / file).string()};
    how.log = run.root() / "check.err";
    bbs::DoorProcess check = bbs::DoorProcess::start(how);
    EXPECT_EQ(check.waitExit(10000), code) << file;
  }
  std::ifstream err(run.root() / "check.err");
  std::string text((std::istreambuf_iterator<char>(err)), {});
  // "cannot read" is the message expected for the missing file.
  EXPECT_TRUE(contains(text, "cannot read")) << text;
}

}  // namespace
}  // namespace servertest

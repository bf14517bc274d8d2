// door-server's INI file: every key read, and every unknown key or bad
// value stopping the start with its line named.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "ServerRun.h"
#include "server/ServerConfig.h"

namespace doorserver {
namespace {

// SetUp installs the fake door so that good()'s program key names a real executable file; the
// parser rejects a program path that is not a program file.
class ServerConfigTest : public ::testing::Test {
 protected:
  void SetUp() override { program_ = run_.installFakeDoor(); }
  // A good file with text put at its end (so the line numbers before it hold).
  ConfigRead parse(const std::string& text) const {
    return parseServerConfig(good() + text, run_.root() / "server.ini");
  }
  std::string good() const {
    // The trailing numbers are the file's line numbers, which the error cases below count on.
    return "[server]\n"                                    // 1
           "listen = 0.0.0.0\n"                            // 2
           "port = 5513\n"                                 // 3
           "nodes = 8\n"                                   // 4
           "; a comment\n"                                 // 5
           "[door gallop]\n"                               // 6
           "program = " + program_.string() + "\n"         // 7
           "minutes = 45\n"                                // 8
           "[bbs QA]\n"                                    // 9
           "hosts = 127.0.0.1, ::ffff:192.0.2.9 2001:db8::1\n"  // 10
           "secret = s3cret\n"                             // 11
           "max_callers = 4\n"                             // 12
           "level = 30\n";                                 // 13
  }
  // Supplies the scratch root that the config path and the fake door sit in.
  servertest::ServerRun run_;
  fs::path program_;
};

// The appended text reopens [server] after the board sections, and this is accepted as long as no
// key repeats. Door and board lookups ignore case, and the hosts list may be split by commas or
// blanks.
TEST_F(ServerConfigTest, ReadsEveryKey) {
  const ConfigRead read = parse("[bbs QB]\nhosts = 127.0.0.2\ndoor = gallop\n[server]\nlogin_seconds = 3\nper_address_per_minute = 9\n"
                                "name = League Host\nnode_dir = /tmp/n\nlog = server.log\n");
  ASSERT_EQ(read.error, "");
  const ServerConfig& c = read.config;
  EXPECT_EQ(c.listen, "0.0.0.0");
  EXPECT_EQ(c.port, 5513);
  EXPECT_EQ(c.nodes, 8);
  EXPECT_EQ(c.loginSeconds, 3);
  EXPECT_EQ(c.perAddressPerMinute, 9);
  EXPECT_EQ(c.name, "League Host");
  EXPECT_EQ(c.nodeDir, "/tmp/n");
  // A relative log name is resolved against the folder of server.ini.
  EXPECT_EQ(c.log, run_.root() / "server.log");
  ASSERT_NE(c.door("GALLOP"), nullptr);
  EXPECT_EQ(c.door("gallop")->program, program_);
  EXPECT_EQ(c.door("gallop")->minutes, 45);
  const BbsEntry* qa = c.board("qa");
  ASSERT_NE(qa, nullptr);
  EXPECT_EQ(qa->hosts, (std::vector<std::string>{"127.0.0.1", "192.0.2.9", "2001:db8::1"}));
  EXPECT_EQ(qa->secret, "s3cret");
  EXPECT_EQ(qa->maxCallers, 4);
  EXPECT_EQ(qa->level, 30);
  const BbsEntry* qb = c.board("QB");
  ASSERT_NE(qb, nullptr);
  // Without a secret key, the optional secret is left empty; level falls back to 10, and door
  // stays empty when no door key is given.
  EXPECT_FALSE(qb->secret.has_value());
  EXPECT_EQ(qb->door, "gallop");
  EXPECT_EQ(qa->door, "");
  EXPECT_EQ(qb->level, 10);
}

// Each case is either appended to the good file or, when whole is set, is the entire file. Its
// expected text is matched as a substring of the error.
TEST_F(ServerConfigTest, AnUnknownKeyOrBadValueNamesItsLine) {
  const std::string longLine = "secret = " + std::string(300, 'x');
  struct Case {
    bool whole;  // the text is the whole file, not the end of a good one
    std::string text;
    const char* error;
  } cases[] = {
      {false, "colour = red", "line 14: unknown key 'colour' in [bbs QA]"},
      {false, "[server]\nlogin_seconds = 10s", "line 15: login_seconds must be a number from 1 to 600"},
      {false, "[server]\nper_address_per_minute = 0", "line 15: per_address_per_minute must be a number from 1"},
      {false, "[server]\nname = " + std::string(31, 'n'), "line 15: name must be 1 to 30 characters"},
      {false, "[server]\nport = 5514", "line 15: port is given twice in [server]"},
      {false, "[bbs QC]\nhosts = bbs.example.org", "line 15: hosts: 'bbs.example.org' is not a numeric"},
      {false, "[bbs QC]\nsecret =", "line 15: secret is empty"},
      {false, "[bbs QC]\nlevel = -1", "line 15: level must be a number from 0 to 65535"},
      {false, "[bbs QC]\nmax_callers = many", "line 15: max_callers must be a number"},
      {false, "[bbs QC]\ndoor = xtrn=gallop", "line 15: door must name a [door NAME] section"},
      {false, "[door poker]\nprogram = /nonexistent/poker", "line 15: program /nonexistent/poker is not a program file"},
      {false, "[door poker]\nminutes = 0", "line 15: minutes must be a number from 1 to 1440"},
      {false, "[door gallop]\nminutes = 5", "line 15: a second [door gallop]"},
      {false, "[door g a]\nprogram = x", "line 15: [door g a] is not [server], [door NAME] or [bbs TAG]"},
      {false, "[bbs WAYTOOLONGTAG]\nhosts = 127.0.0.1", "line 15: [bbs WAYTOOLONGTAG] is not"},
      {false, "[users]\nx = 1", "line 15: [users] is not"},
      {false, "just words", "line 14: not a [section] or key = value"},
      {false, longLine, "line 14: the line is longer than"},
      {true, "[server]\nport = 70000", "line 2: port must be a number from 0 to 65535"},
      {true, "[server]\nnodes = 0", "line 2: nodes must be a number from 1 to 999"},
      {true, "; a board's file\n[server]\nlisten = localhost", "line 3: listen must be a numeric"},
  };
  for (const Case& c : cases) {
    // A newline is added so that the case's last line ends like every other line.
    const ConfigRead read = c.whole ? parseServerConfig(c.text + "\n", run_.root() / "server.ini") : parse(c.text + "\n");
    EXPECT_NE(read.error.find(c.error), std::string::npos) << c.text << "\n got: " << read.error;
    // rfind with position 0 checks that the error begins with the config file's path.
    EXPECT_EQ(read.error.rfind((run_.root() / "server.ini").string(), 0), 0u) << read.error;
  }
}

// These checks hold only once the whole file is read: required keys and sections, max_callers
// against nodes, a board's door naming an existing [door] section, and a node_dir that is too
// long. None of them depend on a line number.
TEST_F(ServerConfigTest, SaysWhatAWholeFileLacks) {
  const std::pair<std::string, const char*> cases[] = {
      {"[door gallop]\nprogram = " + program_.string() + "\n[bbs QA]\nhosts = 127.0.0.1\n", "[server] needs a port"},
      {"[server]\nport = 1\n[bbs QA]\nhosts = 127.0.0.1\n", "no [door NAME] section"},
      {"[server]\nport = 1\n[door gallop]\nprogram = " + program_.string() + "\n", "no [bbs TAG] section"},
      {"[server]\nport = 1\n[door gallop]\nminutes = 5\n[bbs QA]\nhosts = 127.0.0.1\n", "[door gallop] needs a program"},
      {"[server]\nport = 1\n[door gallop]\nprogram = " + program_.string() + "\n[bbs QA]\nlevel = 5\n",
       "[bbs QA] needs hosts"},
      {"[server]\nport = 1\nnodes = 2\n[door gallop]\nprogram = " + program_.string() +
           "\n[bbs QA]\nhosts = 127.0.0.1\nmax_callers = 3\n",
       "max_callers is more than the server's nodes"},
      {"[server]\nport = 1\n[door gallop]\nprogram = " + program_.string() + "\n[bbs QA]\nhosts = 127.0.0.1\ndoor = ledger\n",
       "[bbs QA] door ledger has no [door ledger]"},
      {"[server]\nport = 1\nnode_dir = /" + std::string(70, 'n') + "\n[door gallop]\nprogram = " + program_.string() +
           "\n[bbs QA]\nhosts = 127.0.0.1\n",
       "too long a path for the doors"},
  };
  // Each text here is a whole file, so nothing from good() is mixed in.
  for (const auto& [text, error] : cases) {
    const ConfigRead read = parseServerConfig(text, run_.root() / "server.ini");
    EXPECT_NE(read.error.find(error), std::string::npos) << text << "\n got: " << read.error;
  }
}

}  // namespace
}  // namespace doorserver

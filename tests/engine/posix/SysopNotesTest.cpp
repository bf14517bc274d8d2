// Notes for the sysop never go to the caller: when standard error is the
// caller's own line they go to the node's log file instead.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <string>

#include "engine/DoorContext.h"
#include "engine/DoorProgram.h"
#include "engine/ProgramFolder.h"
#include "engine/Session.h"
#include "engine/SessionLifecycle.h"
#include "engine/StartupMessage.h"
#include "engine/SysopNotes.h"
#include "engine/SysopTerminal.h"
#include "support/ExitCode.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string waiting(int fd) {
  std::string got;
  char buffer[256];
  pollfd p{fd, POLLIN, 0};
  while (poll(&p, 1, 50) > 0) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    got.append(buffer, static_cast<std::size_t>(n));
  }
  return got;
}

// Standard error pointed at a socket pair's door end while a note is written.
class SysopNotes : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
    doorContext().identity = DoorIdentity{"Test", "1", "", "testdoor", ""};
    session().door.dropPath = dir.path() + "node7/";
    dir.write("node7/.keep", "");
    session().line.handle = ends[0];
  }
  void TearDown() override {
    close(ends[0]);
    close(ends[1]);
    if (!programLog.empty()) fs::remove(programLog);
  }
  // Writes the note with standard error on fd (closed for -1).
  void noteWithErrorsOn(int fd, std::string_view text) {
    withErrorsOn(fd, [text] { writeSysopNote(text); });
  }
  void withErrorsOn(int fd, const std::function<void()>& run) {
    std::fflush(stderr);
    const int saved = fcntl(2, F_DUPFD_CLOEXEC, 3);
    ASSERT_GE(saved, 0);
    if (fd < 0) {
      close(2);
    } else {
      ASSERT_EQ(dup2(fd, 2), 2);
    }
    run();
    dup2(saved, 2);
    close(saved);
  }
  // The log in the test program's own folder, under a name of this test's
  // own (tests run side by side), removed afterwards.
  std::string ownProgramLog(const char* prefix) {
    doorContext().identity.logPrefix = prefix;
    programLog = programFolder() + prefix + ".log";
    fs::remove(programLog);
    return programLog;
  }

  DoorContextScope contextScope;
  TempDir dir;
  int ends[2] = {-1, -1};  // the door's end, the caller's end
  std::string programLog;
};

TEST_F(SysopNotes, StandardErrorOnTheCallersSocketGoesToTheNodeLog) {
  noteWithErrorsOn(ends[0], "testdoor: first note\n");
  noteWithErrorsOn(ends[0], "testdoor: second note\n");
  EXPECT_EQ(waiting(ends[1]), "");
  EXPECT_EQ(sysopNoteLogPath(), dir.path() + "node7/testdoor.log");
  EXPECT_EQ(fileText(dir.path() + "node7/testdoor.log"), "testdoor: first note\ntestdoor: second note\n");
}

TEST_F(SysopNotes, StandardErrorElsewhereKeepsItsNotes) {
  int other[2];
  ASSERT_EQ(pipe2(other, O_CLOEXEC), 0);
  noteWithErrorsOn(other[1], "testdoor: for the BBS's log\n");
  EXPECT_EQ(waiting(other[0]), "testdoor: for the BBS's log\n");
  close(other[0]);
  close(other[1]);
  EXPECT_FALSE(std::ifstream(dir.path() + "node7/testdoor.log").good());
}

TEST_F(SysopNotes, ARelativeDropFolderIsTakenFromWhereTheBbsStartedTheDoor) {
  session().door.dropPath = "node7/";
  session().door.startDir = dir.path();
  EXPECT_EQ(sysopNoteLogPath(), dir.path() + "node7/testdoor.log");
  session().door.dropPath = " ";
  EXPECT_EQ(sysopNoteLogPath(), "");
}

// Whatever lies under the node log's name, a note goes into no FIFO and
// through no link and never waits, and the log keeps to its cap. A note the
// node log refuses goes to the door's own folder.
TEST_F(SysopNotes, TheNodeLogIsOnlyEverARegularFileOfLimitedSize) {
  const std::string programLogPath = ownProgramLog("notes-kinds");
  const std::string node = dir.path() + "node7/";
  const std::string log = node + "notes-kinds.log";
  const std::string nearlyFull(64 * 1024 - 10, 'x');
  struct Case {
    const char* name;
    std::function<void()> plant;
    bool kept;  // the note is in the node log
  };
  const Case cases[] = {
      {"no log yet", [] {}, true},
      {"a log", [&] { dir.write("node7/notes-kinds.log", "before\n"); }, true},
      {"FIFO", [&] { ASSERT_EQ(mkfifo(log.c_str(), 0600), 0); }, false},
      {"link to a file",
       [&] {
         dir.write("target", "keep\n");
         fs::create_symlink(dir.path() + "target", log);
       },
       false},
      {"full log", [&] { dir.write("node7/notes-kinds.log", nearlyFull); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(node);
    fs::remove(dir.path() + "target");
    fs::remove(programLogPath);
    fs::create_directory(node);
    c.plant();
    const std::string before = fs::is_regular_file(fs::symlink_status(log)) ? fileText(log) : "";
    auto written = std::async(std::launch::async, [&] { noteWithErrorsOn(ends[0], "notes-kinds: the note\n"); });
    int rescue = -1;
    if (written.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
      ADD_FAILURE() << "the note waits on the log";
      // A reader lets the stuck open through, so the test can end.
      rescue = open(log.c_str(), O_RDONLY | O_NONBLOCK);
    }
    written.wait();
    EXPECT_EQ(waiting(ends[1]), "");
    if (fs::exists(dir.path() + "target")) {
      EXPECT_EQ(fileText(dir.path() + "target"), "keep\n");
    }
    if (c.kept) {
      const std::string expected = before.size() + 22 > 64 * 1024 ? "" : before;
      EXPECT_EQ(fileText(log), expected + "notes-kinds: the note\n");
      EXPECT_LE(fs::file_size(log), 64u * 1024u);
    } else {
      EXPECT_EQ(fileText(programLogPath), "notes-kinds: the note\n");
      if (fs::is_fifo(log)) {
        const int reader = open(log.c_str(), O_RDONLY | O_NONBLOCK);
        char buffer[64];
        EXPECT_LE(read(reader, buffer, sizeof buffer), 0) << "the note went into the FIFO";
        close(reader);
      }
    }
    if (rescue >= 0) close(rescue);
  }
}

// A start-up stop whose reason can go neither to standard error (the
// caller's line, or closed) nor to the node's log lands in the door's own
// folder, and nothing reaches the caller.
TEST_F(SysopNotes, AStopNobodyWouldSeeLandsInTheProgramFolder) {
  const std::string programLogPath = ownProgramLog("notes-stop");
  ASSERT_NE(programLogPath, "notes-stop.log");
  struct Case {
    const char* name;
    bool errorsOnCallerLine;  // else closed
    std::string dropPath;
    bool inProgramFolder;
  };
  const Case cases[] = {
      {"drop folder missing", true, dir.path() + "node9/", true},
      {"no drop folder known yet", true, " ", true},
      {"standard error closed, no drop folder", false, " ", true},
      {"standard error closed, drop folder there", false, dir.path() + "node7/", false},
  };
  wantSysopTerminal(true);
  echoStartupMessagesToSysop();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(programLogPath);
    fs::remove(dir.path() + "node7/notes-stop.log");
    session().door.dropPath = c.dropPath;
    int code = -1;
    withErrorsOn(c.errorsOnCallerLine ? ends[0] : -1,
                 [&] { code = exitCodeOf([] { return startupStop("\a\a\xFE ERROR: the reason\n\r"); }); });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(waiting(ends[1]), "");
    const std::string where = c.inProgramFolder ? programLogPath : dir.path() + "node7/notes-stop.log";
    EXPECT_EQ(fileText(where), "notes-stop: ERROR: the reason\n");
  }
}

// The caller on a socket and standard error a terminal: one the door was
// given alone (a BBS running it under a pseudo-terminal nobody reads) gets
// the note and the node log too; one a shell leads keeps it to itself.
TEST_F(SysopNotes, ATerminalOfItsOwnIsNotTakenForTheSysops) {
  struct Case {
    const char* name;
    bool doorLeads;
    bool inNodeLog;
  };
  const Case cases[] = {{"the door leads the terminal", true, true}, {"a shell leads the terminal", false, false}};
  const std::string log = dir.path() + "node7/testdoor.log";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(log);
    int master = -1, slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    std::fflush(nullptr);
    const pid_t leader = fork();
    ASSERT_GE(leader, 0);
    if (leader == 0) {
      setsid();
      ioctl(slave, TIOCSCTTY, 0);
      dup2(slave, 2);
      if (c.doorLeads) {
        writeSysopNote("testdoor: on the terminal\n");
        _exit(0);
      }
      const pid_t door = fork();
      if (door == 0) {
        writeSysopNote("testdoor: on the terminal\n");
        _exit(0);
      }
      int status = 0;
      waitpid(door, &status, 0);
      _exit(0);
    }
    int status = 0;
    waitpid(leader, &status, 0);
    EXPECT_NE(waiting(master).find("testdoor: on the terminal"), std::string::npos);
    close(slave);
    close(master);
    EXPECT_EQ(waiting(ends[1]), "");
    EXPECT_EQ(fileText(log), c.inNodeLog ? "testdoor: on the terminal\n" : "");
  }
}

}  // namespace

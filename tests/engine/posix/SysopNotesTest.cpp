// Notes for the sysop never go to the caller: when standard error is the
// caller's own line they go to the node's log file instead.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/DoorContext.h"
#include "engine/DoorProgram.h"
#include "engine/Session.h"
#include "engine/SessionLifecycle.h"
#include "engine/SysopNotes.h"
#include "support/TempDir.h"

namespace {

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
    lineHandle() = ends[0];
  }
  void TearDown() override {
    close(ends[0]);
    close(ends[1]);
  }
  // Writes the note with standard error on fd.
  void noteWithErrorsOn(int fd, std::string_view text) {
    std::fflush(stderr);
    const int saved = dup(2);
    ASSERT_GE(saved, 0);
    ASSERT_EQ(dup2(fd, 2), 2);
    writeSysopNote(text);
    dup2(saved, 2);
    close(saved);
  }

  DoorContextScope contextScope;
  TempDir dir;
  int ends[2] = {-1, -1};  // the door's end, the caller's end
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
  EXPECT_EQ(sysopNoteLogPath(), dir.path() + "testdoor.log");
}

}  // namespace

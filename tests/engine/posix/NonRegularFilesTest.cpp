// Every reader of a file the doors only read (screens, drop files and
// configuration, the guest book's files) takes a regular file or a link to
// one, and refuses at once a FIFO, a device or a folder under the name: a
// FIFO must not hold the node in open() or read(), nor /dev/zero fill its
// memory. Each read runs in a child process, so a reader that hangs fails
// the test instead of hanging the suite.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "OutputFixture.h"
#include "base/WholeFile.h"
#include "engine/DosTextFile.h"
#include "engine/ShowFile.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

constexpr const char kRefused[] = "(refused)";

// What read returned in a child process; nullopt when the child had not
// ended within 5 s (it is then killed) or died.
std::optional<std::string> inChild(const std::function<std::string()>& read) {
  int out[2];
  if (pipe(out) != 0) return std::nullopt;
  const pid_t pid = fork();
  if (pid == 0) {
    close(out[0]);
    // A reader streaming /dev/zero runs out of room rather than out of the machine's.
    const rlimit room{rlim_t{1} << 30, rlim_t{1} << 30};
    setrlimit(RLIMIT_AS, &room);
    const std::string result = read();
    std::size_t done = 0;
    while (done < result.size()) {
      const ssize_t n = ::write(out[1], result.data() + done, result.size() - done);
      if (n <= 0) _exit(2);
      done += static_cast<std::size_t>(n);
    }
    _exit(0);
  }
  close(out[1]);
  std::string got;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  bool ended = false;
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd p{out[0], POLLIN, 0};
    if (poll(&p, 1, 100) > 0) {
      char buffer[4096];
      const ssize_t n = ::read(out[0], buffer, sizeof buffer);
      if (n > 0) {
        got.append(buffer, static_cast<std::size_t>(n));
        continue;
      }
      ended = true;
      break;
    }
  }
  close(out[0]);
  if (!ended) kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!ended || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return got;
}

void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

struct FileKind {
  const char* name;
  std::function<void(const std::string& path)> make;
  bool readable;
};

const FileKind kKinds[] = {
    {"regular file", [](const std::string& p) { writeFile(p, "hello\r\n"); }, true},
    {"link to a regular file",
     [](const std::string& p) {
       writeFile(p + ".target", "hello\r\n");
       std::filesystem::create_symlink(p + ".target", p);
     },
     true},
    {"FIFO", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, false},
    {"link to /dev/zero", [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); }, false},
    {"folder", [](const std::string& p) { std::filesystem::create_directory(p); }, false},
};

class NonRegularFiles : public OutputFixture {
 protected:
  TempDir dir;
};

TEST_F(NonRegularFiles, EveryReaderTakesOnlyARegularFile) {
  struct Reader {
    const char* name;
    const char* file;
    std::function<std::string(const std::string& path)> read;
  };
  const Reader readers[] = {
      {"screen", "welcome.ans",
       [this](const std::string&) { return showFile("welcome.ans") ? sent() : std::string(kRefused); }},
      {"drop file or configuration", "door32.sys",
       [](const std::string& path) {
         FileText text;
         return readTextFile(path, text) ? text.bytes : std::string(kRefused);
       }},
      {"guest book file", "vl.que",
       [](const std::string& path) {
         const FileRead read = readFileStart(path, 64 * 1024);
         return read.result == FileRead::Result::ok ? std::string(read.bytes.begin(), read.bytes.end())
                                                    : std::string(kRefused);
       }},
  };
  for (const Reader& reader : readers) {
    for (const FileKind& kind : kKinds) {
      SCOPED_TRACE(std::string(reader.name) + " / " + kind.name);
      const std::string path = dir.path() + reader.file;
      std::filesystem::remove_all(path);
      std::filesystem::remove_all(path + ".target");
      kind.make(path);
      const std::optional<std::string> got = inChild([&] { return reader.read(path); });
      ASSERT_TRUE(got.has_value()) << "the reader hung, or died";
      EXPECT_EQ(*got, kind.readable ? "hello\r\n" : kRefused);
    }
  }
}

// A screen far larger than any real one is shown up to the text files' cap.
TEST_F(NonRegularFiles, AHugeScreenIsShownUpToTheCap) {
  const std::string line(79, 'x');
  std::string big;
  while (big.size() <= 2 * FileText::kMaxBytes) big += line + "\r\n";
  dir.write("big.ans", big);
  ASSERT_TRUE(showFile("big.ans"));
  EXPECT_LE(sent().size(), FileText::kMaxBytes + 2);
  EXPECT_GE(sent().size(), FileText::kMaxBytes - line.size() - 2);
}

}  // namespace

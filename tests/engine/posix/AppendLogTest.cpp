// A log in a folder others can write to: what lies under its name decides
// whether it is written, and it never grows past its cap.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/AppendLog.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

// What the node log's own table of cases leaves out: names that can never
// be made a log, and a link to a name not there yet, which must not create it.
TEST(AppendLog, NothingButARegularFileIsWrittenOrMade) {
  struct Case {
    const char* name;
    std::function<void(const std::string& log)> plant;
  };
  const Case cases[] = {
      {"link to nothing", [](const std::string& log) { fs::create_symlink("target", log); }},
      {"folder", [](const std::string& log) { fs::create_directory(log); }},
      {"device", [](const std::string& log) { fs::create_symlink("/dev/null", log); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    c.plant(dir.path() + "door.log");
    EXPECT_FALSE(appendToLogFile(dir.path() + "door.log", "note\n"));
    EXPECT_FALSE(fs::exists(dir.path() + "target"));
  }
}

TEST(AppendLog, AFullLogMovesAsideAndOnlyOneOlderIsKept) {
  TempDir dir;
  const std::string log = dir.path() + "door.log";
  const std::string line(1000, 'a');
  for (int i = 0; i < 200; ++i) ASSERT_TRUE(appendToLogFile(log, line + "\n"));
  EXPECT_LE(fs::file_size(log), kLogFileCap);
  EXPECT_LE(fs::file_size(log + ".old"), kLogFileCap);
  EXPECT_GT(fs::file_size(log + ".old"), kLogFileCap - 1001);
  int logs = 0;
  for (const auto& entry : fs::directory_iterator(dir.path())) logs += entry.path().filename().string().rfind("door.log", 0) == 0;
  EXPECT_EQ(logs, 2);
}

}  // namespace

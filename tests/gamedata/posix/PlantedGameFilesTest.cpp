// A link or a FIFO planted under a game file's name: refused at once, and
// nothing written through the link.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "gamefiles/RecordFile.h"
#include "support/TempDir.h"

using namespace gallop;

namespace {

namespace fs = std::filesystem;

TEST(PlantedGameFiles, AreRefusedWithoutWaitingOrWritingThrough) {
  TempDir dir;
  const std::string fifo = dir.path() + "Players.Dat";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
  const std::string target = dir.path() + "precious";
  std::ofstream(target) << "precious";
  const std::string link = dir.path() + "Settings.Dat";
  fs::create_symlink(target, link);
  for (const RecordFile::Mode mode :
       {RecordFile::Mode::readOnly, RecordFile::Mode::readWrite, RecordFile::Mode::createReadWrite}) {
    for (const std::string& path : {fifo, link}) {
      RecordFile file;
      // Before, open() on the FIFO waited for a writer for good.
      EXPECT_FALSE(file.open(path.c_str(), mode)) << path;
      EXPECT_FALSE(file.errorText().empty());
    }
  }
  std::ifstream in(target);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "precious");
}

}  // namespace

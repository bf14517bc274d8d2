// Many nodes at once on one folder, as real processes (this program started
// again as each node): every registration survives with its own number and
// file.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "GuestBookStressWork.h"
#include "LedgerFolderFixture.h"
#include "support/win32/ChildRuns.h"

namespace {

using namespace ledger;

constexpr int kNodes = 6, kGuestsEach = 30;
constexpr char kFolderVariable[] = "LEDGER_STRESS_FOLDER";

std::filesystem::path reportsOf(const std::string& folder) { return std::filesystem::path(folder + "-reports"); }

// One node, started by GuestBookStress.
TEST(GuestBookStressNode, RegistersAnswersRenamesAndDeletes) {
  const int node = childruns::nodeNumber();
  if (node < 0) GTEST_SKIP() << "run by GuestBookStress";
  const char* path = std::getenv(kFolderVariable);
  ASSERT_NE(path, nullptr);
  // Sysops write the folder with backslashes.
  std::string written = path;
  std::replace(written.begin(), written.end(), '/', '\\');
  const LedgerFolder folder{written, std::chrono::milliseconds(60000)};
  EXPECT_EQ(stress::runNode(folder, node, kGuestsEach, reportsOf(path) / std::to_string(node)), 0);
}

class GuestBookStress : public LedgerFolderTest {
 protected:
  void TearDown() override {
    std::filesystem::remove_all(reportsOf(folder.path));
    LedgerFolderTest::TearDown();
  }
};

TEST_F(GuestBookStress, NodesRegisteringAtOnceLoseNothing) {
  std::filesystem::create_directory(reportsOf(folder.path));
  auto children = childruns::startChildren("GuestBookStressNode.*", kNodes, {{kFolderVariable, folder.path}});
  ASSERT_EQ(children.size(), static_cast<std::size_t>(kNodes));
  auto codes = childruns::waitForChildren(children, 240000);
  for (int node = 0; node < kNodes; ++node) EXPECT_EQ(codes[node], 0) << "node " << node;

  stress::expectBookHoldsEveryReport(folder, reportsOf(folder.path), kNodes, kGuestsEach);
  // Nothing left aside by any node.
  for (const auto& entry : std::filesystem::directory_iterator(folder.path))
    EXPECT_EQ(entry.path().filename().string().find(".new"), std::string::npos) << entry.path();
}

}  // namespace

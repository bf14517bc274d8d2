// Files in a Windows door folder that the door did not make as it would: a
// read-only vl.lck left by a run as another user still serves as the lock,
// and a file already at a temporary's name is replaced, not appended to.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>

#include "LedgerFolderFixture.h"
#include "guestbook/FileStore.h"

namespace {

using namespace ledger;

TEST_F(LedgerFolderTest, AReadOnlyLockFileStillServes) {
  registerAll({"A"});
  ASSERT_TRUE(SetFileAttributesA(file("vl.lck").string().c_str(), FILE_ATTRIBUTE_READONLY));
  auto r = registerGuest(folder, "B", index);
  EXPECT_TRUE(r.ok()) << r.status.detail;
  EXPECT_EQ(loadIndex(folder).value.entry(2), "B");
  SetFileAttributesA(file("vl.lck").string().c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(LedgerFolderTest, AFileAtTheTemporaryNameIsReplaced) {
  registerAll({"A"});
  const std::string aside = temporaryFor(file("guest.usr").string());
  std::ofstream(aside, std::ios::binary) << std::string(50000, 'x');
  ASSERT_TRUE(registerGuest(folder, "B", index).ok());
  EXPECT_EQ(std::filesystem::file_size(file("guest.usr")), 40004u);
  EXPECT_FALSE(std::filesystem::exists(aside));
}

}  // namespace

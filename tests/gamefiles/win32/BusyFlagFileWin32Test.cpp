// The busy flag's file calls on Windows: taken by exclusive creation,
// broken only while unchanged, released only when still ours, and its name
// free again at once even while another node has the old flag open.
#include <gtest/gtest.h>
#include <windows.h>

#include <ctime>
#include <filesystem>
#include <fstream>

#include "base/win32/FileErrorText.h"
#include "gamefiles/BusyFlagFile.h"
#include "support/TempDir.h"

using namespace gallop;

namespace {

constexpr char kFlag[] = "data\\busy.$$$";

class BusyFlagFileWin32 : public ::testing::Test {
 protected:
  BusyFlagFileWin32() { std::filesystem::create_directory("data"); }

  // A flag another node made, put in place in one step.
  static void otherNodeTakes() {
    std::ofstream("data\\other", std::ios::binary) << "BUSY BUSY BUSY\r\n";
    ASSERT_TRUE(MoveFileExA("data\\other", kFlag, MOVEFILE_REPLACE_EXISTING));
  }
  static std::string contents() {
    std::ifstream in(kFlag, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Whatever else is in data: nothing must be left aside.
  static int filesInData() {
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator("data")) {
      (void)entry;
      ++n;
    }
    return n;
  }

  TempDir dir;
  std::string error;
};

TEST_F(BusyFlagFileWin32, TakenOnceWithItsTextAndTheTimeItWasMade) {
  FlagIdentity own, again, seen;
  ASSERT_EQ(createFlagFile(kFlag, own, error), FlagTake::taken) << error;
  EXPECT_EQ(contents(), "BUSY BUSY BUSY\r\n");
  EXPECT_EQ(createFlagFile(kFlag, again, error), FlagTake::heldByOther);
  ASSERT_EQ(lookAtFlag(kFlag, seen, error), FlagLook::present);
  EXPECT_EQ(seen, own);
  // The stale check compares it with time().
  EXPECT_LE(std::abs(static_cast<long long>(std::time(nullptr)) - own.modifiedSeconds), 5);
  EXPECT_GE(own.modifiedNanos, 0);
  EXPECT_LT(own.modifiedNanos, 1000000000);
}

TEST_F(BusyFlagFileWin32, AbsentWhenNotThereAndAClearFailureWhereItCannotBe) {
  FlagIdentity id;
  EXPECT_EQ(lookAtFlag(kFlag, id, error), FlagLook::absent);
  EXPECT_EQ(lookAtFlag("nowhere\\busy.$$$", id, error), FlagLook::absent);
  EXPECT_EQ(createFlagFile("nowhere\\busy.$$$", id, error), FlagTake::failed);
  EXPECT_EQ(error, "cannot be created (" + fileErrorText(ERROR_PATH_NOT_FOUND) + ")");
}

TEST_F(BusyFlagFileWin32, BrokenOnlyWhileStillTheFlagSeen) {
  FlagIdentity first, seen;
  ASSERT_EQ(createFlagFile(kFlag, first, error), FlagTake::taken);
  ASSERT_EQ(lookAtFlag(kFlag, seen, error), FlagLook::present);
  otherNodeTakes();  // its holder let go and another node took it meanwhile
  ASSERT_TRUE(breakFlagIfUnchanged(kFlag, seen, error)) << error;
  EXPECT_TRUE(std::filesystem::exists(kFlag));
  EXPECT_EQ(filesInData(), 1);

  ASSERT_EQ(lookAtFlag(kFlag, seen, error), FlagLook::present);
  ASSERT_TRUE(breakFlagIfUnchanged(kFlag, seen, error)) << error;
  EXPECT_FALSE(std::filesystem::exists(kFlag));
  EXPECT_EQ(filesInData(), 0);
  EXPECT_TRUE(breakFlagIfUnchanged(kFlag, seen, error));  // gone already: nothing to do
}

TEST_F(BusyFlagFileWin32, ReleasedOnlyWhileStillOurs) {
  FlagIdentity own;
  ASSERT_EQ(createFlagFile(kFlag, own, error), FlagTake::taken);
  otherNodeTakes();  // ours was broken and another node holds it now
  releaseOwnFlag(kFlag, own);
  EXPECT_TRUE(std::filesystem::exists(kFlag));

  ASSERT_TRUE(std::filesystem::remove(kFlag));
  ASSERT_EQ(createFlagFile(kFlag, own, error), FlagTake::taken);
  releaseOwnFlag(kFlag, own);
  EXPECT_FALSE(std::filesystem::exists(kFlag));
  EXPECT_EQ(filesInData(), 0);
}

// Another node looking at the flag holds it open for that moment; the flag
// let go meanwhile must not keep its name taken.
TEST_F(BusyFlagFileWin32, TheNameIsFreeAtOnceWhileAnotherNodeHasTheFlagOpen) {
  FlagIdentity own;
  ASSERT_EQ(createFlagFile(kFlag, own, error), FlagTake::taken);
  HANDLE looking = CreateFileA(kFlag, FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                               nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(looking, INVALID_HANDLE_VALUE);
  releaseOwnFlag(kFlag, own);
  FlagIdentity next;
  EXPECT_EQ(createFlagFile(kFlag, next, error), FlagTake::taken) << error;
  EXPECT_FALSE(next == own);
  CloseHandle(looking);
  releaseOwnFlag(kFlag, next);
  EXPECT_EQ(filesInData(), 0);
}

}  // namespace

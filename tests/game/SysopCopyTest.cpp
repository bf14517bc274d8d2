// The sysop's copy of the door's screens: within the window the status bar
// leaves, the local screen shows what the caller's terminal shows.
#include <gtest/gtest.h>

#include <string>

#include "GameFixture.h"
#include "console/ScreenModel.h"
#include "engine/DoorContext.h"
#include "engine/StatusBar.h"
#include "engine/StatusLayout.h"
#include "game/TitleScreen.h"

using namespace engine;

namespace {

std::string localRow(int row) {
  std::string text;
  const console::ScreenModel& screen = doorContext().console.screen();
  for (int x = 1; x <= console::ScreenModel::kCols; ++x) text += static_cast<char>(screen.cell(x, row).ch);
  return text;
}

class SysopCopy : public GameFixture, public ::testing::WithParamInterface<int> {};

// The title fills the caller's rows 1 to 23; a bar of two rows leaves the
// door 23 rows, and the art must sit in them as the caller sees it, not
// scrolled up by one.
TEST_P(SysopCopy, TheTitleSitsInTheWindowOfEveryStatusBar) {
  const int style = GetParam();
  session().engine.statusStyle = static_cast<std::uint8_t>(style);
  refreshStatusBar(style);
  script({{" "}});
  showTitle();

  const StatusLayout& layout = statusLayout(style);
  auto caller = screenNow();
  ASSERT_EQ(caller->rowContaining("Quillona Software Presents"), 3) << caller->dump();
  for (int row = 1; row <= layout.windowBottom - layout.windowTop + 1; ++row)
    EXPECT_EQ(localRow(layout.windowTop + row - 1), caller->row(row)) << "caller's row " << row;
  EXPECT_EQ(doorContext().console.screen().cursorRow(), layout.windowTop + caller->cursorRow() - 1);
  EXPECT_EQ(doorContext().console.screen().cursorColumn(), caller->cursorColumn());
}

INSTANTIATE_TEST_SUITE_P(EveryStatusBarStyle, SysopCopy, ::testing::Values(0, 1, 2, 3));

}  // namespace

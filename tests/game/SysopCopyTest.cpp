// The sysop's copy of the door's screens: within the window the status bar
// leaves, the local screen shows what the caller's terminal shows.
#include <gtest/gtest.h>

#include <string>

#include "GameFixture.h"
#include "console/ScreenModel.h"
#include "engine/StatusBar.h"
#include "engine/StatusLayout.h"
#include "game/TitleScreen.h"

namespace {

std::string localRow(int row) {
  std::string text;
  for (int x = 1; x <= ScreenModel::kCols; ++x) text += static_cast<char>(localScreen().cell(x, row).ch);
  return text;
}

class SysopCopy : public GameFixture {};

// The title fills the caller's rows 1 to 23; a bar of two rows leaves the
// door 23 rows, and the art must sit in them as the caller sees it, not
// scrolled up by one.
TEST_F(SysopCopy, TheTitleSitsInTheWindowOfEveryStatusBar) {
  for (int style = 0; style <= 3; ++style) {
    SCOPED_TRACE("status-bar style " + std::to_string(style));
    resetLocalScreen();
    restartEmulator();
    resetStatusBar();
    line->sent.clear();
    session().engine.statusStyle = static_cast<std::uint8_t>(style);
    refreshStatusBar(style);
    script({{" "}});
    showTitle();

    const StatusLayout& layout = statusLayout(style);
    auto caller = screenNow();
    ASSERT_EQ(caller->rowContaining("Quillona Software Presents"), 3) << caller->dump();
    for (int row = 1; row <= layout.windowBottom - layout.windowTop + 1; ++row)
      EXPECT_EQ(localRow(layout.windowTop + row - 1), caller->row(row)) << "caller's row " << row;
    EXPECT_EQ(localScreen().cursorRow(), layout.windowTop + caller->cursorRow() - 1);
    EXPECT_EQ(localScreen().cursorColumn(), caller->cursorColumn());
  }
}

}  // namespace

// The pictures of the doors stay true: scripts/screenshots, run on a few
// screens, makes each picture, and every cell of it shows the character
// and the colours that the door's bytes put there on a caller's terminal;
// the pictures in docs/screens show the same.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "PngImage.h"
#include "support/TempDir.h"
#include "support/VtermScreen.h"
#include "tools/bbs/BuildOutputs.h"

namespace screens {
namespace {

namespace fs = std::filesystem;
using bbs::doorBinary;
using bbs::launcherBinary;

constexpr int kCellWidth = 8, kCellHeight = 16;
const char* const kFewShots[] = {"gallop-title", "gallop-menu", "ledger-title", "ledger-menu"};

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The renderer's own font and palette, read from a picture of every
// character (white on black) and of the sixteen colours as full blocks.
struct Font {
  std::array<std::array<std::uint16_t, kCellHeight>, 256> rows{};  // one bit a pixel, left first
  std::array<std::uint32_t, 16> palette{};
};

bool render(const fs::path& cells, const fs::path& png) {
  const std::string command = "ansilove -q -t bin -c 80 -o '" + png.string() + "' '" + cells.string() + "' >/dev/null";
  return std::system(command.c_str()) == 0;
}

std::optional<Font> renderersFont(const fs::path& folder) {
  std::string cells;
  for (int c = 0; c < 256; ++c) cells += {static_cast<char>(c), '\x0F'};
  for (int colour = 0; colour < 16; ++colour) cells += {'\xDB', static_cast<char>(colour)};
  cells.resize(80 * 2 * 4, '\0');
  std::ofstream(folder / "font.bin", std::ios::binary) << cells;
  if (!render(folder / "font.bin", folder / "font.png")) return std::nullopt;
  const PngImage image = readPng(folder / "font.png");
  if (!image.error.empty()) return std::nullopt;
  Font font;
  for (int colour = 0; colour < 16; ++colour) {
    const int cell = 256 + colour;
    font.palette[static_cast<std::size_t>(colour)] =
        image.at(cell % 80 * kCellWidth + 3, cell / 80 * kCellHeight + 8);
  }
  for (int c = 0; c < 256; ++c)
    for (int y = 0; y < kCellHeight; ++y)
      for (int x = 0; x < kCellWidth; ++x)
        if (image.at(c % 80 * kCellWidth + x, c / 80 * kCellHeight + y) != font.palette[0])
          font.rows[static_cast<std::size_t>(c)][static_cast<std::size_t>(y)] |= 1u << x;
  return font;
}

// How many cells' pixels are not the character and colours the screen has
// there, and the first of them as "row,column" (1-based); empty when the
// picture shows the screen.
std::string wrongCells(const PngImage& image, const VtermScreen& screen, const Font& font) {
  std::string wrong;
  int count = 0;
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      const auto& glyph = font.rows[static_cast<unsigned char>(screen.at(column, row))];
      const std::uint32_t fore = font.palette[static_cast<std::size_t>(screen.foreground(column, row))];
      const std::uint32_t back = font.palette[static_cast<std::size_t>(screen.background(column, row))];
      bool same = true;
      for (int y = 0; y < kCellHeight && same; ++y)
        for (int x = 0; x < kCellWidth && same; ++x)
          same = image.at((column - 1) * kCellWidth + x, (row - 1) * kCellHeight + y) ==
                 (glyph[static_cast<std::size_t>(y)] >> x & 1 ? fore : back);
      if (!same && ++count <= 10) wrong += " " + std::to_string(row) + "," + std::to_string(column);
    }
  }
  return count ? std::to_string(count) + " cells, first" + wrong : "";
}

TEST(Screenshots, EachPictureShowsTheDoorsScreenAndTheShippedOnesAreCurrent) {
  if (!launcherBinary() || !doorBinary("gallop") || !doorBinary("ledger32"))
    GTEST_SKIP() << "the doors and door-launcher are not built";
  TempDir folder;
  const fs::path root = folder.path();
  const fs::path out = root / "pictures", kept = root / "screens";
  std::string command = "'" DOORS_SOURCE_DIR "/scripts/screenshots' --build '" + bbs::buildDir().string() +
                        "' --out '" + out.string() + "' --keep '" + kept.string() + "'";
  for (const char* name : kFewShots) command += std::string(" ") + name;
  command += " >'" + (root / "script.log").string() + "' 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << readFile(root / "script.log");

  const std::optional<Font> font = renderersFont(root);
  ASSERT_TRUE(font) << "ansilove did not render the font";
  for (const char* name : kFewShots) {
    SCOPED_TRACE(name);
    const PngImage picture = readPng(out / (std::string(name) + ".png"));
    ASSERT_EQ(picture.error, "");
    ASSERT_EQ(picture.width, 80 * kCellWidth);
    ASSERT_EQ(picture.height, 25 * kCellHeight);
    // What the caller's terminal shows after the door's bytes.
    VtermScreen screen;
    screen.feed(readFile(kept / (std::string(name) + ".raw")));
    EXPECT_EQ(wrongCells(picture, screen, *font), "") << screen.dump();

    const fs::path shipped = fs::path(DOORS_SOURCE_DIR) / "docs" / "screens" / (std::string(name) + ".png");
    const PngImage old = readPng(shipped);
    EXPECT_TRUE(old.error.empty() && old.rgb == picture.rgb)
        << shipped << " no longer shows the door's screen: remake the pictures with scripts/screenshots";
  }
}

}  // namespace
}  // namespace screens

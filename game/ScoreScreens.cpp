#include "game/ScoreScreens.h"

#include <string>
#include <string_view>

#include "engine/KeyInput.h"
#include "engine/Output.h"
#include "engine/TextHelpers.h"
#include "game/GameFileError.h"
#include "game/BlueBox.h"
#include "game/GamePaths.h"
#include "game/GameState.h"
#include "game/MoneyFormat.h"
#include "game/RecordFile.h"
#include "game/TopTen.h"

namespace {

// Code page 437 frame pieces.
constexpr char kTopLeft = '\xC9', kTopRight = '\xBB', kBottomLeft = '\xC8', kBottomRight = '\xBC';
constexpr char kDouble = '\xCD', kSide = '\xBA';
constexpr char kRuleLeft = '\xC7', kRuleRight = '\xB6', kSingle = '\xC4';

constexpr const char* kFrameColor = "^\\19";  // bright blue on blue

std::string rightAligned(std::string_view text, std::size_t width) {
  std::string out;
  if (text.size() < width) out.assign(width - text.size(), ' ');
  out.append(text);
  return out;
}

void drawRule(int column, int row, int width) {
  putColorAt(column, row, kFrameColor);
  sendText(kRuleLeft + repeatChar(kSingle, width - 2) + kRuleRight);
}

void centeredIn(int column, int width, int row, std::string_view text) {
  putColorAt(column + (width - static_cast<int>(text.size())) / 2, row, "^\\1F");
  sendText(text);
}

// A small box with one line of text and nothing to wait for.
void messageBox(std::string_view text) {
  clearScreen();
  constexpr int column = 10, width = 61;
  drawBlueBox(column, 2, width, 5);
  drawBoxShadow(column, 2, width, 5);
  centeredIn(column, width, 4, text);
  sendColorText("^\\0F");
  gotoXY(1, 8);
}

// Colour first through the colour-code path, then the name as it is, so a
// caller's name can never act as a colour code.
void sendField(std::string_view color, int column, int row, std::string_view text) {
  putColorAt(column, row, color);
  sendText(text);
}

std::string ansi(std::string_view attributes) { return "\x1b[" + std::string(attributes) + "m"; }

}  // namespace

void showHighScores() {
  rebuildTopTen();
  clearScreen();
  constexpr int column = 8, width = 58;
  drawBlueBox(column, 7, width, 17);
  centeredIn(column, width, 9, "H I G H   S C O R E S");
  drawRule(column, 10, width);
  sendField("^\\1E", 17, 11, "Name");
  sendField("^\\1E", 54, 11, "Score");
  for (int i = 1; i <= 10; ++i) {
    sendField("^\\1B", 12, 11 + i, rightAligned(std::to_string(i), 2) + ".");
    const auto& name = topTen.names[i - 1];
    // An empty slot is drawn black on blue, out of the way.
    const char* color = name == kNoOne ? "^\\10" : "^\\1F";
    sendField(color, 17, 11 + i, name.view());
    sendField(color, 42, 11 + i, rightAligned(moneyFormat(topTen.scores[i - 1]), 17));
  }
  sendColorText("^\\0F");
  gotoXY(34, 22);
  readKey();
}

void showMonthlyChamps() {
  clearScreen();
  constexpr int column = 7, width = 58;
  drawBlueBox(column, 5, width, 19);
  centeredIn(column, width, 6, "M o n t h l y   C h a m p s");
  drawRule(column, 7, width);
  sendField("^\\1E", 18, 9, "Name");
  sendField("^\\1E", 53, 9, "Score");
  for (int m = 1; m <= 12; ++m) {
    sendField("^\\1E", 11, 9 + m, monthName(m));
    const auto& name = champs.names[m - 1];
    const char* color = name == kNoOneChamp ? "^\\10" : "^\\1F";
    sendField(color, 18, 9 + m, name.view());
    sendField(color, 41, 9 + m, rightAligned(moneyFormat(champs.scores[m - 1]), 17));
  }
  sendColorText("^\\0F");
  gotoXY(34, 22);
  readKey();
}

void showRolloverBox() {
  messageBox("Please Hold...   Monthly Rollover...");
  newLines(2);
}

std::string bulletinText(const TopTenRecord& table) {
  constexpr std::size_t inner = 56;
  const std::string margin(8, ' ');
  const std::string grey = ansi("0;37");
  const std::string crlf = "\r\n";
  std::string out = ansi("0");
  out += margin + grey + kTopLeft + std::string(inner, kDouble) + kTopRight + crlf;
  const std::string title = "Meadowlark Run Track Top Ten";
  const std::size_t before = (inner - title.size()) / 2;
  out += margin + grey + kSide + ansi("1;37;44") + std::string(before, ' ') + title +
         std::string(inner - before - title.size(), ' ') + grey + kSide + crlf;
  out += margin + grey + kRuleLeft + std::string(inner, kSingle) + kRuleRight + crlf;
  for (std::size_t slot = 0; slot < 10; ++slot) {
    const std::string entry = ansi(slot == 0 ? "1;37" : "1;34");
    std::string name = table.names[slot].str();
    if (name.size() < 29) name.append(29 - name.size(), ' ');
    out += margin + grey + kSide + ansi("1;37") + " " + rightAligned(std::to_string(slot + 1), 2) + "  " + entry +
           name + ansi("1;33") + "   " + entry + rightAligned(moneyFormat(table.scores[slot]), 17) + "  " +
           grey + kSide + crlf;
  }
  out += margin + grey + kSide + std::string(inner, ' ') + kSide + crlf;
  out += margin + grey + kBottomLeft + std::string(inner, kDouble) + kBottomRight + crlf;
  out += ansi("0") + "\x1b[255D";
  return out;
}

void writeBulletin() {
  messageBox("Writing Bulletins...   Please Hold...");
  const std::string text = bulletinText(topTen);
  // Written aside and then put in place, so the BBS never shows half a file
  // and two nodes ending at once do not mix their lines.
  const std::string aside = std::string(kBulletinFile) + "." + std::to_string(processId());
  RecordFile file;
  std::string error;
  if (!file.open(aside.c_str(), RecordFile::Mode::createReadWrite) || !file.truncate(0) ||
      !file.writeAt(0, reinterpret_cast<const std::uint8_t*>(text.data()), text.size())) {
    error = file.errorText();
    file.close();
    removeGameFile(aside.c_str(), error);
    gameFileFailure(kBulletinFile, error);
  }
  file.close();
  if (!replaceGameFile(aside.c_str(), kBulletinFile, error)) {
    std::string ignored;
    removeGameFile(aside.c_str(), ignored);
    gameFileFailure(kBulletinFile, error);
  }
}

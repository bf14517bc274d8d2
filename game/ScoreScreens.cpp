#include "game/ScoreScreens.h"

#include <string>
#include <string_view>
#include <vector>

#include "base/ShownText.h"
#include "engine/KeyInput.h"
#include "engine/Output.h"
#include "engine/TextHelpers.h"
#include "game/BlueBox.h"
#include "game/GameFileError.h"
#include "game/MoneyFormat.h"
#include "gamefiles/GamePaths.h"
#include "gamefiles/RecordFile.h"
#include "gamefiles/TopTen.h"

namespace gallop {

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
  engine::sendText(kRuleLeft + engine::repeatChar(kSingle, width - 2) + kRuleRight);
}

void centeredIn(int column, int width, int row, std::string_view text) {
  putColorAt(column + (width - static_cast<int>(text.size())) / 2, row, "^\\1F");
  engine::sendText(text);
}

// A small box with one line of text and nothing to wait for.
void messageBox(std::string_view text) {
  engine::clearScreen();
  constexpr int column = 10, width = 61;
  drawBlueBox(column, 2, width, 5);
  drawBoxShadow(column, 2, width, 5);
  centeredIn(column, width, 4, text);
  engine::sendColorText("^\\0F");
  engine::gotoXY(1, 8);
}

// Colour first through the colour-code path, then the name as it is, so a
// caller's name can never act as a colour code.
void sendField(std::string_view color, int column, int row, std::string_view text) {
  putColorAt(column, row, color);
  engine::sendText(text);
}

std::string ansi(std::string_view attributes) { return "\x1b[" + std::string(attributes) + "m"; }

// One line of a score table: its label, a name and a score.
struct ScoreRow {
  std::string label;
  std::string_view name;
  double score;
};

// Where a score table's pieces stand; the two score screens differ only here.
struct ScoreTableLayout {
  int column, top, height;
  std::string_view title;
  int titleRow;
  int nameHeadingColumn, scoreHeadingColumn, headingRow;
  int labelColumn;
  const char* labelColor;
  int nameColumn, scoreColumn, firstRow;
  std::string_view emptyName;  // a slot holding this name is dimmed
};

// The blue framed table of names and scores, then a wait for a key.
void showScoreTable(const ScoreTableLayout& at, const std::vector<ScoreRow>& rows) {
  engine::clearScreen();
  constexpr int width = 58;
  drawBlueBox(at.column, at.top, width, at.height);
  centeredIn(at.column, width, at.titleRow, at.title);
  drawRule(at.column, at.titleRow + 1, width);
  sendField("^\\1E", at.nameHeadingColumn, at.headingRow, "Name");
  sendField("^\\1E", at.scoreHeadingColumn, at.headingRow, "Score");
  int row = at.firstRow;
  for (const ScoreRow& line : rows) {
    sendField(at.labelColor, at.labelColumn, row, line.label);
    // An empty slot is drawn black on blue, out of the way.
    const char* color = line.name == at.emptyName ? "^\\10" : "^\\1F";
    sendField(color, at.nameColumn, row, controlsAsBlanks(line.name));
    sendField(color, at.scoreColumn, row, rightAligned(moneyFormat(line.score), 17));
    ++row;
  }
  engine::sendColorText("^\\0F");
  engine::gotoXY(34, 22);
  engine::readKey();
}

}  // namespace

void showHighScores(GameState& state) {
  stopIfFailed(rebuildTopTen(state));
  const TopTenRecord& topTen = state.topTen;
  std::vector<ScoreRow> rows;
  for (std::size_t i = 0; i < 10; ++i)
    rows.push_back({rightAligned(std::to_string(i + 1), 2) + ".", topTen.names[i].view(), topTen.scores[i]});
  showScoreTable({.column = 8, .top = 7, .height = 17, .title = "H I G H   S C O R E S", .titleRow = 9,
                  .nameHeadingColumn = 17, .scoreHeadingColumn = 54, .headingRow = 11, .labelColumn = 12,
                  .labelColor = "^\\1B", .nameColumn = 17, .scoreColumn = 42, .firstRow = 12,
                  .emptyName = kNoOne},
                 rows);
}

void showMonthlyChamps(const ChampsRecord& champs) {
  std::vector<ScoreRow> rows;
  for (std::size_t m = 0; m < 12; ++m)
    rows.push_back({monthName(static_cast<int>(m) + 1), champs.names[m].view(), champs.scores[m]});
  showScoreTable({.column = 7, .top = 5, .height = 19, .title = "M o n t h l y   C h a m p s", .titleRow = 6,
                  .nameHeadingColumn = 18, .scoreHeadingColumn = 53, .headingRow = 9, .labelColumn = 11,
                  .labelColor = "^\\1E", .nameColumn = 18, .scoreColumn = 41, .firstRow = 10,
                  .emptyName = kNoOneChamp},
                 rows);
}

void showRolloverBox() {
  messageBox("Please Hold...   Monthly Rollover...");
  engine::newLines(2);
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
    std::string name = controlsAsBlanks(table.names[slot].view());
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

FileStatus writeBulletin(const TopTenRecord& table) {
  messageBox("Writing Bulletins...   Please Hold...");
  const std::string text = bulletinText(table);
  // Written aside and then put in place, so the BBS never shows half a file
  // and two nodes ending at once do not mix their lines.
  const std::string aside = std::string(kBulletinFile) + "." + std::to_string(processId());
  RecordFile file;
  std::string error;
  if (!file.open(aside.c_str(), RecordFile::Mode::createReadWrite) || !file.truncate(0) ||
      !file.writeAt(0, reinterpret_cast<const std::uint8_t*>(text.data()), text.size())) {
    // The first failure is the one to report, not the clean-up's.
    error = "cannot be written: its temporary file " + aside + " " + file.errorText();
    file.close();
    std::string ignored;
    removeGameFile(aside.c_str(), ignored);
    return fileFailure(kBulletinFile, error);
  }
  file.close();
  if (!replaceGameFile(aside.c_str(), kBulletinFile, error)) {
    std::string ignored;
    removeGameFile(aside.c_str(), ignored);
    return fileFailure(kBulletinFile, error);
  }
  return {};
}

}  // namespace gallop

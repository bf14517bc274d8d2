/*
 * Draws the status bar's lines at the rows statusLayout gives each style: the normal page (a
 * program line and a user line, or one shared line in style 0), the help line, information pages
 * 2-4 and the clock. Text is built by appending pieces and cutting the running string at fixed
 * lengths, so no field can push later ones past their place. Every write goes through writeAt,
 * which clips at column 80. The caller sets the window and colours first; these functions only
 * position the cursor and write.
 */
#include "engine/StatusPages.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "console/LocalConsole.h"
#include "engine/DoorContext.h"
#include "engine/Session.h"
#include "engine/StatusLayout.h"
#include "engine/TextHelpers.h"

namespace engine {

namespace {

constexpr int kScreenWidth = 80;
constexpr std::string_view kBar = " \xB3 ";

// Only shortens; a shorter string is left as it is, so a cut caps a field but never pads it.
void cut(std::string& s, std::size_t n) {
  if (s.size() > n) s.resize(n);
}

// Writes text from column col without running past the right edge; bytes the
// console would act on instead of drawing (a name from a drop file could hold
// one) are shown as blanks so they cannot move the cursor or ring the bell.
void writeAt(int col, int row, std::string_view text) {
  col = std::max(col, 1);
  if (col > kScreenWidth) return;
  // Keeps at most 81 - col characters: from column 75 that is 6, ending in column 80.
  std::string shown(text.substr(0, std::min<std::size_t>(text.size(), kScreenWidth - col + 1)));
  for (char& c : shown)
    if (c == '\a' || c == '\b' || c == '\n' || c == '\r') c = ' ';
  doorContext().console.gotoXY(col, row);
  doorContext().console.writeText(shown);
}

void eraseRow(int row) {
  doorContext().console.gotoXY(1, row);
  doorContext().console.clrEol();
}

void writeRightAligned(int row, std::string text, std::size_t cutAt) {
  cut(text, cutAt);
  // Starts at 80 minus the length, so the text ends in column 79: "Alias: Bob" (10 characters)
  // starts at 70.
  writeAt(kScreenWidth - static_cast<int>(text.size()), row, text);
}

std::string nodeText() { return intToStr(session().door.node); }
std::string baudText() { return intToStr(session().door.lockedBaud); }

// A serial line runs at the baud rate node.cfg locks; any other line is a
// socket, or standard I/O the BBS feeds from one.
bool onSerialLine() { return session().line.kind == CallerLineKind::Serial; }

// Local is tested first; any other line that is not serial is shown as Telnet.
std::string connectionText() {
  if (isLocal(session().line)) return " ( Local ) ";
  if (!onSerialLine()) return " ( Telnet ) ";
  return " ( Locked @ " + baudText() + " )";
}

const UserInfo& user() { return session().user; }
const EngineState& engine() { return session().engine; }

// Style 0: everything shares row 25.
void drawNormalStyle0() {
  const int row = 25;
  eraseRow(row);
  writeAt(1, row, user().userName);
  std::string n = " Node: " + nodeText() + " (" + baudText() + ")";
  std::string name = engine().programName.str();
  // The line is placed by the name's length and half of n's: a name of 4 and an n of 14 give 50 -
  // 7 - 4 = 39.
  int col = 50 - static_cast<int>(n.size()) / 2 - static_cast<int>(name.size());
  std::string t = name;
  if (isLocal(session().line)) {
    t += "  Node: ";
    // The node number is added after the cut, so it always shows; a name of 31 or more characters
    // loses part of the label instead.
    cut(t, 38);
    t += nodeText() + " LOCAL ";
  } else if (!onSerialLine()) {
    t += " Node: ";
    cut(t, 37);
    t += nodeText() + " TELNET ";
  } else {
    t += " Node: ";
    cut(t, 37);
    t += nodeText() + " (" + baudText() + ")";
  }
  writeAt(col, row, t);
}

void drawInfoStyle0(int page) {
  const int row = 25;
  eraseRow(row);
  if (page == 2) {
    // The name with its three blanks takes at most 33 characters, name and location at most 63,
    // and the security level follows a label kept within 75.
    std::string t = user().userName.str() + "   ";
    cut(t, 33);
    t += user().location.view();
    cut(t, 63);
    t += "  Security: ";
    cut(t, 75);
    t += intToStr(user().securityLevel);
    writeAt(1, row, t);
  } else if (page == 3) {
    // The name and version are then written from column 1 of the same row, over whatever the
    // centred author text put there.
    writeAt(1, row, centerText(engine().programAuthor));
    std::string t = engine().programName.str() + " ";
    cut(t, 31);
    t += engine().programVersion.view();
    cut(t, 43);
    writeAt(1, row, t);
  } else {
    std::string t = user().email.str() + "    Alias: ";
    cut(t, 51);
    t += user().alias.view();
    cut(t, 71);
    writeAt(1, row, centerText(t));
    // The user name goes over the start of the centred email and alias text.
    writeAt(1, row, user().userName);
  }
}

// A long name ends in column 31 and the bar fills 32-34; the result is never longer than 34.
std::string nameWithBar(std::string_view name) {
  std::string t = " " + std::string(name);
  cut(t, 31);
  t += kBar;
  cut(t, 34);
  return t;
}

// Style 1 puts " | " after the name, styles 2 and 3 put the second field in
// brackets; the cuts differ by one accordingly.
std::string nameAndField(int style, std::string_view field, std::size_t fieldCut) {
  std::string t;
  if (style == 1) {
    t = nameWithBar(user().userName);
    t += field;
    // With a fieldCut of 63, style 1 caps at 64 and ends at 65 with the blank; styles 2 and 3 cap
    // at 63 and end at 64 with the bracket.
    cut(t, fieldCut + 1);
    t += " ";
    cut(t, fieldCut + 2);
  } else {
    t = " " + user().userName.str();
    cut(t, 31);
    t += " (";
    cut(t, 33);
    t += field;
    cut(t, fieldCut);
    t += ")";
    cut(t, fieldCut + 1);
  }
  return t;
}

void drawProgramLine(int style) {
  const int row = statusLayout(style).programRow;
  eraseRow(row);
  if (style == 1) {
    std::string t = nameWithBar(engine().programName);
    t += "Node : ";
    cut(t, 41);
    t += nodeText() + connectionText();
    writeAt(1, row, t);
    return;
  }
  std::string name = " " + engine().programName.str();
  cut(name, 31);
  writeAt(1, row, name);
  std::string t = "Node : " + nodeText();
  cut(t, 40);
  t += connectionText();
  cut(t, 40);
  // Centred on column 40: "Node : 3 ( Local ) " (19 characters) starts at 40 - 9 = 31.
  writeAt(40 - static_cast<int>(t.size()) / 2, row, t);
}

void drawUserLine(int style) {
  const int row = statusLayout(style).userRow;
  const std::string_view toggle = "[F1] = Toggle Help On/Off";
  eraseRow(row);
  if (style == 1) {
    std::string t = nameWithBar(user().userName);
    t += toggle;
    cut(t, 59);
    writeAt(1, row, t);
    return;
  }
  std::string name = " " + user().userName.str();
  cut(name, 31);
  writeAt(1, row, name);
  // The hint is 25 characters long, so from column 55 it ends in column 79.
  writeAt(55, row, toggle);
}

void drawInfoStyles123(int style, int page) {
  const int row = statusLayout(style).userRow;
  eraseRow(row);
  if (page == 2) {
    writeAt(1, row, nameAndField(style, user().location, 63));
    // Right-aligned after the left part is written, so over a long left part it covers that part's
    // end.
    writeRightAligned(row, "Security Level: " + intToStr(user().securityLevel), 40);
  } else if (page == 3) {
    writeAt(1, row, nameAndField(style, user().email, 73));
    writeRightAligned(row, "Alias: " + user().alias.str(), 27);
  } else {
    std::string t = engine().programName.str() + " ";
    cut(t, 31);
    t += engine().programVersion.view();
    cut(t, 43);
    t += " ";
    cut(t, 44);
    t += "Author:";
    cut(t, 51);
    t += " ";
    cut(t, 52);
    t += engine().programAuthor.view();
    cut(t, 82);
    writeAt(1, row, centerText(t));
  }
}

}  // namespace

void drawNormalPage(int style) {
  // Style 0 has one shared line; the other styles draw their two lines at their own rows.
  if (style == 0) {
    drawNormalStyle0();
    return;
  }
  drawProgramLine(style);
  drawUserLine(style);
}

void drawHelpLine(int style) {
  const int row = statusLayout(style).userRow;
  eraseRow(row);
  // In style 0 the user row is row 25, so the help line replaces the whole shared line.
  if (style == 0)
    writeAt(1, row, "[F1] Help [F2] User Info [F3] Prog Info [F7] +5Min [F8] -5Min [F10] Exit");
  else
    writeAt(1, row,
            centerText("[F2/F3]User Info \xB3 [F4]Prog Info \xB3 [F5]Chat \xB3 [F7]+5Min \xB3 [F8]-5Min \xB3 "
                       "[F10]Bye"));
}

void drawInfoPage(int style, int page) {
  if (style == 0)
    drawInfoStyle0(page);
  else
    drawInfoStyles123(style, page);
}

void drawStatusClock(int style, int secondsLeft) {
  const int row = statusLayout(style).clockRow;
  // Negative time shows as 0:00; 125 seconds shows as 2:05.
  secondsLeft = std::max(secondsLeft, 0);
  int minutes = secondsLeft / 60;
  int seconds = secondsLeft % 60;
  doorContext().console.gotoXY(kClockColumn, row);
  // Clears from column 74 to the end, so a shorter reading (10:00 then 9:59) leaves no stale digit
  // behind.
  doorContext().console.clrEol();
  writeAt(kClockColumn, row, intToStr(minutes) + ":" + (seconds < 10 ? "0" : "") + intToStr(seconds));
}

}  // namespace engine

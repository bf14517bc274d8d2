#include <array>
#include <string>

#include "console/LocalConsole.h"
#include "engine/DoorContext.h"
#include "engine/KeyInput.h"
#include "engine/Output.h"
#include "engine/Session.h"
#include "engine/SessionLoop.h"
#include "engine/StatusBar.h"
#include "engine/SysopChat.h"
#include "engine/TextHelpers.h"

namespace engine {

namespace {

// The frame's 23 rows fill the door's window from its first row, which is
// the screen row right below a bar at the top. Positions sent to the caller
// count from the top of the caller's screen, so the frame starts there too.
constexpr int kFrameTop = 1;
constexpr int kPaneWidth = 77;
constexpr int kPaneRows = 8;
constexpr char kCtrlW = 23, kCtrlX = 24, kCtrlY = 25, kBackspace = 8, kDel = 127;
constexpr std::string_view kRubOut = "\x08 \x08";

struct Pane {
  int column = 1;  // offsets inside the pane, from 1
  int row = 1;
  std::string line;
};

class ChatScreen {
 public:
  explicit ChatScreen(int topRow) : top_(topRow) {}

  void drawFrame() const;
  // Acts on one key; false when the sysop ended the chat.
  bool handle(char key, bool fromSysop);

 private:
  int screenRow(int pane) const { return top_ + (pane == 0 ? 1 : 13) + panes_[pane].row; }
  void moveToPane(int pane) const { gotoXY(1 + panes_[pane].column, screenRow(pane)); }
  void clearPane(int pane);
  void nextRow();
  void backspace();
  void eraseLine();
  void typeChar(char c);

  int top_;
  std::array<Pane, 2> panes_{};
  int current_ = 0;  // 0 the sysop's pane, 1 the caller's
};

void sendBox(bool endWithLine) {
  sendLine("\xDA" + repeatChar('\xC4', kPaneWidth) + "\xBF");
  for (int i = 0; i < 9; ++i) sendLine("\xB3" + std::string(kPaneWidth, ' ') + "\xB3");
  std::string bottom = "\xC0" + repeatChar('\xC4', kPaneWidth) + "\xD9";
  if (endWithLine)
    sendLine(bottom);
  else
    sendText(bottom);
}

void sendLabel(int row, std::string_view name, std::size_t cutAt) {
  gotoXY(3, row);
  std::string label = "^\\0F[^\\02 " + std::string(name);
  if (label.size() > cutAt) label.resize(cutAt);
  sendColorText(label + "^\\0F ]^\\01");
}

void ChatScreen::drawFrame() const {
  clearScreen();
  gotoXY(1, top_);
  setColor(1, 0);
  sendBox(true);
  sendColorLine("^\\30   Press CTRL-X to Exit (Sysop)  CTRL-W to Clear Window  CTRL-Y to Erase Line ^\\01");
  sendBox(false);
  sendLabel(top_, session().door.sysopName, 30);
  sendLabel(top_ + 12, session().user.userName, 40);
  setColor(15, 1);
  moveToPane(0);
}

void ChatScreen::clearPane(int pane) {
  for (int r = 1; r <= kPaneRows; ++r) {
    gotoXY(2, top_ + (pane == 0 ? 1 : 13) + r);
    sendText(std::string(kPaneWidth, ' '));
  }
  panes_[pane] = Pane{};
  moveToPane(current_);
}

// A row past the pane's last starts the pane afresh, before anything is
// written there: the row below the last is the box's frame.
void ChatScreen::nextRow() {
  Pane& p = panes_[current_];
  p.row += 1;
  p.column = 1;
  p.line.clear();
  if (p.row > kPaneRows)
    clearPane(current_);
  else
    moveToPane(current_);
}

void ChatScreen::backspace() {
  Pane& p = panes_[current_];
  if (p.column <= 1) return;
  p.column -= 1;
  p.line.pop_back();
  sendText(kRubOut);
}

void ChatScreen::eraseLine() {
  Pane& p = panes_[current_];
  std::string rubOut;
  for (int i = doorContext().console.whereX(); i > 2; --i) rubOut += kRubOut;
  sendText(rubOut);
  gotoXY(2, doorContext().console.whereY());
  p.column = 1;
  moveToPane(current_);
  p.line.clear();
}

void ChatScreen::typeChar(char c) {
  Pane& p = panes_[current_];
  if (p.line.size() < kPaneWidth) {
    p.line += c;
    p.column += 1;
    sendChar(c);
    return;
  }
  // Full line: the word being typed moves to the next row.
  std::size_t blank = p.line.rfind(' ');
  std::size_t keep = blank == std::string::npos ? p.line.size() - 1 : blank + 1;
  std::string carried = p.line.substr(keep);
  std::string rubOut;
  for (std::size_t i = 0; i < carried.size(); ++i) rubOut += kRubOut;
  sendText(rubOut);
  nextRow();
  Pane& now = panes_[current_];
  now.line = carried + c;
  now.column = 1 + static_cast<int>(now.line.size());
  sendText(now.line);
}

void setKeyColor(char key) {
  if (key >= '0' && key <= '9')
    setColor(14, 0);
  else if (key >= 'A' && key <= 'Z')
    setColor(10, 0);
  else if (key >= 'a' && key <= 'z')
    setColor(2, 0);
  else
    setColor(15, 0);
}

bool isChatKey(unsigned char k) {
  return k == 0 || k == 8 || k == 9 || k == 13 || k == kCtrlW || k == kCtrlX || k == kCtrlY || k == 27 ||
         k >= 32;
}

// Keys the caller typed around a CTRL-X are dropped with it.
void discardCallerBurst() {
  sleepMs(50);
  while (keyWaiting()) readKey();
}

bool ChatScreen::handle(char key, bool fromSysop) {
  const unsigned char k = static_cast<unsigned char>(key);
  if (!isChatKey(k)) return true;
  // 0 is a cursor key (the key reader has already taken its scan code).
  if (k == 0 || k == '\t') return true;
  if (k == kCtrlX || k == 27) {
    if (fromSysop) return false;
    discardCallerBurst();
    return true;
  }
  setKeyColor(key);
  const int pane = fromSysop ? 0 : 1;
  if (pane != current_) {
    current_ = pane;
    moveToPane(current_);
  }
  if (k == kBackspace || k == kDel)
    backspace();
  else if (k == '\r')
    nextRow();
  else if (k == kCtrlW)
    clearPane(current_);
  else if (k == kCtrlY)
    eraseLine();
  else
    typeChar(key);
  if (panes_[current_].row > kPaneRows) clearPane(current_);
  return true;
}

}  // namespace

void sysopChat() {
  EngineState& s = session().engine;
  if (s.inChat) return;
  const int fore = foreColor(), back = backColor();
  const int x = doorContext().console.whereX(), y = doorContext().console.whereY();
  s.inChat = true;

  ChatScreen chat(kFrameTop);
  chat.drawFrame();
  for (;;) {
    char key = readKey();
    if (!chat.handle(key, lastKeySide() == KeySide::Local)) break;
  }

  setColor(1, 0);
  clearScreen();
  setColor(fore, back);
  gotoXY(x, y);
  s.inChat = false;
}

}  // namespace engine

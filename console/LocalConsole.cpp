#include "console/LocalConsole.h"

#include "console/LocalDisplay.h"
#include "console/LocalKeyboard.h"
#include "console/ScreenModel.h"

std::uint8_t CurrentAttr = 7;

namespace {

constexpr std::uint8_t kStartupAttr = 7;

ScreenModel& screen() {
  static ScreenModel model;
  return model;
}

LocalDisplay* display = nullptr;
LocalKeyboard* keyboard = nullptr;
int batchDepth = 0;
int droppableFirst = 0;
int droppableLast = -1;

}  // namespace

void setLocalDisplay(LocalDisplay* d) { display = d; }
LocalDisplay* localDisplay() { return display; }
void setLocalKeyboard(LocalKeyboard* k) { keyboard = k; }
LocalKeyboard* localKeyboard() { return keyboard; }

ScreenBatch::ScreenBatch() { ++batchDepth; }
ScreenBatch::~ScreenBatch() {
  if (--batchDepth == 0) flushLocalScreen();
}

void localSetDroppableRows(int first, int last) {
  if (first == droppableFirst && last == droppableLast) return;
  droppableFirst = first;
  droppableLast = last;
  flushLocalScreen();
}
int localDroppableFirst() { return droppableFirst; }
int localDroppableLast() { return droppableLast; }

const ScreenModel& localScreen() { return screen(); }

void flushLocalScreen() {
  if (display) display->show(screen());
}

void resetLocalScreen() {
  ScreenBatch batch;
  screen().reset();
  CurrentAttr = kStartupAttr;
}

void localClrScr() {
  ScreenBatch batch;
  screen().clearWindow(CurrentAttr);
}

void localClrEol() {
  ScreenBatch batch;
  screen().clearToEol(CurrentAttr);
}

void localGotoXY(int x, int y) {
  ScreenBatch batch;
  screen().gotoXY(x, y);
}

int localWhereX() { return screen().whereX(); }
int localWhereY() { return screen().whereY(); }

void localWindow(int x1, int y1, int x2, int y2) {
  ScreenBatch batch;
  screen().setWindow(x1, y1, x2, y2);
}

void localTextColor(int color) {
  std::uint8_t blink = (color & 16) ? 0x80 : 0;
  CurrentAttr = static_cast<std::uint8_t>((CurrentAttr & 0x70) | (color & 15) | blink);
}

void localTextBackground(int color) {
  CurrentAttr = static_cast<std::uint8_t>((CurrentAttr & 0x0F) | ((color & 15) << 4));
}

void localLowVideo() { CurrentAttr &= 0xF7; }
void localHighVideo() { CurrentAttr |= 0x08; }
void localNormVideo() { CurrentAttr = kStartupAttr; }

void localWriteByte(std::uint8_t b) {
  ScreenBatch batch;
  if (b == 7 && display) display->bell();
  screen().put(b, CurrentAttr);
}

void localWriteText(std::string_view text) {
  ScreenBatch batch;
  for (char c : text) localWriteByte(static_cast<std::uint8_t>(c));
}

void localSetLastCellScroll(bool scrolls) { screen().setLastCellScroll(scrolls); }

bool localKeyPressed() { return keyboard && keyboard->keyPressed(); }

int localReadKey() {
  flushLocalScreen();
  return keyboard ? keyboard->readKey() : 0;
}

Waitable localKeyboardWaitable() { return keyboard ? keyboard->waitable() : Waitable{}; }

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

}  // namespace

void setLocalDisplay(LocalDisplay* d) { display = d; }
LocalDisplay* localDisplay() { return display; }
void setLocalKeyboard(LocalKeyboard* k) { keyboard = k; }
LocalKeyboard* localKeyboard() { return keyboard; }

ScreenBatch::ScreenBatch() { ++batchDepth; }
ScreenBatch::~ScreenBatch() {
  if (--batchDepth == 0) flushLocalScreen();
}

const ScreenModel& localScreen() { return screen(); }

void flushLocalScreen() {
  if (display) display->show(screen());
}

void resetLocalScreen() {
  ScreenBatch batch;
  screen().reset();
  CurrentAttr = kStartupAttr;
}

void ClrScr() {
  ScreenBatch batch;
  screen().clearWindow(CurrentAttr);
}

void ClrEol() {
  ScreenBatch batch;
  screen().clearToEol(CurrentAttr);
}

void GotoXY(int x, int y) {
  ScreenBatch batch;
  screen().gotoXY(x, y);
}

int WhereX() { return screen().whereX(); }
int WhereY() { return screen().whereY(); }

void Window(int x1, int y1, int x2, int y2) {
  ScreenBatch batch;
  screen().setWindow(x1, y1, x2, y2);
}

void TextColor(int color) {
  std::uint8_t blink = (color & 16) ? 0x80 : 0;
  CurrentAttr = static_cast<std::uint8_t>((CurrentAttr & 0x70) | (color & 15) | blink);
}

void TextBackground(int color) {
  CurrentAttr = static_cast<std::uint8_t>((CurrentAttr & 0x0F) | ((color & 15) << 4));
}

void LowVideo() { CurrentAttr &= 0xF7; }
void HighVideo() { CurrentAttr |= 0x08; }
void NormVideo() { CurrentAttr = kStartupAttr; }

void WriteByte(std::uint8_t b) {
  ScreenBatch batch;
  if (b == 7 && display) display->bell();
  screen().put(b, CurrentAttr);
}

void WriteText(std::string_view text) {
  ScreenBatch batch;
  for (char c : text) WriteByte(static_cast<std::uint8_t>(c));
}

void SetLastCellScroll(bool scrolls) { screen().setLastCellScroll(scrolls); }

bool KeyPressed() { return keyboard && keyboard->keyPressed(); }

int ReadKey() {
  flushLocalScreen();
  return keyboard ? keyboard->readKey() : 0;
}

int KeyboardFd() { return keyboard ? keyboard->fd() : -1; }

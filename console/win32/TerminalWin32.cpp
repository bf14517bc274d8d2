// The sysop's console on Windows: the local screen in a screen buffer of its
// own, made the active one while attached, and key events from the console's
// input. Giving the console back is making the sysop's buffer active again
// and putting the input mode back, on every way out Windows lets us see.
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "console/LocalDisplay.h"
#include "console/LocalKeyboard.h"
#include "console/LocalTerminal.h"
#include "console/TerminalCalls.h"
#include "console/win32/ConsoleCells.h"
#include "console/win32/KeyboardWin32.h"

namespace console {

namespace {

bool isConsoleOutput(HANDLE h) {
  CONSOLE_SCREEN_BUFFER_INFO info;
  return h != nullptr && h != INVALID_HANDLE_VALUE && GetConsoleScreenBufferInfo(h, &info);
}

bool isConsoleInput(HANDLE h) {
  DWORD n = 0;
  return h != nullptr && h != INVALID_HANDLE_VALUE && GetNumberOfConsoleInputEvents(h, &n);
}

// Static: what the console's control handler, the crash filter, the
// terminate handler and the exit hook read, from whatever thread they run on: no locks, as the process
// may be ending with another thread stopped anywhere.
HANDLE sysopBuffer = nullptr;  // the buffer that was active before ours
HANDLE input = nullptr;
DWORD savedInputMode = 0;
bool inputModeSet = false;
std::atomic<bool> needsRestore{false};

}  // namespace

void restoreTerminal() {
  if (!needsRestore.exchange(false)) return;
  if (sysopBuffer != nullptr) SetConsoleActiveScreenBuffer(sysopBuffer);
  // The extended flag makes the saved quick-edit setting count again.
  if (inputModeSet) SetConsoleMode(input, savedInputMode | ENABLE_EXTENDED_FLAGS);
}

namespace {

// Ctrl-Break, closing the console window, logoff and shutdown: the console
// is given back and the event goes on to the next handler, in the end the
// system's, which ends the process. Ctrl-C is a key while the keyboard is in
// our mode, so a stray press cannot kill a node.
BOOL WINAPI onConsoleEvent(DWORD) {
  restoreTerminal();
  return FALSE;
}

// Static: the handlers to put back.
LPTOP_LEVEL_EXCEPTION_FILTER previousFilter = nullptr;
LONG WINAPI onCrash(EXCEPTION_POINTERS* info) {
  restoreTerminal();
  return previousFilter != nullptr ? previousFilter(info) : EXCEPTION_CONTINUE_SEARCH;
}

std::terminate_handler previousTerminate = nullptr;
void onTerminate() {
  restoreTerminal();
  if (previousTerminate) previousTerminate();
  std::abort();
}

bool abortIsOurs = false;
void onAbort(int sig) {
  restoreTerminal();
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

void installHandlers() {
  SetConsoleCtrlHandler(onConsoleEvent, TRUE);
  previousFilter = SetUnhandledExceptionFilter(onCrash);
  previousTerminate = std::set_terminate(onTerminate);
  // A program that handles abort itself is left to do so.
  auto old = std::signal(SIGABRT, onAbort);
  abortIsOurs = old == SIG_DFL;
  if (!abortIsOurs && old != SIG_ERR) std::signal(SIGABRT, old);
}

void removeHandlers() {
  SetConsoleCtrlHandler(onConsoleEvent, FALSE);
  LPTOP_LEVEL_EXCEPTION_FILTER current = SetUnhandledExceptionFilter(previousFilter);
  if (current != onCrash) SetUnhandledExceptionFilter(current);  // someone came after us: theirs stays
  previousFilter = nullptr;
  std::set_terminate(previousTerminate);
  previousTerminate = nullptr;
  if (abortIsOurs) std::signal(SIGABRT, SIG_DFL);
  abortIsOurs = false;
}

bool sameCell(const CHAR_INFO& a, const CHAR_INFO& b) {
  return a.Char.UnicodeChar == b.Char.UnicodeChar && a.Attributes == b.Attributes;
}

// The model's screen in a console screen buffer 80 columns wide and as many
// rows as the console's window can show, 25 at most.
class ConsoleDisplay final : public LocalDisplay {
 public:
  explicit ConsoleDisplay(HANDLE buffer) : buffer_(buffer) {
    CONSOLE_CURSOR_INFO cursor{25, TRUE};
    SetConsoleCursorInfo(buffer_, &cursor);
    fit();
  }

  void show(const ScreenModel& model, int dropFirst, int dropLast) override {
    if (bell_) {
      DWORD written = 0;
      WriteConsoleW(buffer_, L"\a", 1, &written, nullptr);
      bell_ = false;
    }
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (GetConsoleScreenBufferInfo(buffer_, &info) && (info.dwSize.X != cols_ || info.dwSize.Y != rows_)) fit();
    ConsoleFrame f = consoleFrame(model, cols_, rows_, dropFirst, dropLast);
    // Only the band of rows that changed is written.
    int first = -1, last = -1;
    for (int y = 0; y < f.rows; ++y)
      for (int x = 0; x < f.cols; ++x) {
        const std::size_t i = static_cast<std::size_t>(y * f.cols + x);
        if (valid_ && sameCell(f.cells[i], shown_[i])) continue;
        if (first < 0) first = y;
        last = y;
        break;
      }
    if (first >= 0) {
      SMALL_RECT area{0, static_cast<SHORT>(first), static_cast<SHORT>(f.cols - 1), static_cast<SHORT>(last)};
      WriteConsoleOutputW(buffer_, f.cells.data(), COORD{static_cast<SHORT>(f.cols), static_cast<SHORT>(f.rows)},
                          COORD{0, static_cast<SHORT>(first)}, &area);
    }
    if (!valid_ || f.cursor.X != cursor_.X || f.cursor.Y != cursor_.Y) SetConsoleCursorPosition(buffer_, f.cursor);
    cursor_ = f.cursor;
    shown_ = std::move(f.cells);
    valid_ = true;
  }

  void bell() override { bell_ = true; }

 private:
  // Sizes the buffer to the model, or to as much of it as the screen can
  // show, and the window to the whole buffer. The window must fit inside the
  // buffer at every step, so it shrinks first.
  void fit() {
    const COORD largest = GetLargestConsoleWindowSize(buffer_);
    const SHORT cols = largest.X > 0 ? std::min<SHORT>(largest.X, ScreenModel::kCols) : ScreenModel::kCols;
    const SHORT rows = largest.Y > 0 ? std::min<SHORT>(largest.Y, ScreenModel::kRows) : ScreenModel::kRows;
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (GetConsoleScreenBufferInfo(buffer_, &info)) {
      SMALL_RECT inside{0, 0, std::min<SHORT>(info.srWindow.Right - info.srWindow.Left, cols - 1),
                        std::min<SHORT>(info.srWindow.Bottom - info.srWindow.Top, rows - 1)};
      SetConsoleWindowInfo(buffer_, TRUE, &inside);
    }
    SetConsoleScreenBufferSize(buffer_, COORD{ScreenModel::kCols, rows});
    SMALL_RECT whole{0, 0, static_cast<SHORT>(cols - 1), static_cast<SHORT>(rows - 1)};
    SetConsoleWindowInfo(buffer_, TRUE, &whole);
    cols_ = ScreenModel::kCols;
    rows_ = rows;
    if (GetConsoleScreenBufferInfo(buffer_, &info)) {
      // Whatever the console granted.
      cols_ = std::min<int>(info.dwSize.X, ScreenModel::kCols);
      rows_ = std::min<int>(info.dwSize.Y, ScreenModel::kRows);
    }
    valid_ = false;
  }

  HANDLE buffer_;
  int cols_ = ScreenModel::kCols, rows_ = ScreenModel::kRows;
  std::vector<CHAR_INFO> shown_;
  COORD cursor_{};
  bool valid_ = false;
  bool bell_ = false;
};

// Static: the buffer the screen is drawn in, closed with the terminal.
HANDLE screenBuffer = nullptr;

void closeHandle(HANDLE& h) {
  if (h != nullptr && h != INVALID_HANDLE_VALUE) CloseHandle(h);
  h = nullptr;
}

// The sysop's active buffer, to give back, and a new one for the screen.
bool openBuffers() {
  sysopBuffer = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  screenBuffer = CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                           nullptr, CONSOLE_TEXTMODE_BUFFER, nullptr);
  if (sysopBuffer == INVALID_HANDLE_VALUE) sysopBuffer = nullptr;
  if (screenBuffer == INVALID_HANDLE_VALUE) screenBuffer = nullptr;
  if (sysopBuffer != nullptr && screenBuffer != nullptr) return true;
  closeHandle(sysopBuffer);
  closeHandle(screenBuffer);
  return false;
}

}  // namespace

bool localTerminalSize(int& cols, int& rows) {
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!isConsoleOutput(out) || !GetConsoleScreenBufferInfo(out, &info)) return false;
  // The screen gets a window of its own size, as far as the display allows.
  const COORD largest = GetLargestConsoleWindowSize(out);
  if (largest.X > 0 && largest.Y > 0) {
    cols = std::min<int>(largest.X, ScreenModel::kCols);
    rows = std::min<int>(largest.Y, ScreenModel::kRows);
  } else {
    cols = info.srWindow.Right - info.srWindow.Left + 1;
    rows = info.srWindow.Bottom - info.srWindow.Top + 1;
  }
  return cols > 0 && rows > 0;
}

TerminalParts takeOverTerminal(Clock& clock) {
  const HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  if (isConsoleInput(in) && GetConsoleMode(in, &savedInputMode)) {
    input = in;
    // Key events only: no line editing or echo, Ctrl-C a key, and no quick
    // edit, whose selection would freeze the door's console writes.
    inputModeSet = SetConsoleMode(in, ENABLE_EXTENDED_FLAGS);
  }
  const bool drawing = isConsoleOutput(out) && openBuffers();
  needsRestore = true;
  installHandlers();
  TerminalParts parts;
  if (input != nullptr) parts.keyboard = makeConsoleKeyboard(input, clock);
  if (drawing) parts.display = std::make_unique<ConsoleDisplay>(screenBuffer);
  return parts;
}

void showDoorScreen() { SetConsoleActiveScreenBuffer(screenBuffer); }

void releaseTerminal() {
  restoreTerminal();
  removeHandlers();
  closeHandle(screenBuffer);
  closeHandle(sysopBuffer);
  input = nullptr;
  inputModeSet = false;
}

// The door's line handle is a Windows handle: it is the sysop's console when
// it is a handle to the console the screen is drawn on or keys are read from
// (a process has one console, so any console handle of the right kind is it).
bool terminalHolds(int fd) {
  const HANDLE h = reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(fd));
  return (screenBuffer != nullptr && isConsoleOutput(h)) || (input != nullptr && isConsoleInput(h));
}

}  // namespace console

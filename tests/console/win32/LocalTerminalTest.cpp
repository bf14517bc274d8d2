// The sysop's console, played by a pseudo console: each case runs in a child
// (this program again, told its case through the environment) attached to
// one, and a second child then reports the console as it was left.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/AnsiEmulator.h"
#include "console/LocalConsole.h"
#include "ConsoleUnderTest.h"
#include "console/LocalTerminal.h"
#include "console/ScreenModel.h"
#include "console/WaitForAny.h"
#include "console/win32/KeyboardWin32.h"

namespace {

// A child reads its case from this variable and appends its findings to the file named by the next
// one.
constexpr char kCaseVar[] = "DOORS_CONSOLE_CASE";
constexpr char kReportVar[] = "DOORS_CONSOLE_REPORT";
// Exit codes for an attach that fails and for a console that cannot send Ctrl-Break.
constexpr DWORD kNotAttached = 90;
constexpr DWORD kNoCtrlBreak = 93;

// ----- The child's side -----

HANDLE openConsole(const wchar_t* name) {
  // Opens the console's input (CONIN$) or active screen buffer (CONOUT$) by name, so the result
  // does not depend on the standard handles.
  return CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                     0, nullptr);
}

void report(const std::string& key, const std::string& value) {
  // Opened in append mode on each call, so the case's child and the later "report" child add to
  // one file; ReportFile::read lets a later line replace an earlier one with the same key.
  std::ofstream out(std::getenv(kReportVar), std::ios::app);
  out << key << '=' << value << '\n';
}

// Characters of the active screen buffer's row (1-based), as code points.
std::wstring activeRow(int row, int from, int count, WORD* firstAttr = nullptr) {
  HANDLE active = openConsole(L"CONOUT$");
  std::wstring text;
  std::vector<CHAR_INFO> cells(static_cast<std::size_t>(count));
  // The read rectangle is 0-based and inclusive: row 2, from 3, count 3 covers columns 2 to 4 of
  // row 1. On a failed read the text is empty and firstAttr gets the zeroed first cell.
  SMALL_RECT area{static_cast<SHORT>(from - 1), static_cast<SHORT>(row - 1), static_cast<SHORT>(from + count - 2),
                  static_cast<SHORT>(row - 1)};
  if (ReadConsoleOutputW(active, cells.data(), COORD{static_cast<SHORT>(count), 1}, COORD{0, 0}, &area))
    for (const CHAR_INFO& c : cells) text += c.Char.UnicodeChar;
  if (firstAttr) *firstAttr = cells[0].Attributes;
  CloseHandle(active);
  return text;
}

std::string ascii(const std::wstring& text) {
  std::string s;
  // Non-ASCII code points become '?' and trailing spaces go, so a row reads "SYSOP SCREEN" rather
  // than twenty cells.
  for (wchar_t c : text) s += c < 0x80 ? static_cast<char>(c) : '?';
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

DWORD inputMode() {
  DWORD mode = 0;
  HANDLE in = openConsole(L"CONIN$");
  GetConsoleMode(in, &mode);
  CloseHandle(in);
  return mode;
}

// A door started in the console: its standard handles are the console's.
void standardHandlesOnTheConsole() {
  // The opened handles stay the standard handles for the rest of the child.
  SetStdHandle(STD_INPUT_HANDLE, openConsole(L"CONIN$"));
  SetStdHandle(STD_OUTPUT_HANDLE, openConsole(L"CONOUT$"));
}

// The sysop's own screen, then the door's screen over it.
void drawSomething(ConsoleUnderTest& local) {
  standardHandlesOnTheConsole();
  DWORD written = 0;
  // Written before attach, this is the screen the door must give back.
  WriteConsoleW(GetStdHandle(STD_OUTPUT_HANDLE), L"SYSOP SCREEN", 12, &written, nullptr);
  report("modeBefore", std::to_string(inputMode()));
  if (!local.attach()) std::exit(kNotAttached);
  local.emulator.emulateText("\x1b[2;3H\x1b[1;33;44mHi\xb0");
  WORD attr = 0;
  // Bold yellow on blue is attribute 0x1E, and 0xB0 must show as the light shade.
  report("drawn", activeRow(2, 3, 3, &attr) == L"Hi\u2591" && attr == 0x1E ? "yes" : "no");
  CONSOLE_SCREEN_BUFFER_INFO info{};
  HANDLE active = openConsole(L"CONOUT$");
  GetConsoleScreenBufferInfo(active, &info);
  CloseHandle(active);
  // Three cells drawn from column 3 of row 2 leave the cursor at 0-based 5,1.
  report("cursor", std::to_string(info.dwCursorPosition.X) + "," + std::to_string(info.dwCursorPosition.Y));
  report("modeDuring", std::to_string(inputMode()));
}

int runCase(const std::string& name) {
  // Built for every case; "report" never attaches it and only reads what the previous child left.
  ConsoleUnderTest local;
  if (name == "report") {
    report("top", ascii(activeRow(1, 1, 20)));
    report("mode", std::to_string(inputMode()));
    return 0;
  }
  if (name == "detach") {
    drawSomething(local);
    local.terminal.detach();
    report("topAfterDetach", ascii(activeRow(1, 1, 20)));
    report("modeAfterDetach", std::to_string(inputMode()));
    return 0;
  }
  if (name == "exit") {
    drawSomething(local);
    // exit, exception and abort all skip detach; the test expects exit code 3 from each.
    std::exit(3);
  }
  if (name == "exception") {
    drawSomething(local);
    throw std::runtime_error("boom");
  }
  if (name == "abort") {
    drawSomething(local);
    std::abort();
  }
  if (name == "crash") {
    // No fault dialog waits for a click, so the process ends with the access violation as its exit
    // code.
    SetErrorMode(SEM_NOGPFAULTERRORBOX | SEM_FAILCRITICALERRORS);
    drawSomething(local);
    *static_cast<volatile int*>(nullptr) = 1;
    return 91;
  }
  if (name == "break") {
    drawSomething(local);
    // Wine's pseudo console cannot send one (invalid handle); the way out
    // is then the exit that follows.
    if (!GenerateConsoleCtrlEvent(CTRL_BREAK_EVENT, 0)) return kNoCtrlBreak;
    Sleep(10000);
    // Reached only if the break has not ended the process within ten seconds.
    return 91;
  }
  if (name == "keys") {
    standardHandlesOnTheConsole();
    if (!local.attach()) return kNotAttached;
    // Tells the test it may type, now that the console is attached.
    report("ready", "yes");
    std::string keys;
    // Each code is followed by a space, up to the 'q' that ends the case.
    for (int k = local.console.readKey(); k != 'q'; k = local.console.readKey()) keys += std::to_string(k) + " ";
    report("keys", keys);
    local.terminal.detach();
    return 0;
  }
  if (name == "drain") {
    standardHandlesOnTheConsole();
    if (!local.attach()) return kNotAttached;
    // A focus, a mouse and a buffer-size record, then a key record left zeroed as a release: none
    // of them is a key press.
    INPUT_RECORD records[4]{};
    records[0].EventType = FOCUS_EVENT;
    records[1].EventType = MOUSE_EVENT;
    records[2].EventType = WINDOW_BUFFER_SIZE_EVENT;
    records[3].EventType = KEY_EVENT;  // the release of a key
    records[3].Event.KeyEvent.wVirtualKeyCode = 'A';
    records[3].Event.KeyEvent.uChar.UnicodeChar = L'a';
    DWORD written = 0;
    WriteConsoleInputW(GetStdHandle(STD_INPUT_HANDLE), records, 4, &written);
    const Waitable keyboard[] = {local.console.keyboardWaitable()};
    // A timeout of 0 only asks whether the queued records make the handle ready.
    report("readyWithRecords", console::platformWaitForAny(keyboard, 0) ? "yes" : "no");
    // keyPressed finds no key and, as the next wait shows, takes the records away.
    report("pressed", local.console.keyPressed() ? "yes" : "no");
    report("readyAfterDrain", console::platformWaitForAny(keyboard, 50) ? "yes" : "no");
    INPUT_RECORD key{};
    key.EventType = KEY_EVENT;
    key.Event.KeyEvent.bKeyDown = TRUE;
    key.Event.KeyEvent.wRepeatCount = 1;
    key.Event.KeyEvent.wVirtualKeyCode = VK_F10;
    WriteConsoleInputW(GetStdHandle(STD_INPUT_HANDLE), &key, 1, &written);
    // A pressed F10 must then read as 0 and 68.
    report("readyWithKey", console::platformWaitForAny(keyboard, 1000) ? "yes" : "no");
    const int first = local.console.readKey();
    report("key", std::to_string(first) + " " + std::to_string(local.console.readKey()));
    local.terminal.detach();
    return 0;
  }
  if (name == "short") {
    standardHandlesOnTheConsole();
    int cols = 0, rows = 0;
    report("size", console::localTerminalSize(cols, rows) ? std::to_string(cols) + "x" + std::to_string(rows) : "none");
    // Window rows 2 to 24 may be dropped; this is set before attach.
    local.console.setDroppableRows(2, 24);
    if (!local.attach()) return kNotAttached;
    // Row 1 gets "top", row 25 gets the bar in black on light grey, and the cursor goes back to
    // row 2.
    local.emulator.emulateText("\x1b[1;1Htop\x1b[25;1H\x1b[0;30;47mstatus bar\x1b[2;1H");
    CONSOLE_SCREEN_BUFFER_INFO info{};
    HANDLE active = openConsole(L"CONOUT$");
    GetConsoleScreenBufferInfo(active, &info);
    CloseHandle(active);
    // The buffer must be the console's 80 by 20 rather than 25 rows, and its last row must hold
    // the bar.
    report("buffer", std::to_string(info.dwSize.X) + "x" + std::to_string(info.dwSize.Y));
    report("firstRow", ascii(activeRow(1, 1, 20)));
    report("lastRow", ascii(activeRow(info.dwSize.Y, 1, 20)));
    local.terminal.detach();
    return 0;
  }
  // An unknown case name exits with 92.
  return 92;
}

// Runs before the tests when this program is a case's child.
const bool childCaseRan = [] {
  // A namespace-scope initialiser runs before main, so a child runs its case and exits before any
  // test starts.
  if (const char* name = std::getenv(kCaseVar)) std::exit(runCase(name));
  return false;
}();

// ----- The test's side -----

using Report = std::map<std::string, std::string>;

// Looked up at run time: the build targets Windows 7, which lacks pseudo
// consoles, while Wine and Windows 10 have them.
using PseudoConsoleHandle = void*;
using CreatePseudoConsoleFn = HRESULT(WINAPI*)(COORD, HANDLE, HANDLE, DWORD, PseudoConsoleHandle*);
using ClosePseudoConsoleFn = void(WINAPI*)(PseudoConsoleHandle);
// The attribute key under which run() hands console_ to the new process.
constexpr DWORD_PTR kPseudoConsoleAttribute = 0x00020016;

template <typename Fn>
Fn kernelFunction(const char* name) {
  // GetProcAddress gives null for a function kernel32 lacks, which leaves ok() false.
  auto any = reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), name));
  return reinterpret_cast<Fn>(any);
}

class PseudoConsole {
 public:
  PseudoConsole(SHORT cols, SHORT rows) {
    auto create = kernelFunction<CreatePseudoConsoleFn>("CreatePseudoConsole");
    close_ = kernelFunction<ClosePseudoConsoleFn>("ClosePseudoConsole");
    HANDLE inRead = nullptr, outWrite = nullptr;
    // Any missing function or pipe leaves console_ null and ok() false; input_ is where type()
    // writes and output_ is where readAll reads.
    if (!create || !close_ || !CreatePipe(&inRead, &input_, nullptr, 0) || !CreatePipe(&output_, &outWrite, nullptr, 0))
      return;
    if (create(COORD{cols, rows}, inRead, outWrite, 0, &console_) != S_OK) console_ = nullptr;
    // The console's ends of the pipes are closed here; the test keeps only input_ and output_.
    CloseHandle(inRead);
    CloseHandle(outWrite);
    // Whatever the console draws is read away, so that it never blocks.
    reader_ = CreateThread(nullptr, 0, readAll, this, 0, nullptr);
  }
  ~PseudoConsole() {
    // The console is closed first and its reader is given up to ten seconds to finish before the
    // pipes it reads are closed.
    if (console_) close_(console_);
    if (reader_) {
      WaitForSingleObject(reader_, 10000);
      CloseHandle(reader_);
    }
    if (input_) CloseHandle(input_);
    if (output_) CloseHandle(output_);
  }

  bool ok() const { return console_ != nullptr; }

  // Runs the case in a child on this console; its exit code.
  DWORD run(const char* name, const std::string& reportPath) {
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    // The child is this same executable, with its path quoted for spaces.
    std::wstring command = L"\"" + std::wstring(self) + L"\"";
    SIZE_T size = 0;
    // The first call only asks for the size that a one-attribute list needs.
    InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
    std::vector<char> listSpace(size);
    auto* list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(listSpace.data());
    InitializeProcThreadAttributeList(list, 1, 0, &size);
    // The value passed is the pseudo console handle itself, which is pointer-sized.
    UpdateProcThreadAttribute(list, 0, kPseudoConsoleAttribute, console_, sizeof console_, nullptr,
                              nullptr);
    STARTUPINFOEXW si{};
    si.StartupInfo.cb = sizeof si;
    si.lpAttributeList = list;
    PROCESS_INFORMATION pi{};
    // The child inherits this process's environment, since none is passed; the variables are
    // cleared right after, so neither this process nor later children keep them.
    SetEnvironmentVariableA(kCaseVar, name);
    SetEnvironmentVariableA(kReportVar, reportPath.c_str());
    // No handles are inherited; the console reaches the child only through the attribute list.
    const BOOL started = CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE,
                                        EXTENDED_STARTUPINFO_PRESENT, nullptr, nullptr, &si.StartupInfo, &pi);
    SetEnvironmentVariableA(kCaseVar, nullptr);
    SetEnvironmentVariableA(kReportVar, nullptr);
    DeleteProcThreadAttributeList(list);
    // 0xFFFFFFFF marks a child that could not start; otherwise run returns 0 and keeps the process
    // handle for finish.
    if (!started) return 0xFFFFFFFF;
    child_ = pi.hProcess;
    CloseHandle(pi.hThread);
    return 0;
  }

  // The child's exit code once it has ended; a hung child is ended.
  DWORD finish() {
    DWORD code = 0xFFFFFFFE;
    // After 20 seconds the child is ended with 0xFFFFFFFE, which then reads as its exit code.
    if (WaitForSingleObject(child_, 20000) != WAIT_OBJECT_0) TerminateProcess(child_, code);
    GetExitCodeProcess(child_, &code);
    CloseHandle(child_);
    child_ = nullptr;
    return code;
  }

  DWORD runToEnd(const char* name, const std::string& reportPath) {
    if (run(name, reportPath) != 0) return 0xFFFFFFFF;
    return finish();
  }

  // Bytes go in as a terminal sends them, and the console turns them into key records, so Escape O
  // P becomes F1.
  void type(const std::string& bytes) {
    DWORD written = 0;
    WriteFile(input_, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  }

 private:
  static DWORD WINAPI readAll(void* self) {
    auto* pc = static_cast<PseudoConsole*>(self);
    char buf[4096];
    DWORD got = 0;
    // Reads and discards until the pipe breaks, so the console is never held up by a full pipe.
    while (ReadFile(pc->output_, buf, sizeof buf, &got, nullptr) && got > 0) {
    }
    return 0;
  }

  ClosePseudoConsoleFn close_ = nullptr;
  PseudoConsoleHandle console_ = nullptr;
  HANDLE input_ = nullptr, output_ = nullptr, reader_ = nullptr, child_ = nullptr;
};

class ReportFile {
 public:
  ReportFile() {
    char dir[MAX_PATH], name[MAX_PATH];
    GetTempPathA(MAX_PATH, dir);
    // With 0 as the unique number, GetTempFileNameA creates the file, which the destructor
    // deletes.
    GetTempFileNameA(dir, "con", 0, name);
    path_ = name;
  }
  ~ReportFile() { DeleteFileA(path_.c_str()); }
  const std::string& path() const { return path_; }
  Report read() const {
    Report r;
    std::ifstream in(path_);
    // Splits each line at its first '='; lines without one are skipped.
    for (std::string line; std::getline(in, line);)
      if (auto eq = line.find('='); eq != std::string::npos) r[line.substr(0, eq)] = line.substr(eq + 1);
    return r;
  }

 private:
  std::string path_;
};

struct WayOut {
  const char* name;
  DWORD exitCode;
};

}  // namespace

TEST(LocalTerminal, GivenBackOnEveryWayOut) {
  const WayOut cases[] = {
      {"detach", 0},
      {"exit", 3},
      {"exception", 3},
      {"abort", 3},
      {"crash", EXCEPTION_ACCESS_VIOLATION},
      {"break", STATUS_CONTROL_C_EXIT},
  };
  for (const WayOut& c : cases) {
    SCOPED_TRACE(c.name);
    // Each way out gets a fresh console; a "report" child then runs on the same console and file
    // and reads what the first child left.
    PseudoConsole console(80, 25);
    ASSERT_TRUE(console.ok());
    ReportFile file;
    const DWORD exitCode = console.runToEnd(c.name, file.path());
    // Only the break case may end with kNoCtrlBreak, and then its exit code goes unchecked.
    if (exitCode == kNoCtrlBreak && std::string(c.name) == "break")
      std::printf("[ NOTE     ] this console cannot send Ctrl-Break: left unchecked\n");
    else
      EXPECT_EQ(exitCode, c.exitCode);
    ASSERT_EQ(console.runToEnd("report", file.path()), 0u);
    Report r = file.read();
    EXPECT_EQ(r["drawn"], "yes");
    EXPECT_EQ(r["cursor"], "5,1");  // after "Hi" and the shade at (3,2)
    // Attaching must change the console's input mode.
    EXPECT_NE(r["modeDuring"], r["modeBefore"]);
    // What the next program finds: the sysop's screen and input mode.
    EXPECT_EQ(r["top"], "SYSOP SCREEN");
    EXPECT_EQ(r["mode"], r["modeBefore"]);
    if (std::string(c.name) == "detach") {
      EXPECT_EQ(r["topAfterDetach"], "SYSOP SCREEN");
      EXPECT_EQ(r["modeAfterDetach"], r["modeBefore"]);
    }
  }
}

TEST(LocalTerminal, KeysArriveAsPcCodes) {
  PseudoConsole console(80, 25);
  ASSERT_TRUE(console.ok());
  ReportFile file;
  ASSERT_EQ(console.run("keys", file.path()), 0u);
  // Waits up to about 5 seconds, 100 polls of 50 ms, for the child's "ready" line before typing.
  for (int i = 0; i < 100 && file.read()["ready"] != "yes"; ++i) Sleep(50);
  // F1, Up, x, Ctrl-X, Enter, é in UTF-8, PgDn, and q to end.
  console.type("\x1bOP\x1b[Ax\x18\r\xc3\xa9\x1b[6~q");
  EXPECT_EQ(console.finish(), 0u);
  // é arrives as code page 437's 130; F1, Up and PgDn arrive as 0 59, 0 72 and 0 81.
  EXPECT_EQ(file.read()["keys"], "0 59 0 72 120 24 13 130 0 81 ");
}

// Records other than key presses are taken away, so that the console's
// input handle does not stay ready for a wait to spin on.
TEST(LocalTerminal, RecordsThatAreNoKeysAreDrained) {
  PseudoConsole console(80, 25);
  ASSERT_TRUE(console.ok());
  ReportFile file;
  ASSERT_EQ(console.runToEnd("drain", file.path()), 0u);
  Report r = file.read();
  EXPECT_EQ(r["readyWithRecords"], "yes");
  EXPECT_EQ(r["pressed"], "no");
  EXPECT_EQ(r["readyAfterDrain"], "no");
  EXPECT_EQ(r["readyWithKey"], "yes");
  EXPECT_EQ(r["key"], "0 68");
}

// A keyboard whose handle is no console input (or no longer one) answers at
// once, so that nobody waits for ever.
TEST(LocalTerminal, AKeyboardThatIsGoneAnswersZeroAtOnce) {
  HANDLE readEnd = nullptr, writeEnd = nullptr;
  // The keyboard is given a pipe's read end, which is no console input.
  ASSERT_TRUE(CreatePipe(&readEnd, &writeEnd, nullptr, 0));
  auto keyboard = console::makeConsoleKeyboard(readEnd, console::systemClock());
  EXPECT_FALSE(keyboard->keyPressed());
  EXPECT_EQ(keyboard->readKey(), 0);
  EXPECT_EQ(keyboard->readKey(), 0);
  EXPECT_FALSE(keyboard->waitable().valid());
  CloseHandle(readEnd);
  CloseHandle(writeEnd);
}

TEST(LocalTerminal, AShortConsoleShowsTheStatusBarAndLeavesOutTheTopOfTheText) {
  PseudoConsole console(80, 20);
  ASSERT_TRUE(console.ok());
  ReportFile file;
  ASSERT_EQ(console.runToEnd("short", file.path()), 0u);
  Report r = file.read();
  // The console has 20 rows, not the screen's 25, so five rows must be left out.
  EXPECT_EQ(r["size"], "80x20");
  EXPECT_EQ(r["buffer"], "80x20");
  EXPECT_EQ(r["firstRow"], "top");
  EXPECT_EQ(r["lastRow"], "status bar");
}

// A door started with pipes for standard handles, as a BBS may start it,
// draws nothing and has no keyboard, but keeps its screen all the same.
TEST(LocalTerminal, WithoutAConsoleNothingIsDrawnAndNothingWaits) {
  // This case runs in the test process itself, so the standard handles are saved and put back at
  // the end.
  const HANDLE oldIn = GetStdHandle(STD_INPUT_HANDLE), oldOut = GetStdHandle(STD_OUTPUT_HANDLE);
  HANDLE readEnd = nullptr, writeEnd = nullptr;
  ASSERT_TRUE(CreatePipe(&readEnd, &writeEnd, nullptr, 0));
  SetStdHandle(STD_INPUT_HANDLE, readEnd);
  SetStdHandle(STD_OUTPUT_HANDLE, writeEnd);
  int cols = 0, rows = 0;
  EXPECT_FALSE(console::localTerminalSize(cols, rows));
  ConsoleUnderTest local;
  EXPECT_FALSE(local.attach());
  local.emulator.endSequence();
  local.emulator.emulateText("\x1b[2J\x1b[1;1H\x1b[1;33mHello");
  EXPECT_FALSE(local.console.keyPressed());
  EXPECT_EQ(local.console.readKey(), 0);
  EXPECT_FALSE(local.console.keyboardWaitable().valid());
  EXPECT_EQ(local.console.screen().cell(1, 1).ch, 'H');
  // The pipe's handle value, taken as a descriptor, must not count as a terminal.
  EXPECT_FALSE(local.terminal.isTerminal(static_cast<int>(reinterpret_cast<std::intptr_t>(readEnd))));
  local.terminal.detach();
  DWORD waiting = 0;
  // PeekNamedPipe on the read end counts the bytes waiting in the pipe that served as standard
  // output.
  EXPECT_TRUE(PeekNamedPipe(readEnd, nullptr, 0, nullptr, &waiting, nullptr));
  EXPECT_EQ(waiting, 0u);  // nothing was written to standard output
  SetStdHandle(STD_INPUT_HANDLE, oldIn);
  SetStdHandle(STD_OUTPUT_HANDLE, oldOut);
  CloseHandle(readEnd);
  CloseHandle(writeEnd);
}

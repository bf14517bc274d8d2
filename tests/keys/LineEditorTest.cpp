// The line editor: its limit, editing keys and echo.
#include "engine/LineEditor.h"
#include "KeysFixture.h"
#include "engine/Prompts.h"

using namespace engine;

namespace {

struct LineCase {
  const char* name;
  int maxLength;
  std::string keys;
  std::string answer;
  std::string echo;  // what the caller sees, line end included
};

class ReadLine : public CallerFixture, public ::testing::WithParamInterface<LineCase> {};

// Every typed key must be consumed by readLine, including keys it drops and any keys past the
// limit.
TEST_P(ReadLine, EditsAndReturnsTheAnswer) {
  const LineCase& c = GetParam();
  callerTypes(c.keys);
  EXPECT_EQ(readLine(c.maxLength), c.answer);
  EXPECT_EQ(callerSaw(), c.echo);
  EXPECT_TRUE(caller->input.empty());
}

// In these cases each erased character echoes as backspace, space, backspace, and CTRL-U and
// CTRL-X send one such triple per character held. Keys past the limit, bytes outside printable
// ASCII and an arrow's escape sequence are dropped without echo. CTRL-N ends the line like Enter,
// and either one echoes as CR LF.
INSTANTIATE_TEST_SUITE_P(
    Keys, ReadLine,
    ::testing::Values(
        LineCase{"KeepsTheFirstCharactersUpToTheLimit", 3, "12345\r", "123", "123\r\n"},
        LineCase{"BackspaceThenTyping", 3, "123\b9\r", "129", "123\b \b9\r\n"},
        LineCase{"BackspaceOnEmptyDoesNothing", 5, "\b\bx\r", "x", "x\r\n"},
        LineCase{"DelIsBackspace", 5, "ab\x7f\r", "a", "ab\b \b\r\n"},
        LineCase{"CtrlUErasesAll", 5, "abc\x15\r", "", "abc\b \b\b \b\b \b\r\n"},
        LineCase{"CtrlXErasesAll", 5, "ab\x18z\r", "z", "ab\b \b\b \bz\r\n"},
        LineCase{"CtrlNEnds", 5, "ab\x0e", "ab", "ab\r\n"},
        LineCase{"ZeroAcceptsOnlyTheEnd", 0, "abc\r", "", "\r\n"},
        LineCase{"EmptyAnswer", 10, "\r", "", "\r\n"},
        LineCase{"CaseIsKept", 10, "AbC\r", "AbC", "AbC\r\n"},
        LineCase{"HighAndControlBytesAreNeverTaken", 10, "a\xE9\x01\t\x80\xFF" "b\r", "ab", "ab\r\n"},
        LineCase{"ArrowsAreIgnored", 10, "a\x1b[Db\r", "ab", "ab\r\n"}),
    [](const auto& param) { return std::string(param.param.name); });

using LocalReadLine = KeysFixture;

// Three hundred characters typed against a limit of 1000 still give only 255.
TEST_F(LocalReadLine, LimitAbove255ActsAs255) {
  keyboard.type(std::string(300, 'x') + "\r");
  EXPECT_EQ(readLine(1000).size(), 255u);
}

// Four columns are read, so the fourth must be blank.
TEST_F(ReadLine, EchoAppearsOnTheLocalScreenToo) {
  callerTypes("Bet\r");
  readLine(10);
  EXPECT_EQ(screenText(1, 1, 4), "Bet ");
}

}  // namespace

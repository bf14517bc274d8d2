// Every way a caller's Enter arrives is one CR; the keys around it stay.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "comm/EnterKey.h"
#include "comm/TelnetFilter.h"

namespace comm {

namespace {

struct EnterCase {
  const char* name;
  std::vector<std::string> reads;  // as separate reads from the line
  std::string keys;
};

std::string decodeAll(InputDecoder& decoder, const std::vector<std::string>& reads) {
  std::string keys;
  for (const std::string& read : reads) {
    std::vector<std::uint8_t> bytes(read.begin(), read.end());
    ReplyBuffer replies;
    const int n = decoder.decode(bytes.data(), static_cast<int>(bytes.size()), bytes.data(), replies);
    keys.append(bytes.begin(), bytes.begin() + n);
  }
  return keys;
}

class EnterKeyCases : public ::testing::TestWithParam<EnterCase> {};

TEST_P(EnterKeyCases, OneCrPerEnter) {
  EnterKeyDecoder decoder;
  EXPECT_EQ(decodeAll(decoder, GetParam().reads), GetParam().keys);
}

using namespace std::string_literals;

const EnterCase kCases[] = {
    {"Cr", {"1\r"}, "1\r"},
    {"CrLf", {"1\r\n"}, "1\r"},
    {"CrNul", {"1\r\0"s}, "1\r"},
    {"LoneLf", {"1\n"}, "1\r"},
    {"CrLfThenKey", {"1\r\nY"}, "1\rY"},
    {"CrThenKeyIsKept", {"1\rY"}, "1\rY"},
    {"LfSplitFromItsCr", {"1\r", "\nY"}, "1\rY"},
    {"NulSplitFromItsCr", {"1\r", "\0Y"s}, "1\rY"},
    {"TwoCrLfEnters", {"\r\n\r\n"}, "\r\r"},
    {"TwoCrEnters", {"\r\r"}, "\r\r"},
    {"TwoLoneLfEnters", {"\n\n"}, "\r\r"},
    {"CrCrLfIsTwoEnters", {"\r\r\n"}, "\r\r"},
    {"LfLateAfterAKeyIsAnEnter", {"\rY", "\n"}, "\rY\r"},
    {"NulNotAfterCrIsKept", {"a\0b"s}, "a\0b"s},
    {"EscapeSequenceUntouched", {"\x1b[A\r\n"}, "\x1b[A\r"},
};

INSTANTIATE_TEST_SUITE_P(Reads, EnterKeyCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<EnterCase>& param) { return std::string(param.param.name); });

// The telnet filter's commands between CR and LF are not keys: the folding
// sees the bytes the filter lets through.
TEST(EnterKey, FoldsAfterTheDecoderItWraps) {
  EnterKeyDecoder decoder(std::make_unique<TelnetFilter>());
  EXPECT_EQ(decodeAll(decoder, {"1\r\xff\xf1", "\n2\xff\xff"}), "1\r2\xff");
}

}  // namespace

}  // namespace comm

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comm/TelnetFilter.h"

namespace comm {

namespace {

using Bytes = std::vector<std::uint8_t>;
using namespace telnet;

struct Decoded {
  Bytes data;
  Bytes replies;
};

// Feeds the blocks one after another, as separate reads would.
Decoded feed(TelnetFilter& filter, const std::vector<Bytes>& blocks) {
  Decoded result;
  for (const Bytes& block : blocks) {
    Bytes out(block.size() + 1);
    ReplyBuffer replies;
    const int n = filter.decode(block.data(), static_cast<int>(block.size()), out.data(), replies);
    result.data.insert(result.data.end(), out.begin(), out.begin() + n);
    result.replies.insert(result.replies.end(), replies.bytes.begin(), replies.bytes.begin() + replies.len);
  }
  return result;
}

// A filter as the link has it after its two announcements.
TelnetFilter announcedFilter() {
  TelnetFilter filter;
  filter.announced(ECHO);
  filter.announced(BINARY);
  return filter;
}

struct FilterCase {
  const char* name;
  std::vector<Bytes> blocks;
  Bytes data;
  Bytes replies;
};

class TelnetFilterCases : public ::testing::TestWithParam<FilterCase> {};

TEST_P(TelnetFilterCases, DataAndReplies) {
  const FilterCase& c = GetParam();
  TelnetFilter filter = announcedFilter();
  Decoded got = feed(filter, c.blocks);
  EXPECT_EQ(got.data, c.data);
  EXPECT_EQ(got.replies, c.replies);
}

const FilterCase kCases[] = {
    {"PlainData", {{'a', 'b', 'c'}}, {'a', 'b', 'c'}, {}},
    {"DoubledIacIsOneDataByte", {{'A', IAC, IAC, 'B'}}, {'A', IAC, 'B'}, {}},
    {"DoubledIacSplitAcrossReads", {{'A', IAC}, {IAC, 'B'}}, {'A', IAC, 'B'}, {}},
    {"RequestSplitAfterIac", {{'x', IAC}, {DO, 24, 'y'}}, {'x', 'y'}, {IAC, WONT, 24}},
    {"RequestSplitBeforeOption", {{IAC, DO}, {24}, {'z'}}, {'z'}, {IAC, WONT, 24}},
    // Our own announcements answered: no reply, else the two sides would loop.
    {"DoEchoAnswersOurWill", {{IAC, DO, ECHO, IAC, DO, BINARY}}, {}, {}},
    {"DoUnknownIsRefused", {{IAC, DO, 24}}, {}, {IAC, WONT, 24}},
    {"DoSuppressGoAheadIsGranted", {{IAC, DO, SGA}}, {}, {IAC, WILL, SGA}},
    {"DontIsAcceptedWithWont", {{IAC, DONT, BINARY}}, {}, {IAC, WONT, BINARY}},
    {"DontForAnOptionAlreadyOffIsIgnored", {{IAC, DONT, 24}}, {}, {}},
    {"WillUnknownIsRefusedWithDont", {{IAC, WILL, 31}}, {}, {IAC, DONT, 31}},
    {"WillEchoFromCallerIsRefused", {{IAC, WILL, ECHO}}, {}, {IAC, DONT, ECHO}},
    {"WillBinaryFromCallerIsGranted", {{IAC, WILL, BINARY}}, {}, {IAC, DO, BINARY}},
    {"WontForAnOptionAlreadyOffIsIgnored", {{IAC, WONT, 3}}, {}, {}},
    {"SubnegotiationIsSkipped", {{'a', IAC, SB, 31, 0, 80, 0, 24, IAC, SE, 'b'}}, {'a', 'b'}, {}},
    {"SubnegotiationSplitAndWithDoubledIac", {{IAC, SB, 24, IAC}, {IAC, 'q', IAC}, {SE, 'k'}}, {'k'}, {}},
    {"TwoByteCommandsAreDropped", {{IAC, 241, 'n', IAC, 246, IAC, 249, 'm'}}, {'n', 'm'}, {}},
    {"CrNulIsABareCr", {{'\r', 0, 'a'}}, {'\r', 'a'}, {}},
    {"CrNulSplitAcrossReads", {{'\r'}, {0, 'a'}}, {'\r', 'a'}, {}},
    {"CrLfKeepsTheLf", {{'\r', '\n'}}, {'\r', '\n'}, {}},
    {"NulElsewhereIsData", {{'a', 0}}, {'a', 0}, {}},
};

INSTANTIATE_TEST_SUITE_P(Table, TelnetFilterCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FilterCase>& param) { return param.param.name; });

TEST(TelnetFilter, RepliesOnlyWhenAnOptionChanges) {
  TelnetFilter filter = announcedFilter();
  // A peer that keeps asking gets one answer per change, never an echo war.
  Decoded got = feed(filter, {{IAC, DO, SGA, IAC, DO, SGA, IAC, DONT, SGA, IAC, DONT, SGA, IAC, DO, SGA}});
  EXPECT_EQ(got.replies, (Bytes{IAC, WILL, SGA, IAC, WONT, SGA, IAC, WILL, SGA}));
  EXPECT_EQ(filter.ours(SGA), TelnetFilter::Option::Yes);

  got = feed(filter, {{IAC, WILL, BINARY, IAC, WILL, BINARY, IAC, WONT, BINARY, IAC, WONT, BINARY}});
  EXPECT_EQ(got.replies, (Bytes{IAC, DO, BINARY, IAC, DONT, BINARY}));
  EXPECT_EQ(filter.theirs(BINARY), TelnetFilter::Option::No);
}

TEST(TelnetFilter, AnnouncementsTurnOnOnlyWhenAnswered) {
  TelnetFilter filter = announcedFilter();
  EXPECT_EQ(filter.ours(ECHO), TelnetFilter::Option::WantYes);
  feed(filter, {{IAC, DO, ECHO}});
  EXPECT_EQ(filter.ours(ECHO), TelnetFilter::Option::Yes);
  // A refused announcement goes off. It is acknowledged, since the BBS may
  // have agreed the option before the door started; a peer with it off
  // ignores the WONT.
  Decoded got = feed(filter, {{IAC, DONT, BINARY}});
  EXPECT_EQ(filter.ours(BINARY), TelnetFilter::Option::No);
  EXPECT_EQ(got.replies, (Bytes{IAC, WONT, BINARY}));
}

TEST(TelnetFilter, DecodesInPlace) {
  TelnetFilter filter;
  Bytes buffer{'a', IAC, IAC, IAC, DO, 1, 'b', '\r', 0, 'c'};
  ReplyBuffer replies;
  const int n = filter.decode(buffer.data(), static_cast<int>(buffer.size()), buffer.data(), replies);
  EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + n), (Bytes{'a', IAC, 'b', '\r', 'c'}));
  EXPECT_EQ(replies.len, 3);
}

// A watcher sees every command in order, also one cut between reads, while
// the data and the replies stay as they are without it.
TEST(TelnetFilter, WatcherSeesEveryCommandInOrder) {
  TelnetFilter filter = announcedFilter();
  std::vector<Bytes> seen;
  filter.Watch([](void* context, std::uint8_t verb, std::uint8_t option) {
    static_cast<std::vector<Bytes>*>(context)->push_back({verb, option});
  }, &seen);
  const Decoded got = feed(filter, {{'a', IAC, 241, IAC, DO, ECHO, IAC}, {WILL, 24, IAC, SB, 24, 1, IAC, SE, 'b'}});
  EXPECT_EQ(got.data, (Bytes{'a', 'b'}));
  EXPECT_EQ(got.replies, (Bytes{IAC, DONT, 24}));
  const std::vector<Bytes> expected = {{241, 0}, {DO, ECHO}, {WILL, 24}, {SB, 0}};
  EXPECT_EQ(seen, expected);
}

}  // namespace

}  // namespace comm

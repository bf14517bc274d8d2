#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comm/OutBlock.h"

namespace comm {

namespace {

std::string pending(const OutBlock& b) { return std::string(b.pending(), static_cast<std::size_t>(b.pendingLen())); }

TEST(OutBlock, EscapesEvery255WhenAsked) {
  OutBlock block;
  block.reserve(64);
  const std::string queued{"\x01\xFF\x02"};
  EXPECT_EQ(block.addQueued(queued.data(), 3, true), 3);
  EXPECT_EQ(pending(block), std::string("\x01\xFF\xFF\x02"));
  EXPECT_EQ(block.advance(4), 3);  // all three queued bytes went out whole
  EXPECT_TRUE(block.empty());

  block.clear();
  block.addQueued(queued.data(), 3, false);
  EXPECT_EQ(pending(block), queued);
}

// Each row: the sizes of successive partial writes and how many queued bytes
// each completes. A write ending between the halves of a doubled 255 does not
// count that byte until its second half has gone.
struct PartialCase {
  std::vector<int> writes;
  std::vector<int> completed;
};

TEST(OutBlock, PartialWritesCountOnlyWholeBytes) {
  const std::string queued{"a\xFF" "b\xFF\xFF"};  // escapes to a FF FF b FF FF FF FF
  const PartialCase cases[] = {
      {{1, 1, 1, 1, 1, 1, 1, 1}, {1, 0, 1, 1, 0, 1, 0, 1}},
      {{2, 3, 3}, {1, 2, 2}},
      {{8}, {5}},
      {{0, 5, 3}, {0, 3, 2}},
  };
  for (const PartialCase& c : cases) {
    OutBlock block;
    block.reserve(64);
    block.addQueued(queued.data(), static_cast<int>(queued.size()), true);
    std::string sent;
    for (std::size_t i = 0; i < c.writes.size(); ++i) {
      sent += std::string(block.pending(), static_cast<std::size_t>(c.writes[i]));
      EXPECT_EQ(block.advance(c.writes[i]), c.completed[i]) << "write " << i;
    }
    EXPECT_TRUE(block.empty());
    EXPECT_EQ(sent, std::string("a\xFF\xFF" "b\xFF\xFF\xFF\xFF"));
  }
}

TEST(OutBlock, ControlBytesGoFirstAndCountAsNoQueuedByte) {
  OutBlock block;
  block.reserve(64);
  block.addControl("\xFF\xFC\x18", 3);
  block.addQueued("xy", 2, true);
  EXPECT_EQ(pending(block), std::string("\xFF\xFC\x18xy"));
  EXPECT_EQ(block.advance(3), 0);
  EXPECT_EQ(block.advance(2), 2);
}

TEST(OutBlock, CutAfterDiscardFinishesTheDoubled255InFlight) {
  OutBlock block;
  block.reserve(64);
  block.addQueued("a\xFF" "bc", 4, true);  // a FF FF b c
  EXPECT_EQ(block.advance(2), 1);          // "a" and the first half of 255
  block.cutAfterUnitInFlight();
  EXPECT_EQ(pending(block), std::string("\xFF"));
  block.advance(1);
  EXPECT_TRUE(block.empty());

  OutBlock between;
  between.reserve(64);
  between.addQueued("abc", 3, true);
  between.advance(1);
  between.cutAfterUnitInFlight();  // nothing in flight: the rest is dropped
  EXPECT_TRUE(between.empty());

  OutBlock control;
  control.reserve(64);
  control.addControl("\xFF\xFB\x01", 3);
  control.addQueued("abc", 3, true);
  control.advance(1);
  control.cutAfterUnitInFlight();  // a reply is never cut in half
  EXPECT_EQ(pending(control), std::string("\xFB\x01"));
}

TEST(OutBlock, StopsAtCapacity) {
  OutBlock block;
  block.reserve(3);
  EXPECT_EQ(block.addQueued("a\xFF\xFF", 3, true), 2);  // the second 255 would not fit whole
  EXPECT_EQ(pending(block), std::string("a\xFF\xFF"));
}

}  // namespace

}  // namespace comm

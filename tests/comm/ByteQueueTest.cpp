/*
 * Checks a fixed-capacity byte queue built by create(n): put appends at most the room left, get
 * copies from the front and removes only when asked, drop discards from the front, and clear
 * empties it. The read start moves forward on removal and goes back to zero once the queue is
 * empty. Unread bytes are moved to the front when a put would not fit behind them. Negative counts
 * move nothing, and a capacity of zero or less is refused.
 */
#include <gtest/gtest.h>

#include <string>

#include "comm/ByteQueue.h"

namespace comm {

namespace {

// Sizes the string to used() and calls get with remove set to false, so the queue is read without
// being changed.
std::string peekAll(ByteQueue& q) {
  std::string out(static_cast<std::size_t>(q.used()), '\0');
  q.get(out.data(), q.used(), false);
  return out;
}

TEST(ByteQueue, StartsEmptyWithFullRoom) {
  ByteQueue q;
  ASSERT_TRUE(q.create(8));
  EXPECT_EQ(q.used(), 0);
  EXPECT_EQ(q.room(), 8);
  EXPECT_EQ(q.StartOffset(), 0);
  ASSERT_NE(q.scratch(), nullptr);
  EXPECT_FALSE(q.create(0));
  EXPECT_FALSE(q.create(-5));
}

TEST(ByteQueue, PutBeyondRoomAppendsExactlyTheRoom) {
  ByteQueue q;
  ASSERT_TRUE(q.create(8));
  EXPECT_EQ(q.put("abcde", 5), 5);
  // Five of eight bytes are used, so only "fgh" of the six fits and put reports 3.
  EXPECT_EQ(q.put("fghijk", 6), 3);
  EXPECT_EQ(peekAll(q), "abcdefgh");
  EXPECT_EQ(q.room(), 0);
  EXPECT_EQ(q.put("x", 1), 0);
}

TEST(ByteQueue, NegativeCountsMoveNothing) {
  ByteQueue q;
  ASSERT_TRUE(q.create(8));
  q.put("abc", 3);
  char out[8] = {};
  EXPECT_EQ(q.put("zz", -1), 0);
  EXPECT_EQ(q.get(out, -3, true), 0);
  EXPECT_EQ(q.drop(-2), 0);
  EXPECT_EQ(peekAll(q), "abc");
}

TEST(ByteQueue, PutThatDoesNotFitBehindUnreadBytesMovesThemToTheFront) {
  ByteQueue q;
  ASSERT_TRUE(q.create(8));
  q.put("abcdef", 6);
  char out[8] = {};
  ASSERT_EQ(q.get(out, 4, true), 4);
  EXPECT_EQ(q.StartOffset(), 4);
  // "ef" sit at 4..5; four more do not fit behind them.
  EXPECT_EQ(q.put("ghij", 4), 4);
  EXPECT_EQ(q.StartOffset(), 0);
  EXPECT_EQ(peekAll(q), "efghij");
  // After the move the six unread bytes fill the front, so only "kl" of "klmn" fits.
  EXPECT_EQ(q.put("klmn", 4), 2);
  EXPECT_EQ(peekAll(q), "efghijkl");
}

TEST(ByteQueue, GetWithAndWithoutRemove) {
  ByteQueue q;
  ASSERT_TRUE(q.create(8));
  q.put("abcd", 4);
  char out[8] = {};
  EXPECT_EQ(q.get(out, 10, false), 4);
  EXPECT_EQ(std::string(out, 4), "abcd");
  EXPECT_EQ(q.used(), 4);  // a peek leaves the queue as it was

  EXPECT_EQ(q.get(out, 2, true), 2);
  EXPECT_EQ(std::string(out, 2), "ab");
  EXPECT_EQ(q.used(), 2);
  EXPECT_EQ(q.StartOffset(), 2);

  EXPECT_EQ(q.get(out, 2, true), 2);  // exactly the used count
  EXPECT_EQ(q.used(), 0);
  EXPECT_EQ(q.StartOffset(), 0);
  EXPECT_EQ(q.get(out, 1, true), 0);
}

TEST(ByteQueue, ClearAndDrop) {
  ByteQueue q;
  ASSERT_TRUE(q.create(8));
  q.put("abcdef", 6);
  EXPECT_EQ(q.drop(2), 2);
  EXPECT_EQ(peekAll(q), "cdef");
  EXPECT_EQ(q.drop(10), 4);
  EXPECT_EQ(q.used(), 0);
  q.put("xy", 2);
  q.clear();
  EXPECT_EQ(q.used(), 0);
  EXPECT_EQ(q.room(), 8);
}

}  // namespace

}  // namespace comm

#include <gtest/gtest.h>

#include <string>

#include "comm/ByteQueue.h"

namespace {

std::string peekAll(ByteQueue& q) {
  std::string out(static_cast<std::size_t>(q.Used()), '\0');
  q.Get(out.data(), q.Used(), false);
  return out;
}

TEST(ByteQueue, StartsEmptyWithFullRoom) {
  ByteQueue q;
  ASSERT_TRUE(q.Create(8));
  EXPECT_EQ(q.Used(), 0);
  EXPECT_EQ(q.Room(), 8);
  EXPECT_EQ(q.StartOffset(), 0);
  ASSERT_NE(q.Scratch(), nullptr);
  EXPECT_FALSE(q.Create(0));
  EXPECT_FALSE(q.Create(-5));
}

TEST(ByteQueue, PutBeyondRoomAppendsExactlyTheRoom) {
  ByteQueue q;
  ASSERT_TRUE(q.Create(8));
  EXPECT_EQ(q.Put("abcde", 5), 5);
  EXPECT_EQ(q.Put("fghijk", 6), 3);
  EXPECT_EQ(peekAll(q), "abcdefgh");
  EXPECT_EQ(q.Room(), 0);
  EXPECT_EQ(q.Put("x", 1), 0);
}

TEST(ByteQueue, NegativeCountsMoveNothing) {
  ByteQueue q;
  ASSERT_TRUE(q.Create(8));
  q.Put("abc", 3);
  char out[8] = {};
  EXPECT_EQ(q.Put("zz", -1), 0);
  EXPECT_EQ(q.Get(out, -3, true), 0);
  EXPECT_EQ(q.Drop(-2), 0);
  EXPECT_EQ(peekAll(q), "abc");
}

TEST(ByteQueue, PutThatDoesNotFitBehindUnreadBytesMovesThemToTheFront) {
  ByteQueue q;
  ASSERT_TRUE(q.Create(8));
  q.Put("abcdef", 6);
  char out[8] = {};
  ASSERT_EQ(q.Get(out, 4, true), 4);
  EXPECT_EQ(q.StartOffset(), 4);
  // "ef" sit at 4..5; four more do not fit behind them.
  EXPECT_EQ(q.Put("ghij", 4), 4);
  EXPECT_EQ(q.StartOffset(), 0);
  EXPECT_EQ(peekAll(q), "efghij");
  EXPECT_EQ(q.Put("klmn", 4), 2);
  EXPECT_EQ(peekAll(q), "efghijkl");
}

TEST(ByteQueue, GetWithAndWithoutRemove) {
  ByteQueue q;
  ASSERT_TRUE(q.Create(8));
  q.Put("abcd", 4);
  char out[8] = {};
  EXPECT_EQ(q.Get(out, 10, false), 4);
  EXPECT_EQ(std::string(out, 4), "abcd");
  EXPECT_EQ(q.Used(), 4);  // a peek leaves the queue as it was

  EXPECT_EQ(q.Get(out, 2, true), 2);
  EXPECT_EQ(std::string(out, 2), "ab");
  EXPECT_EQ(q.Used(), 2);
  EXPECT_EQ(q.StartOffset(), 2);

  EXPECT_EQ(q.Get(out, 2, true), 2);  // exactly the used count
  EXPECT_EQ(q.Used(), 0);
  EXPECT_EQ(q.StartOffset(), 0);
  EXPECT_EQ(q.Get(out, 1, true), 0);
}

TEST(ByteQueue, ClearAndDrop) {
  ByteQueue q;
  ASSERT_TRUE(q.Create(8));
  q.Put("abcdef", 6);
  EXPECT_EQ(q.Drop(2), 2);
  EXPECT_EQ(peekAll(q), "cdef");
  EXPECT_EQ(q.Drop(10), 4);
  EXPECT_EQ(q.Used(), 0);
  q.Put("xy", 2);
  q.Clear();
  EXPECT_EQ(q.Used(), 0);
  EXPECT_EQ(q.Room(), 8);
}

}  // namespace

/*
 * Keeps queued bytes contiguous in one buffer, from start_ for last_ + 1 bytes, so get copies from
 * one offset without wrapping. get and drop advance start_. put appends after the held bytes and
 * slides them back to offset 0 only when the tail lacks room. Emptying resets both indices.
 */
#include "comm/ByteQueue.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace comm {

bool ByteQueue::create(std::int32_t size) {
  release();
  if (size <= 0) return false;
  data_.reset(new (std::nothrow) char[size]());
  scratch_.reset(new (std::nothrow) char[size]());
  if (!data_ || !scratch_) {
    release();
    return false;
  }
  size_ = size;
  return true;
}

void ByteQueue::release() {
  data_.reset();
  scratch_.reset();
  size_ = 0;
  start_ = 0;
  last_ = -1;
}

std::int32_t ByteQueue::put(const char* source, std::int32_t count) {
  if (count <= 0 || !data_) return 0;
  count = std::min(count, room());
  if (count == 0) return 0;
  std::int32_t start = start_.load();
  const std::int32_t held = used();
  // Example: size 8, start 5, 2 held, putting 3. Since 5+2+3 exceeds 8, the 2 bytes move to 0, the
  // new ones go at 2, and used becomes 5.
  if (start + held + count > size_) {
    std::memmove(data_.get(), data_.get() + start, static_cast<std::size_t>(held));
    start = 0;
    start_ = 0;
  }
  std::memcpy(data_.get() + start + held, source, static_cast<std::size_t>(count));
  last_ += count;
  return count;
}

std::int32_t ByteQueue::get(char* destination, std::int32_t count, bool remove) {
  if (count <= 0 || !data_) return 0;
  count = std::min(count, used());
  if (count == 0) return 0;
  std::memcpy(destination, data_.get() + start_.load(), static_cast<std::size_t>(count));
  if (remove) drop(count);
  return count;
}

std::int32_t ByteQueue::drop(std::int32_t count) {
  if (count <= 0) return 0;
  const std::int32_t held = used();
  count = std::min(count, held);
  if (count == held) {
    clear();
  } else {
    start_ += count;
    last_ -= count;
  }
  return count;
}

void ByteQueue::clear() {
  last_ = -1;
  start_ = 0;
}

}  // namespace comm

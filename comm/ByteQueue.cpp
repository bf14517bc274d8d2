#include "comm/ByteQueue.h"

#include <algorithm>
#include <cstring>
#include <new>

bool ByteQueue::Create(std::int32_t size) {
  Release();
  if (size <= 0) return false;
  data_.reset(new (std::nothrow) char[size]());
  scratch_.reset(new (std::nothrow) char[size]());
  if (!data_ || !scratch_) {
    Release();
    return false;
  }
  size_ = size;
  return true;
}

void ByteQueue::Release() {
  data_.reset();
  scratch_.reset();
  size_ = 0;
  start_ = 0;
  last_ = -1;
}

std::int32_t ByteQueue::Put(const char* source, std::int32_t count) {
  if (count <= 0 || !data_) return 0;
  count = std::min(count, Room());
  if (count == 0) return 0;
  std::int32_t start = start_.load();
  const std::int32_t used = Used();
  if (start + used + count > size_) {
    std::memmove(data_.get(), data_.get() + start, static_cast<std::size_t>(used));
    start = 0;
    start_ = 0;
  }
  std::memcpy(data_.get() + start + used, source, static_cast<std::size_t>(count));
  last_ += count;
  return count;
}

std::int32_t ByteQueue::Get(char* destination, std::int32_t count, bool remove) {
  if (count <= 0 || !data_) return 0;
  count = std::min(count, Used());
  if (count == 0) return 0;
  std::memcpy(destination, data_.get() + start_.load(), static_cast<std::size_t>(count));
  if (remove) Drop(count);
  return count;
}

std::int32_t ByteQueue::Drop(std::int32_t count) {
  if (count <= 0) return 0;
  const std::int32_t used = Used();
  count = std::min(count, used);
  if (count == used) {
    Clear();
  } else {
    start_ += count;
    last_ -= count;
  }
  return count;
}

void ByteQueue::Clear() {
  last_ = -1;
  start_ = 0;
}

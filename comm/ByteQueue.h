#pragma once
// A linear byte queue with a scratch area of the same size. One thread fills
// it and another empties it, each under the queue's lock; the counts may be
// read without the lock as momentary values, so the two indices are atomic.
#include <atomic>
#include <cstdint>
#include <memory>

namespace comm {

class ByteQueue {
 public:
  ByteQueue() = default;
  ~ByteQueue() { release(); }
  ByteQueue(const ByteQueue&) = delete;
  ByteQueue& operator=(const ByteQueue&) = delete;

  // Allocates and zeroes both areas; false when they cannot be had.
  bool create(std::int32_t size);
  void release();

  std::int32_t size() const { return size_; }
  std::int32_t used() const { return last_.load() + 1; }
  std::int32_t room() const { return size_ - used(); }
  // Offset of the first unread byte in the data area.
  std::int32_t StartOffset() const { return start_.load(); }

  // Appends up to room() bytes; returns how many were appended.
  std::int32_t put(const char* source, std::int32_t count);
  // Copies up to used() bytes from the front; with remove they leave the queue.
  std::int32_t get(char* destination, std::int32_t count, bool remove);
  // Removes up to count bytes from the front without copying them.
  std::int32_t drop(std::int32_t count);
  void clear();

  // The worker's raw read or write area for this queue.
  char* scratch() { return scratch_.get(); }

 private:
  std::unique_ptr<char[]> data_;
  std::unique_ptr<char[]> scratch_;
  std::int32_t size_ = 0;
  std::atomic<std::int32_t> start_{0};
  std::atomic<std::int32_t> last_{-1};  // relative to start_; -1 when empty
};

}  // namespace comm

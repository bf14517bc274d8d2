#include "engine/DosTextFile.h"

#include <algorithm>
#include <cstring>

#include "engine/ReadOnlyFile.h"

namespace {
constexpr int kCtrlZ = 26;
}

DosTextFile::~DosTextFile() { close(); }

bool DosTextFile::open(const std::string& path) {
  close();
  fd_ = openRegularForReading(path);
  failed_ = false;
  atEnd_ = fd_ < 0;
  total_ = pos_ = len_ = 0;
  return fd_ >= 0;
}

void DosTextFile::close() {
  closeReadOnly(fd_);
  fd_ = -1;
  atEnd_ = true;
}

void DosTextFile::fill() {
  pos_ = len_ = 0;
  if (atEnd_) return;
  if (total_ >= kMaxBytes) {
    failed_ = true;
    atEnd_ = true;
    return;
  }
  long n = readFromFile(fd_, buffer_, std::min(sizeof buffer_, kMaxBytes - total_));
  if (n <= 0) {
    if (n < 0) failed_ = true;
    atEnd_ = true;
    return;
  }
  len_ = static_cast<std::size_t>(n);
  total_ += len_;
}

int DosTextFile::nextByte() {
  if (pos_ == len_) fill();
  if (pos_ == len_) return -1;
  return static_cast<unsigned char>(buffer_[pos_++]);
}

std::string DosTextFile::readLine() {
  std::string line;
  for (;;) {
    int c = nextByte();
    if (c == -1) return line;
    if (c == kCtrlZ) {
      atEnd_ = true;
      pos_ = len_;
      return line;
    }
    if (c == '\n') return line;
    if (c == '\r') {
      int next = nextByte();
      if (next != '\n' && next != -1) --pos_;  // a lone CR ends the line too
      return line;
    }
    if (line.size() < kMaxLine) line.push_back(static_cast<char>(c));
  }
}

std::size_t DosTextFile::readBlock(unsigned char* out, std::size_t size) {
  std::size_t got = 0;
  while (got < size) {
    if (pos_ == len_) fill();
    if (pos_ == len_) break;
    std::size_t n = std::min(size - got, len_ - pos_);
    std::memcpy(out + got, buffer_ + pos_, n);
    pos_ += n;
    got += n;
  }
  std::fill(out + got, out + size, static_cast<unsigned char>(0));
  return got;
}

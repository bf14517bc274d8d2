/*
 * Converts 8-byte reals to and from little-endian bytes, and gives ByteReader and ByteWriter their
 * bounded cursor. Each field method gets its bytes from take. take moves forward only when the
 * whole field fits; otherwise it clears ok_ for good, so every later field is skipped too.
 */
#include "base/ByteCodec.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace codec {

double readRealLE(const std::uint8_t* p) {
  std::uint64_t u = 0;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&u, p, 8);  // one load where the byte order already fits
  } else {
    for (int i = 0; i < 8; ++i) u |= static_cast<std::uint64_t>(p[i]) << (8 * i);
  }
  return std::bit_cast<double>(u);
}

void writeRealLE(std::uint8_t* p, double value) {
  auto u = std::bit_cast<std::uint64_t>(value);
  for (int i = 0; i < 8; ++i) p[i] = static_cast<std::uint8_t>(u >> (8 * i));
}

const std::uint8_t* ByteReader::take(std::size_t size) {
  // This compares size with the space left rather than computing pos_ + size, so a huge size
  // cannot overflow. pos_ never passes the end, so the subtraction cannot wrap.
  if (!ok_ || size > bytes_.size() - pos_) {
    ok_ = false;
    return nullptr;
  }
  const std::uint8_t* p = bytes_.data() + pos_;
  pos_ += size;
  return p;
}

void ByteReader::boolean(bool& value) {
  if (const std::uint8_t* p = take(1)) value = *p != 0;
}

void ByteReader::real(double& value) {
  if (const std::uint8_t* p = take(8)) value = readRealLE(p);
}

void ByteReader::nulText(std::string& text, std::size_t fieldSize) {
  const std::uint8_t* p = take(fieldSize);
  if (!p) return;
  const std::uint8_t* end = std::find(p, p + fieldSize, std::uint8_t{0});
  text.assign(reinterpret_cast<const char*>(p), static_cast<std::size_t>(end - p));
}

std::uint8_t* ByteWriter::take(std::size_t size) {
  if (!ok_ || size > bytes_.size() - pos_) {
    ok_ = false;
    return nullptr;
  }
  std::uint8_t* p = bytes_.data() + pos_;
  pos_ += size;
  return p;
}

void ByteWriter::boolean(bool value) {
  if (std::uint8_t* p = take(1)) *p = value ? 1 : 0;
}

void ByteWriter::real(double value) {
  if (std::uint8_t* p = take(8)) writeRealLE(p, value);
}

void ByteWriter::nulText(const std::string& text, std::size_t fieldSize) {
  std::uint8_t* p = take(fieldSize);
  // With a fieldSize of 0, fieldSize - 1 below would wrap.
  if (!p || fieldSize == 0) return;
  // One byte is kept for the NUL: with fieldSize 5, "HELLO!" is written as HELL and one zero, and
  // "AB" as AB and three zeros.
  const std::size_t length = std::min(text.size(), fieldSize - 1);
  std::memcpy(p, text.data(), length);
  std::memset(p + length, 0, fieldSize - length);
}

}  // namespace codec

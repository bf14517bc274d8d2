#pragma once
// Fixed-size binary records: little-endian integers of 1, 2 or 4 bytes,
// 8-byte IEEE reals, length-prefixed texts of fixed capacity and NUL-ended
// texts in fixed-size fields. A record's fields are listed once, in one
// function template over the direction:
//
//   template <class Io, codec::Either<Guest> R> void fields(Io& io, R& r) {
//     io.integer(r.number);
//     io.lengthPrefixed(r.name);
//     io.reserved(100);
//   }
//
// ByteReader fills a record from bytes; ByteWriter, given the same function
// with a const record, lays it out. Neither goes past the end of its bytes: a
// reader that runs out leaves the remaining fields as they were and reports
// it, a writer drops what does not fit. encode and decode find a record's
// fields function by argument-dependent lookup.
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <type_traits>

namespace codec {

template <class T>
concept SmallInteger = std::is_integral_v<T> && !std::is_same_v<T, bool> &&
                       (sizeof(T) == 1 || sizeof(T) == 2 || sizeof(T) == 4);

// A text of fixed capacity kept as a length byte and its characters, such as
// PString: it knows its stored size and copies itself to and from bytes.
template <class T>
concept LengthPrefixedText = requires(T t, const T ct, std::uint8_t* out, const std::uint8_t* in) {
  { T::byteSize() } -> std::convertible_to<std::size_t>;
  ct.toBytes(out);
  t.fromBytes(in);
};

class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  template <SmallInteger T>
  void integer(T& value) {
    const std::uint8_t* p = take(sizeof(T));
    if (!p) return;
    std::uint32_t u = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) u |= static_cast<std::uint32_t>(p[i]) << (8 * i);
    value = static_cast<T>(static_cast<std::make_unsigned_t<T>>(u));
  }
  // One byte; any value but 0 reads as true.
  void boolean(bool& value);
  void real(double& value);
  template <LengthPrefixedText T>
  void lengthPrefixed(T& text) {
    if (const std::uint8_t* p = take(T::byteSize())) text.fromBytes(p);
  }
  // The text up to its NUL, or the whole field when it holds none.
  void nulText(std::string& text, std::size_t fieldSize);
  void reserved(std::size_t size) { take(size); }

  std::size_t position() const { return pos_; }
  // Every field so far lay within the bytes.
  bool ok() const { return ok_; }
  // Every field lay within the bytes and they were all used.
  bool complete() const { return ok_ && pos_ == bytes_.size(); }

 private:
  const std::uint8_t* take(std::size_t size);

  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
  bool ok_ = true;
};

class ByteWriter {
 public:
  // The bytes are not cleared: start from a zeroed image so reserved areas
  // come out as zero.
  explicit ByteWriter(std::span<std::uint8_t> bytes) : bytes_(bytes) {}

  template <SmallInteger T>
  void integer(T value) {
    std::uint8_t* p = take(sizeof(T));
    if (!p) return;
    auto u = static_cast<std::uint32_t>(static_cast<std::make_unsigned_t<T>>(value));
    for (std::size_t i = 0; i < sizeof(T); ++i) p[i] = static_cast<std::uint8_t>(u >> (8 * i));
  }
  void boolean(bool value);
  void real(double value);
  template <LengthPrefixedText T>
  void lengthPrefixed(const T& text) {
    if (std::uint8_t* p = take(T::byteSize())) text.toBytes(p);
  }
  // The text (cut to fieldSize - 1 bytes), a NUL, then zeros to the end of
  // the field.
  void nulText(const std::string& text, std::size_t fieldSize);
  void reserved(std::size_t size) { take(size); }

  std::size_t position() const { return pos_; }
  bool ok() const { return ok_; }
  bool complete() const { return ok_ && pos_ == bytes_.size(); }

 private:
  std::uint8_t* take(std::size_t size);

  std::span<std::uint8_t> bytes_;
  std::size_t pos_ = 0;
  bool ok_ = true;
};

// R is Record or const Record: the one field list serves reading and writing.
template <class R, class Record>
concept Either = std::same_as<std::remove_const_t<R>, Record>;

// The record's image of size N; reserved bytes are zero.
template <std::size_t N, class Record>
std::array<std::uint8_t, N> encode(const Record& record) {
  std::array<std::uint8_t, N> out{};
  ByteWriter writer(out);
  fields(writer, record);
  return out;
}

// Fills record from bytes; false when the fields do not fill the bytes
// exactly (a field list that disagrees with the size, or short bytes).
template <class Record>
bool decode(std::span<const std::uint8_t> bytes, Record& record) {
  ByteReader reader(bytes);
  fields(reader, record);
  return reader.complete();
}

// Reads a little-endian IEEE double at p.
double readRealLE(const std::uint8_t* p);
void writeRealLE(std::uint8_t* p, double value);

}  // namespace codec

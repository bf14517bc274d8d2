// The record codec: one field list read and written, byte order, texts in
// fixed fields, and never a byte past the end of the image.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "base/ByteCodec.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A length-prefixed text of capacity 5, standing in for the engine's string.
struct Text5 {
  // Six bytes, the length and then all five chars; chars past the length are still written and
  // read, as the x and y in kSampleImage show.
  std::uint8_t length = 0;
  std::array<char, 5> chars{};
  static constexpr std::size_t byteSize() { return 6; }
  void toBytes(std::uint8_t* out) const {
    out[0] = length;
    for (std::size_t i = 0; i < 5; ++i) out[1 + i] = static_cast<std::uint8_t>(chars[i]);
  }
  void fromBytes(const std::uint8_t* in) {
    length = in[0];
    for (std::size_t i = 0; i < 5; ++i) chars[i] = static_cast<char>(in[1 + i]);
  }
};

struct Sample {
  std::int8_t i8 = 0;
  std::uint8_t u8 = 0;
  std::int16_t i16 = 0;
  std::uint16_t u16 = 0;
  std::int32_t i32 = 0;
  std::uint32_t u32 = 0;
  bool flag = false;
  double real = 0.0;
  Text5 text;
  std::string name;
};

// Must equal the bytes the field list covers: 14 of integers, 1 flag, 8 real, 6 text, 2 reserved
// and 6 name, so 37.
constexpr std::size_t kSampleSize = 1 + 1 + 2 + 2 + 4 + 4 + 1 + 8 + 6 + 2 + 6;

// The one field list that both encode and decode walk; its order is the order of the bytes in the
// image.
template <class Io, codec::Either<Sample> R>
void fields(Io& io, R& r) {
  io.integer(r.i8);
  io.integer(r.u8);
  io.integer(r.i16);
  io.integer(r.u16);
  io.integer(r.i32);
  io.integer(r.u32);
  io.boolean(r.flag);
  io.real(r.real);
  io.lengthPrefixed(r.text);
  io.reserved(2);
  io.nulText(r.name, 6);
}

Sample sample() {
  Sample s;
  s.i8 = -2;
  s.u8 = 200;
  s.i16 = -300;
  s.u16 = 0xBEEF;
  s.i32 = -100000;
  s.u32 = 0xDEADBEEF;
  s.flag = true;
  s.real = 1234.5;
  s.text.length = 3;
  s.text.chars = {'a', 'b', 'c', 'x', 'y'};
  s.name = "Ann";
  return s;
}

// Low byte first: -300 is 0xFED4, stored D4 FE, and -100000 is 0xFFFE7960, stored 60 79 FE FF.
const Bytes kSampleImage = {
    0xFE, 200, 0xD4, 0xFE, 0xEF, 0xBE, 0x60, 0x79, 0xFE, 0xFF, 0xEF, 0xBE, 0xAD, 0xDE,  // integers
    1,                                                                              // flag
    0, 0, 0, 0, 0, 0x4A, 0x93, 0x40,                                                // 1234.5
    3, 'a', 'b', 'c', 'x', 'y',                                                     // text, tail kept
    0, 0,                                                                           // reserved
    'A', 'n', 'n', 0, 0, 0};                                                        // NUL-ended

TEST(ByteCodec, WritesEveryFieldLittleEndianInListOrder) {
  auto image = codec::encode<kSampleSize>(sample());
  EXPECT_EQ(Bytes(image.begin(), image.end()), kSampleImage);
}

TEST(ByteCodec, ReadsBackWhatItWrote) {
  Sample read;
  ASSERT_TRUE(codec::decode(kSampleImage, read));
  auto again = codec::encode<kSampleSize>(read);
  EXPECT_EQ(Bytes(again.begin(), again.end()), kSampleImage);
  EXPECT_EQ(read.i16, -300);
  EXPECT_EQ(read.u32, 0xDEADBEEFu);
  EXPECT_EQ(read.real, 1234.5);
  EXPECT_EQ(read.name, "Ann");
}

TEST(ByteCodec, AnyNonZeroByteReadsAsTrue) {
  Bytes image = kSampleImage;
  // Byte 14 is the flag, after the 14 bytes of integers.
  image[14] = 0x80;
  Sample read;
  ASSERT_TRUE(codec::decode(image, read));
  EXPECT_TRUE(read.flag);
}

TEST(ByteCodec, ShortBytesStopTheReaderAtTheEnd) {
  // The 20 bytes hold the integers and the flag (15) but only 5 of the real's 8: i32 before it is
  // read, while the real and the name keep their old values.
  Bytes image(kSampleImage.begin(), kSampleImage.begin() + 20);  // ends inside the real
  Sample read;
  read.real = 7.0;
  read.name = "kept";
  EXPECT_FALSE(codec::decode(image, read));
  EXPECT_EQ(read.i32, -100000);
  EXPECT_EQ(read.real, 7.0);
  EXPECT_EQ(read.name, "kept");
}

TEST(ByteCodec, LongerBytesAreNotComplete) {
  Bytes image = kSampleImage;
  // One byte over: decode wants the image used exactly.
  image.push_back(0);
  Sample read;
  EXPECT_FALSE(codec::decode(image, read));
}

struct NulCase {
  const char* what;
  Bytes field;
  std::string text;
};

// Test listings show the case by its name rather than its bytes.
void PrintTo(const NulCase& c, std::ostream* os) { *os << c.what; }

class NulTextRead : public ::testing::TestWithParam<NulCase> {};

TEST_P(NulTextRead, StopsAtTheNulOrTheFieldsEnd) {
  // The field is followed by a byte that must never be taken into the text.
  Bytes bytes = GetParam().field;
  bytes.push_back('!');
  codec::ByteReader in(bytes);
  std::string text;
  // The field's own size is the width, so the trailing '!' sits just outside it.
  in.nulText(text, GetParam().field.size());
  EXPECT_TRUE(in.ok());
  EXPECT_EQ(text, GetParam().text);
}

// The text ends at the first NUL, with the bytes after it ignored; with no NUL, all four bytes are
// the text.
INSTANTIATE_TEST_SUITE_P(Cases, NulTextRead,
                         ::testing::Values(NulCase{"empty", {0, 'x', 'y', 0}, ""},
                                           NulCase{"garbage after the NUL", {'a', 'b', 0, 'z'}, "ab"},
                                           NulCase{"no NUL at all", {'a', 'b', 'c', 'd'}, "abcd"}),
                         [](const auto& param) {
                           // Parameter names in gtest may hold only letters, digits and
                           // underscores, so spaces become underscores.
                           std::string name = param.param.what;
                           for (char& c : name)
                             if (c == ' ') c = '_';
                           return name;
                         });

TEST(ByteCodec, NulTextIsCutToLeaveRoomForItsNul) {
  std::array<std::uint8_t, 5> field;
  field.fill(0xEE);
  codec::ByteWriter out(field);
  // Width 4 takes three characters and the NUL; the fifth byte keeps 0xEE, so nothing is written
  // past the width.
  out.nulText("abcdefgh", 4);
  EXPECT_TRUE(out.ok());
  EXPECT_EQ(Bytes(field.begin(), field.end()), (Bytes{'a', 'b', 'c', 0, 0xEE}));
}

TEST(ByteCodec, WriterDropsWhatDoesNotFit) {
  std::array<std::uint8_t, 3> small{};
  codec::ByteWriter out(small);
  // The int16 fills two bytes low first (02 01); the int32 needs four with one left, so none of it
  // is written, the last byte stays 0 and ok turns false.
  out.integer(std::int16_t{0x0102});
  out.integer(std::int32_t{-1});
  EXPECT_FALSE(out.ok());
  EXPECT_EQ(Bytes(small.begin(), small.end()), (Bytes{2, 1, 0}));
}

}  // namespace

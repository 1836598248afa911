#include "tape/tape_bytes.h"

#include <cstring>

namespace quarzel::tape {
namespace {

// The low byte goes first: 0x1234 in 2 bytes is written as 34 12.
void PutLittleEndian(std::string& out, std::uint64_t value, int size) {
  for (int i = 0; i < size; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A double's bits and back, as std::bit_cast would give them; the web build's
// library has no std::bit_cast.
std::uint64_t BitsOf(double value) {
  static_assert(sizeof(double) == sizeof(std::uint64_t));
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

double DoubleOf(std::uint64_t bits) {
  double value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

}  // namespace

void PutU8(std::string& out, std::uint8_t value) {
  out.push_back(static_cast<char>(value));
}
void PutU16(std::string& out, std::uint16_t value) {
  PutLittleEndian(out, value, 2);
}
void PutU32(std::string& out, std::uint32_t value) {
  PutLittleEndian(out, value, 4);
}
void PutU64(std::string& out, std::uint64_t value) {
  PutLittleEndian(out, value, 8);
}
void PutI64(std::string& out, std::int64_t value) {
  PutLittleEndian(out, static_cast<std::uint64_t>(value), 8);
}
void PutF64(std::string& out, double value) {
  PutLittleEndian(out, BitsOf(value), 8);
}

// 300 becomes AC 02: its low seven bits, 2C, with the high bit set, then 2. Values below 128 take
// one byte.
void PutVarint(std::string& out, std::uint64_t value) {
  while (value >= 0x80) {
    out.push_back(static_cast<char>((value & 0x7F) | 0x80));
    value >>= 7;
  }
  out.push_back(static_cast<char>(value));
}

void PutSignedVarint(std::string& out, std::int64_t value) {
  const auto bits = static_cast<std::uint64_t>(value);
  // Unsigned bits let even the smallest number shift without overflow: -3 shifts to the bits of
  // -6, whose complement is 5.
  PutVarint(out, value < 0 ? ~(bits << 1) : bits << 1);
}

void PutText(std::string& out, std::string_view text) {
  PutVarint(out, text.size());
  out.append(text);
}

std::uint64_t ByteReader::LittleEndian(std::size_t size) {
  // at_ never exceeds the view's size, so this subtraction cannot wrap, whereas at_ + size could.
  if (failed_ || bytes_.size() - at_ < size) {
    failed_ = true;
    return 0;
  }
  std::uint64_t value = 0;
  for (std::size_t i = size; i-- > 0;) value = (value << 8) | static_cast<unsigned char>(bytes_[at_ + i]);
  at_ += size;
  return value;
}

std::uint8_t ByteReader::U8() {
  return static_cast<std::uint8_t>(LittleEndian(1));
}
std::uint16_t ByteReader::U16() {
  return static_cast<std::uint16_t>(LittleEndian(2));
}
std::uint32_t ByteReader::U32() {
  return static_cast<std::uint32_t>(LittleEndian(4));
}
std::uint64_t ByteReader::U64() {
  return LittleEndian(8);
}
std::int64_t ByteReader::I64() {
  return static_cast<std::int64_t>(LittleEndian(8));
}
double ByteReader::F64() {
  return DoubleOf(LittleEndian(8));
}

std::uint64_t ByteReader::Varint() {
  std::uint64_t value = 0;
  // The shifts 0 to 63 allow ten bytes; if the tenth still announces another, the reader fails.
  for (int shift = 0; shift < 64; shift += 7) {
    const std::uint8_t byte = U8();
    if (failed_) return 0;
    value |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
    if ((byte & 0x80) == 0) return value;
  }
  failed_ = true;
  return 0;
}

std::int64_t ByteReader::SignedVarint() {
  const std::uint64_t bits = Varint();
  // An odd number was negative: 5 >> 1 is 2, and its complement is -3.
  return static_cast<std::int64_t>((bits & 1) != 0 ? ~(bits >> 1) : bits >> 1);
}

std::string ByteReader::Text(std::size_t maxBytes) {
  const std::uint64_t size = Varint();
  // The length is tested before a string is built, so a damaged one cannot cause a huge
  // allocation.
  if (failed_ || size > maxBytes || size > bytes_.size() - at_) {
    failed_ = true;
    return {};
  }
  return std::string(Bytes(static_cast<std::size_t>(size)));
}

// The result points into the reader's underlying bytes, so it is valid only as long as they are.
std::string_view ByteReader::Bytes(std::size_t size) {
  if (failed_ || size > bytes_.size() - at_) {
    failed_ = true;
    return {};
  }
  const std::string_view part = bytes_.substr(at_, size);
  at_ += size;
  return part;
}

std::uint64_t Fnv64(std::string_view bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  // The cast in the loop keeps bytes from 0x80 up from being sign-extended, which would change the
  // hash where char is signed.
  for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return hash;
}

std::uint32_t Fnv32(std::string_view bytes) {
  std::uint32_t hash = 2166136261u;
  for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  return hash;
}

}  // namespace quarzel::tape

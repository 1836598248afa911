#pragma once

// Little-endian numbers and varints for the tape format, written into a
// string and read back from a bounded view that never reads past its end.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quarzel::tape {

void PutU8(std::string& out, std::uint8_t value);
void PutU16(std::string& out, std::uint16_t value);
void PutU32(std::string& out, std::uint32_t value);
void PutU64(std::string& out, std::uint64_t value);
void PutI64(std::string& out, std::int64_t value);
void PutF64(std::string& out, double value);
// Seven bits a byte, low bits first; the high bit says another byte follows.
void PutVarint(std::string& out, std::uint64_t value);
// A signed number as a varint: 0, -1, 1, -2, ... become 0, 1, 2, 3, ...
void PutSignedVarint(std::string& out, std::int64_t value);
// A varint length, then the bytes.
void PutText(std::string& out, std::string_view text);

// Reads from a view; any read past the end, an over-long varint or a text
// longer than the limit marks the reader failed and gives 0 or empty, so a
// caller checks Failed() once after a whole record.
class ByteReader {
 public:
  explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}

  std::uint8_t U8();
  std::uint16_t U16();
  std::uint32_t U32();
  std::uint64_t U64();
  std::int64_t I64();
  double F64();
  std::uint64_t Varint();
  std::int64_t SignedVarint();
  std::string Text(std::size_t maxBytes);
  std::string_view Bytes(std::size_t size);

  bool Failed() const { return failed_; }
  bool AtEnd() const { return at_ == bytes_.size(); }
  std::size_t Offset() const { return at_; }
  void Fail() { failed_ = true; }

 private:
  std::uint64_t LittleEndian(std::size_t size);

  std::string_view bytes_;
  std::size_t at_ = 0;
  bool failed_ = false;
};

// FNV-1a over bytes: 64 bits for the pack, 32 for blocks and the world.
std::uint64_t Fnv64(std::string_view bytes);
std::uint32_t Fnv32(std::string_view bytes);

}  // namespace quarzel::tape

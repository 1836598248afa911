/*
 * Builds a whole WAV file in memory: the header fields go out in file order, then the samples,
 * each number split into bytes so the result does not depend on the host's byte order.
 */
#include "wav.h"

#include <string_view>

#include "synth.h"

namespace quarzel::sfx {
namespace {

constexpr int kChannels = 1;
constexpr int kBitsPerSample = 16;
constexpr int kBytesPerFrame = kChannels * kBitsPerSample / 8;
constexpr std::uint32_t kFmtChunkSize = 16;
constexpr std::uint16_t kFormatPcm = 1;

void PutTag(std::vector<std::uint8_t>& out, std::string_view tag) {
  out.insert(out.end(), tag.begin(), tag.end());
}

void PutLittle(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  // Lowest byte first: 0x1234 in 2 bytes goes out as 34 12.
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace

std::vector<std::uint8_t> EncodeWav(const std::vector<std::int16_t>& pcm) {
  const auto dataSize = static_cast<std::uint32_t>(pcm.size() * kBytesPerFrame);
  std::vector<std::uint8_t> out;
  PutTag(out, "RIFF");
  // Counts what follows this field: 36 bytes of header plus the data, so 2205 samples (4410 bytes)
  // give 4446.
  PutLittle(out, 4 + (8 + kFmtChunkSize) + (8 + dataSize), 4);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  PutLittle(out, kFmtChunkSize, 4);
  PutLittle(out, kFormatPcm, 2);
  PutLittle(out, kChannels, 2);
  PutLittle(out, kSampleRate, 4);
  PutLittle(out, kSampleRate * kBytesPerFrame, 4);
  PutLittle(out, kBytesPerFrame, 2);
  PutLittle(out, kBitsPerSample, 2);
  PutTag(out, "data");
  PutLittle(out, dataSize, 4);
  for (std::int16_t sample : pcm) PutLittle(out, static_cast<std::uint16_t>(sample), 2);
  return out;
}

}  // namespace quarzel::sfx

#pragma once

#include <cstdint>
#include <vector>

namespace quarzel::sfx {

// A canonical 44-byte-header WAV file: 16-bit PCM, mono, at kSampleRate.
std::vector<std::uint8_t> EncodeWav(const std::vector<std::int16_t>& pcm);

}  // namespace quarzel::sfx

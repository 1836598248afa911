#pragma once

#include <cstdint>
#include <vector>

namespace quarzel::sfx {

inline constexpr int kSampleRate = 22050;

using Samples = std::vector<double>;

// Number of samples in `seconds`, and the time of sample i.
int SampleCount(double seconds);
inline double TimeOf(int i) {
  return static_cast<double>(i) / kSampleRate;
}

// exp(-t / tau): the usual fall of a struck or plucked sound.
double Decay(double t, double tau);

// A sine whose frequency may change from sample to sample without clicks.
class Oscillator {
 public:
  double Next(double frequency);

 private:
  double phase_ = 0;
};

// A two-pole filter (the usual audio cookbook forms); its settings may be
// changed between samples to sweep it.
class Biquad {
 public:
  void SetLowPass(double frequency, double q);
  void SetHighPass(double frequency, double q);
  void SetBandPass(double frequency, double q);  // peak gain 1
  double Process(double x);

 private:
  void Set(double b0, double b1, double b2, double a0, double a1, double a2);
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// A one-pole low-pass, gentle and cheap, for rumble and dull noise.
class OnePole {
 public:
  void SetCutoff(double frequency);
  double Process(double x);

 private:
  double coefficient_ = 1;
  double state_ = 0;
};

// Adds a tone made of harmonics or partials of `frequency`: partial k sounds
// at frequency * ratios[k] with amplitude gains[k] and decay taus[k] seconds.
// Partials at or above the Nyquist limit are left out, so nothing aliases.
struct Partials {
  std::vector<double> ratios, gains, taus;
};
void AddTone(Samples& out, double start, double frequency, double gain, const Partials& partials, double attack);

// Ready for the file: a few milliseconds of fade at both ends (no clicks),
// the loudness brought to the set's common level with the peaks limited
// below -1 dBFS, rounded to 16-bit samples.
std::vector<std::int16_t> Master(const Samples& samples);

// The RMS level of a finished sound in dBFS.
double RmsDecibels(const std::vector<std::int16_t>& pcm);

// The share of a finished sound's energy below `frequency` (a two-pole low-pass).
double ShareBelow(const std::vector<std::int16_t>& pcm, double frequency);

}  // namespace quarzel::sfx

/*
 * Synthesises short sounds as doubles and turns them into 16-bit samples. Oscillator, Biquad and
 * OnePole carry state from call to call, so each signal needs its own object, fed in sample order.
 * AddTone instead computes each sample from its time and mixes into a buffer whose length is
 * already set. Master then fades, levels and limits such a buffer, and RmsDecibels and ShareBelow
 * measure 16-bit samples like those it returns.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quarzel::sfx {
namespace {

constexpr double kTau = 2 * std::numbers::pi;
constexpr double kFadeIn = 0.002;
constexpr double kFadeOut = 0.012;
constexpr double kPeak = 0.891;  // -1 dBFS
// Every sound is brought to one loudness (-14 dBFS RMS), so none drowns
// the others out or vanishes beside them.
constexpr double kTargetRms = 0.2;
constexpr double kLimiterKnee = 0.55;
constexpr double kNyquistMargin = 0.45 * kSampleRate;

// Raised-cosine ramp from 0 to 1 over `length` seconds.
double Ramp(double t, double length) {
  return t >= length ? 1.0 : 0.5 - 0.5 * std::cos(std::numbers::pi * t / length);
}

}  // namespace

int SampleCount(double seconds) {
  return static_cast<int>(std::lround(seconds * kSampleRate));
}

double Decay(double t, double tau) {
  return std::exp(-t / tau);
}

double Oscillator::Next(double frequency) {
  const double value = std::sin(phase_);
  // The phase carries over, so a new frequency bends the wave without a jump; wrapping at one turn
  // keeps it small and precise however long the sound.
  phase_ = std::fmod(phase_ + kTau * frequency / kSampleRate, kTau);
  return value;
}

// Dividing by a0 here spares Process the division. The stored past samples are left alone, so a
// sweep goes on without a restart.
void Biquad::Set(double b0, double b1, double b2, double a0, double a1, double a2) {
  b0_ = b0 / a0;
  b1_ = b1 / a0;
  b2_ = b2 / a0;
  a1_ = a1 / a0;
  a2_ = a2 / a0;
}

void Biquad::SetLowPass(double frequency, double q) {
  const double w = kTau * frequency / kSampleRate;
  const double alpha = std::sin(w) / (2 * q);
  const double c = std::cos(w);
  Set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::SetHighPass(double frequency, double q) {
  const double w = kTau * frequency / kSampleRate;
  const double alpha = std::sin(w) / (2 * q);
  const double c = std::cos(w);
  Set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::SetBandPass(double frequency, double q) {
  const double w = kTau * frequency / kSampleRate;
  const double alpha = std::sin(w) / (2 * q);
  const double c = std::cos(w);
  Set(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

double Biquad::Process(double x) {
  const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return y;
}

void OnePole::SetCutoff(double frequency) {
  // 0 Hz gives 0, which freezes the state; high cutoffs approach 1, which follows the input.
  coefficient_ = 1 - std::exp(-kTau * frequency / kSampleRate);
}

double OnePole::Process(double x) {
  state_ += coefficient_ * (x - state_);
  return state_;
}

// Mixes from `start` to the end of the buffer and never lengthens `out`. gains and taus need at
// least as many entries as ratios, whose size alone drives the loop.
void AddTone(Samples& out, double start, double frequency, double gain, const Partials& partials, double attack) {
  const int first = SampleCount(start);
  for (int i = first; i < static_cast<int>(out.size()); ++i) {
    const double t = TimeOf(i - first);
    double value = 0;
    for (std::size_t k = 0; k < partials.ratios.size(); ++k) {
      const double f = frequency * partials.ratios[k];
      if (f >= kNyquistMargin) continue;
      value += partials.gains[k] * std::sin(kTau * f * t) * Decay(t, partials.taus[k]);
    }
    out[static_cast<std::size_t>(i)] += gain * Ramp(t, attack) * value;
  }
}

namespace {

double Rms(const Samples& samples) {
  double energy = 0;
  for (double s : samples) energy += s * s;
  return samples.empty() ? 0 : std::sqrt(energy / static_cast<double>(samples.size()));
}

// Above the knee the peaks are bent smoothly towards kPeak, never past it,
// so a sharp attack may be loud without clipping.
double Limit(double x) {
  const double magnitude = std::abs(x);
  if (magnitude <= kLimiterKnee) return x;
  const double room = kPeak - kLimiterKnee;
  // tanh starts with slope 1, so the curve leaves the knee without a corner. An input of 1.0
  // becomes 0.55 + 0.341 * tanh(0.45 / 0.341), about 0.846.
  return std::copysign(kLimiterKnee + room * std::tanh((magnitude - kLimiterKnee) / room), x);
}

}  // namespace

std::vector<std::int16_t> Master(const Samples& samples) {
  const int count = static_cast<int>(samples.size());
  Samples faded(samples);
  for (int i = 0; i < count; ++i) {
    faded[static_cast<std::size_t>(i)] *= Ramp(TimeOf(i), kFadeIn) * Ramp(TimeOf(count - 1 - i), kFadeOut);
  }
  // Measured after the fades, so the level takes them into account. Silence gets scale 0 instead
  // of a division by zero.
  const double rms = Rms(faded);
  const double scale = rms > 0 ? kTargetRms / rms : 0;
  std::vector<std::int16_t> pcm(faded.size());
  for (std::size_t i = 0; i < faded.size(); ++i) {
    pcm[i] = static_cast<std::int16_t>(std::lround(Limit(faded[i] * scale) * 32767));
  }
  return pcm;
}

double RmsDecibels(const std::vector<std::int16_t>& pcm) {
  Samples samples(pcm.begin(), pcm.end());
  for (double& s : samples) s /= 32768;
  // The floor turns silence or an empty sound into -180 dB instead of minus infinity.
  return 20 * std::log10(std::max(Rms(samples), 1e-9));
}

double ShareBelow(const std::vector<std::int16_t>& pcm, double frequency) {
  Biquad low;
  // A steady tone right at `frequency` keeps about half its energy, so the split is gradual.
  low.SetLowPass(frequency, 0.7071);
  double all = 0, below = 0;
  for (std::int16_t s : pcm) {
    const double x = s / 32768.0;
    const double y = low.Process(x);
    all += x * x;
    below += y * y;
  }
  return all > 0 ? below / all : 0;
}

}  // namespace quarzel::sfx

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
  phase_ = std::fmod(phase_ + kTau * frequency / kSampleRate, kTau);
  return value;
}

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
  coefficient_ = 1 - std::exp(-kTau * frequency / kSampleRate);
}

double OnePole::Process(double x) {
  state_ += coefficient_ * (x - state_);
  return state_;
}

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

std::vector<std::int16_t> Master(const Samples& samples) {
  const int count = static_cast<int>(samples.size());
  Samples faded(samples);
  double peak = 0;
  for (int i = 0; i < count; ++i) {
    auto& s = faded[static_cast<std::size_t>(i)];
    s *= Ramp(TimeOf(i), kFadeIn) * Ramp(TimeOf(count - 1 - i), kFadeOut);
    peak = std::max(peak, std::abs(s));
  }
  const double scale = peak > 0 ? kPeak / peak : 0;
  std::vector<std::int16_t> pcm(faded.size());
  for (std::size_t i = 0; i < faded.size(); ++i) {
    pcm[i] = static_cast<std::int16_t>(std::lround(std::clamp(faded[i] * scale, -1.0, 1.0) * 32767));
  }
  return pcm;
}

}  // namespace quarzel::sfx

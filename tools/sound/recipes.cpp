#include "recipes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "../common/prng.h"

namespace quarzel::sfx {
namespace {

constexpr double kTau = 2 * std::numbers::pi;

// Partials of a small struck bell or glass: inharmonic, the high ones short.
const Partials kBell = {{1, 2.76, 5.40, 8.93}, {1, 0.45, 0.25, 0.12}, {0.16, 0.09, 0.05, 0.03}};
// Odd harmonics falling as 1/n: a soft square wave, bright and toy-like.
const Partials kSquarish = {{1, 3, 5, 7}, {1, 0.33, 0.2, 0.14}, {0.09, 0.07, 0.05, 0.04}};
// Odd harmonics falling as 1/n^2: a triangle wave, rounder, for the fanfare.
const Partials kTriangle = {{1, 2, 3, 5}, {1, 0.08, 0.11, 0.04}, {0.16, 0.12, 0.12, 0.1}};

// A sound `seconds` long, all silence so far.
Samples Silence(double seconds) {
  return Samples(static_cast<std::size_t>(SampleCount(seconds)));
}

// Linear fade from 1 to 0 over the last `length` seconds of a sound `total` long.
double Tail(double t, double total, double length) {
  return std::clamp((total - t) / length, 0.0, 1.0);
}

// Crystal: two glassy strikes a fifth apart, damped so that they have died
// away before the next pickup of a run (a step takes 0.1 s) would cut them.
Samples Crystal() {
  constexpr double kLength = 0.2;
  const Partials damped = {kBell.ratios, kBell.gains, {0.05, 0.035, 0.022, 0.014}};
  Samples out = Silence(kLength);
  AddTone(out, 0.0, 1318.5, 1.0, damped, 0.001);
  AddTone(out, 0.04, 1975.5, 0.75, damped, 0.001);
  for (int i = 0; i < static_cast<int>(out.size()); ++i)
    out[static_cast<std::size_t>(i)] *= Tail(TimeOf(i), kLength, 0.05);
  return out;
}

// Extra life: a quick rising arpeggio, C E G C.
Samples ExtraLife() {
  Samples out = Silence(0.45);
  constexpr double kNotes[] = {1046.5, 1318.5, 1568.0, 2093.0};
  for (int n = 0; n < 4; ++n) AddTone(out, 0.07 * n, kNotes[n], n == 3 ? 1.0 : 0.8, kSquarish, 0.003);
  return out;
}

// Next level: a slower fanfare up a G major chord, ending on the chord.
Samples NextLevel() {
  constexpr double kLength = 0.9;
  Samples out = Silence(kLength);
  constexpr double kRun[] = {784.0, 987.8, 1174.7};
  for (int n = 0; n < 3; ++n) AddTone(out, 0.1 * n, kRun[n], 0.8, kTriangle, 0.004);
  const Partials held = {kTriangle.ratios, kTriangle.gains, {0.32, 0.25, 0.2, 0.15}};
  for (double note : {1568.0, 1975.5, 2349.3}) AddTone(out, 0.3, note, 0.55, held, 0.006);
  return out;
}

// Shift: stone dragged over stone, a rough band of noise that slides down.
Samples Shift() {
  constexpr double kLength = 0.2;
  tools::Prng random(0x5C4A);
  Samples out = Silence(kLength);
  Biquad band;
  OnePole body;
  body.SetCutoff(260);
  double roughness = 1;
  for (int i = 0; i < static_cast<int>(out.size()); ++i) {
    const double t = TimeOf(i);
    if (i % SampleCount(0.006) == 0) roughness = random.Range(0.35, 1.0);
    band.SetBandPass(1100 - 1800 * t, 1.2);
    const double noise = random.Range(-1, 1);
    const double envelope = std::min(1.0, t / 0.008) * Tail(t, kLength, 0.08);
    out[static_cast<std::size_t>(i)] = envelope * roughness * (band.Process(noise) + 0.9 * body.Process(noise));
  }
  return out;
}

// Explode: a sharp crack and a thump, then a crackling roar that darkens
// over a rumble. Half the energy lies below 250 Hz, for body; the thump and
// the rumble stay mostly above 100 Hz and the roar reaches 2 kHz, so small
// speakers still play the blast.
Samples Explode() {
  constexpr double kLength = 0.85;
  tools::Prng random(0xE8B1);
  Samples out = Silence(kLength);
  Biquad crackBand, roar, rumble, sub;
  Oscillator thump;
  crackBand.SetHighPass(900, 0.7);
  rumble.SetBandPass(260, 0.9);
  sub.SetLowPass(140, 0.7);
  double crackle = 0;
  for (int i = 0; i < static_cast<int>(out.size()); ++i) {
    const double t = TimeOf(i);
    const double noise = random.Range(-1, 1);
    // Debris: sparse sharp impulses, thinning out as the blast dies.
    if (random.Uniform() < 0.02 * Decay(t, 0.25)) crackle = random.Range(-1, 1);
    crackle *= 0.9;
    roar.SetBandPass(1600 * Decay(t, 0.25) + 420, 0.8);
    const double crack = crackBand.Process(noise) * Decay(t, 0.012);
    const double body = roar.Process(noise + 2.5 * crackle) * Decay(t, 0.2);
    // The thump falls from 190 to 110 Hz, the pitch of a heavy blow.
    const double blow = thump.Next(110 + 80 * Decay(t, 0.06)) * Decay(t, 0.18);
    const double low = (1.4 * rumble.Process(noise) + 2.4 * sub.Process(noise)) * Decay(t, 0.3);
    out[static_cast<std::size_t>(i)] = std::min(1.0, t / 0.002) * (1.2 * crack + 1.6 * body + 0.8 * blow + low);
  }
  return out;
}

// Butterfly blown up: a short bright burst, glittering as it turns to crystals.
Samples ButterflyKill() {
  constexpr double kLength = 0.5;
  tools::Prng random(0xBF1E);
  Samples out = Silence(kLength);
  Biquad hiss;
  hiss.SetHighPass(1800, 0.7);
  Biquad ring;
  ring.SetBandPass(2600, 0.8);
  for (int i = 0; i < static_cast<int>(out.size()); ++i) {
    const double t = TimeOf(i);
    const double noise = random.Range(-1, 1);
    out[static_cast<std::size_t>(i)] =
        std::min(1.0, t / 0.002) * (hiss.Process(noise) * Decay(t, 0.07) + 0.8 * ring.Process(noise) * Decay(t, 0.15));
  }
  const Partials pip = {{1, 2.76}, {1, 0.3}, {0.03, 0.015}};
  for (int n = 0; n < 14; ++n) {
    AddTone(out, random.Range(0, 0.32), random.Range(2500, 5200), random.Range(0.12, 0.25), pip, 0.001);
  }
  return out;
}

// Grow: a wall grinding its way out, a low buzz and grit in slow ratchets.
Samples Grow() {
  constexpr double kLength = 0.3;
  tools::Prng random(0x6A0E);
  Samples out = Silence(kLength);
  Biquad grit;
  grit.SetBandPass(600, 1.5);
  OnePole dull;
  dull.SetCutoff(1500);
  double sawPhase = 0;
  double pitch = 70;
  for (int i = 0; i < static_cast<int>(out.size()); ++i) {
    const double t = TimeOf(i);
    pitch = std::clamp(pitch + random.Range(-1.5, 1.5), 60.0, 82.0);  // the stone catches and slips
    sawPhase = std::fmod(sawPhase + pitch / kSampleRate, 1.0);
    const double saw = dull.Process(2 * sawPhase - 1);
    const double ratchet = 0.35 + 0.65 * std::pow(0.5 + 0.5 * std::sin(kTau * 18 * t), 2);
    const double envelope = std::min(1.0, t / 0.015) * Tail(t, kLength, 0.06);
    out[static_cast<std::size_t>(i)] = envelope * ratchet * (0.7 * saw + 1.6 * grit.Process(random.Range(-1, 1)));
  }
  return out;
}

// Arrow: a short dry tick.
Samples Arrow() {
  tools::Prng random(0xA770);
  Samples out = Silence(0.08);
  AddTone(out, 0, 2400, 1.0, {{1, 0.5}, {1, 0.4}, {0.012, 0.02}}, 0.0005);
  for (int i = 0; i < static_cast<int>(out.size()); ++i) {
    out[static_cast<std::size_t>(i)] += 0.6 * random.Range(-1, 1) * Decay(TimeOf(i), 0.002);
  }
  return out;
}

// Open door: a creak, the stick and slip of a hinge: a train of clicks whose
// rate rises and falls, each ringing through the resonances of the door.
Samples OpenDoor() {
  constexpr double kLength = 0.7;
  tools::Prng random(0xD004);
  Samples out = Silence(kLength);
  Biquad wood, panel, hinge;
  double phase = 0;
  for (int i = 0; i < static_cast<int>(out.size()); ++i) {
    const double t = TimeOf(i);
    const double rate = 28 + 42 * std::sin(std::numbers::pi * t / kLength) + random.Range(-6, 6);
    phase += rate / kSampleRate;
    double click = 0;
    if (phase >= 1) {
      phase -= 1;
      click = random.Range(0.6, 1.0);
    }
    wood.SetBandPass(220 * (1 + 0.2 * t), 4);
    panel.SetBandPass(620 * (1 + 0.25 * t), 6);
    hinge.SetBandPass(1450 * (1 + 0.25 * t), 9);
    const double envelope = std::min(1.0, t / 0.06) * Tail(t, kLength, 0.12);
    out[static_cast<std::size_t>(i)] =
        envelope * (0.6 * wood.Process(click) + panel.Process(click) + 0.7 * hinge.Process(click));
  }
  return out;
}

// Magic: a wavering hum with a faint shimmer above it.
Samples Magic() {
  constexpr double kLength = 0.45;
  Samples out = Silence(kLength);
  constexpr double kHarmonics[] = {1, 0.6, 0.45, 0.3, 0.2, 0.12};
  std::array<Oscillator, 6> hum;
  Oscillator shimmerLow, shimmerHigh;
  for (int i = 0; i < static_cast<int>(out.size()); ++i) {
    const double t = TimeOf(i);
    const double base = 110 * (1 + 0.015 * std::sin(kTau * 5 * t));
    double value = 0;
    for (std::size_t h = 0; h < hum.size(); ++h)
      value += kHarmonics[h] * hum[h].Next(base * static_cast<double>(h + 1));
    value *= 1 - 0.3 * (0.5 + 0.5 * std::sin(kTau * 9 * t));
    value += 0.25 * (shimmerLow.Next(1760) + shimmerHigh.Next(1767)) * (0.5 + 0.5 * std::sin(kTau * 6 * t));
    out[static_cast<std::size_t>(i)] = std::min(1.0, t / 0.04) * Tail(t, kLength, 0.1) * value;
  }
  return out;
}

// Fall: a boulder landing: a stony knock in the mids with a short thump
// under it, so it still lands on small speakers.
Samples Fall() {
  constexpr double kLength = 0.22;
  tools::Prng random(0xFA11);
  Samples out = Silence(kLength);
  Oscillator thump;
  Biquad knock, grit;
  knock.SetBandPass(420, 2.2);
  grit.SetBandPass(1300, 1.2);
  for (int i = 0; i < static_cast<int>(out.size()); ++i) {
    const double t = TimeOf(i);
    const double noise = random.Range(-1, 1);
    const double low = thump.Next(70 + 60 * Decay(t, 0.02)) * Decay(t, 0.05);
    const double stone = 3.2 * knock.Process(noise) * Decay(t, 0.035) + 1.4 * grit.Process(noise) * Decay(t, 0.012);
    out[static_cast<std::size_t>(i)] = std::min(1.0, t / 0.0015) * (0.55 * low + stone);
  }
  // The rock rings a little: two short inharmonic partials.
  AddTone(out, 0.0, 310, 0.35, {{1, 2.3}, {1, 0.5}, {0.04, 0.02}}, 0.001);
  return out;
}

// Amoeba: a handful of bubbles, each a quick upward chirp, over a soft gurgle.
Samples Amoeba() {
  constexpr double kLength = 0.4;
  constexpr double kBubble = 0.05;
  tools::Prng random(0xA30E);
  Samples out = Silence(kLength);
  Biquad gurgle;
  gurgle.SetLowPass(250, 0.7);
  for (int i = 0; i < static_cast<int>(out.size()); ++i) {
    const double t = TimeOf(i);
    out[static_cast<std::size_t>(i)] = 0.6 * gurgle.Process(random.Range(-1, 1)) * Tail(t, kLength, 0.2);
  }
  constexpr double kStarts[] = {0.0, 0.055, 0.12, 0.17, 0.24, 0.3};
  for (double start : kStarts) {
    const double f0 = random.Range(260, 520);
    const double gain = random.Range(0.6, 1.0);
    Oscillator bubble;
    const int first = SampleCount(start + random.Range(0, 0.015));
    for (int i = first; i < std::min(static_cast<int>(out.size()), first + SampleCount(kBubble)); ++i) {
      const double t = TimeOf(i - first);
      const double envelope = std::min(1.0, t / 0.004) * Decay(t, 0.018);
      out[static_cast<std::size_t>(i)] += gain * envelope * bubble.Next(f0 * (1 + 1.6 * t / kBubble));
    }
  }
  return out;
}

}  // namespace

const std::vector<Recipe>& AllRecipes() {
  static const std::vector<Recipe> recipes = {
      {"crystal.wav", Crystal}, {"extrlife.wav", ExtraLife},     {"shift.wav", Shift},
      {"explode.wav", Explode}, {"bflykill.wav", ButterflyKill}, {"grow.wav", Grow},
      {"arrow.wav", Arrow},     {"opendoor.wav", OpenDoor},      {"magic.wav", Magic},
      {"fall.wav", Fall},       {"amoeba.wav", Amoeba},          {"nextlev.wav", NextLevel},
  };
  return recipes;
}

}  // namespace quarzel::sfx

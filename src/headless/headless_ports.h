#pragma once

// The platform of the headless runner: a virtual clock, a scripted keyboard,
// a canvas that draws nothing (the core's BlankCanvas), a sound device that
// only logs and dialogs that answer from the command line.

#include <array>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

#include "core/key_latch.h"
#include "core/ports.h"
#include "core/unseen_ports.h"
#include "core/virtual_clock.h"
#include "headless/mersenne_twister.h"

namespace quarzel::headless {

using ScriptedKeys = KeyLatch;

class LoggingSound : public SoundDevice {
 public:
  LoggingSound(std::ostream& out, VirtualClock& clock) : out_(out), clock_(clock) {}
  void Requested(Sound sound) override;
  void Play(Sound, const std::filesystem::path&) override {}

 private:
  std::ostream& out_;
  VirtualClock& clock_;
};

class MersenneRandom : public Random {
 public:
  explicit MersenneRandom(std::uint32_t seed) : engine_(seed) {}
  double NextUnit() override { return UnitFromWord(engine_()); }
  void Skip(int count) override { engine_.Discard(static_cast<std::uint32_t>(count)); }

 private:
  MersenneTwister engine_;
};

class CommandLineUi : public UiShows, public UiAsks {
 public:
  CommandLineUi(std::ostream& out, std::string name) : out_(out), name_(std::move(name)) {}
  void SetCaption(const std::string&) override {}
  void ShowStatus(const std::string&) override {}
  void ShowMessage(MessageId title, const Message& text) override;
  std::string AskText(MessageId title, MessageId text) override;
  void ShowHiscores(const HiscoreTable& table) override;
  // Dialogs that need a person answer as if cancelled.
  std::optional<std::int16_t> ChooseLevel(const std::string&, std::int16_t) override { return std::nullopt; }
  PackChoice ChoosePack(const std::vector<std::string>&) override { return {PackChoiceKind::Cancelled, {}}; }
  void ShowAbout() override {}
  Result<> OpenInEditor(const std::filesystem::path&) override { return Failure{"no editor in the headless runner"}; }

 private:
  std::ostream& out_;
  std::string name_;
};

}  // namespace quarzel::headless

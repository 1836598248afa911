#pragma once

// The platform a search plays the game on: nothing is drawn, shown or heard,
// the clock is the headless runner's, counting passes, and the amoeba's
// numbers come from one shared stream per seed, so that a saved position
// needs only its place in that stream.

#include <cstdint>
#include <random>
#include <vector>

#include "core/key_latch.h"
#include "core/ports.h"
#include "core/unseen_ports.h"
#include "core/virtual_clock.h"
#include "persist/hiscore_table.h"

namespace quarzel::solve {

// The words of std::mt19937 for one seed, made as far as they are asked for.
class WordStream {
 public:
  explicit WordStream(std::uint32_t seed) : engine_(seed) {}
  std::uint32_t At(std::uint64_t index) {
    while (words_.size() <= index) words_.push_back(static_cast<std::uint32_t>(engine_()));
    return words_[index];
  }

 private:
  std::mt19937 engine_;
  std::vector<std::uint32_t> words_;
};

class StreamRandom : public Random {
 public:
  explicit StreamRandom(WordStream& stream) : stream_(stream) {}
  double NextUnit() override { return UnitFromWord(stream_.At(position++)); }
  void Skip(int count) override { position += static_cast<std::uint64_t>(count); }
  std::uint64_t position = 0;

 private:
  WordStream& stream_;
};

// Hears nothing but the end of the level.
class LevelEndSound : public SoundDevice {
 public:
  void Requested(Sound sound) override {
    if (sound == Sound::NextLevel) levelCompleted = true;
  }
  void Play(Sound, const std::filesystem::path&) override {}
  bool levelCompleted = false;
};

// A search plays thousands of games to their end: no hiscore file is read or
// written.
class NoHiscores : public HiscoreStore {
 public:
  HiscoreTable Read(const std::filesystem::path&) override { return {}; }
  bool Enter(const std::filesystem::path&, const HiscoreEntry&, HiscoreTable&) override { return true; }
};

class SilentUi : public UiShows, public UiAsks {
 public:
  void SetCaption(const std::string&) override {}
  void ShowStatus(const std::string&) override {}
  void ShowMessage(MessageId, const Message&) override {}
  std::string AskText(MessageId, MessageId) override { return {}; }
  void ShowHiscores(const HiscoreTable&) override {}
  std::optional<std::int16_t> ChooseLevel(const std::string&, std::int16_t) override { return std::nullopt; }
  PackChoice ChoosePack(const std::vector<std::string>&) override { return {PackChoiceKind::Cancelled, {}}; }
  void ShowAbout() override {}
  Result<> OpenInEditor(const std::filesystem::path&) override { return Done(); }
};

}  // namespace quarzel::solve

#pragma once

// Ports that do nothing but count, so that what runs on them costs only
// the game's own work and allocates nothing: for the benchmarks and the
// allocation test.

#include <array>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/ports.h"
#include "persist/hiscore_table.h"
#include "render/sound.h"

namespace quarzel::bench {

class HeldKeys : public KeyState {
 public:
  bool Query(Key key) override { return down[static_cast<std::size_t>(key)]; }
  std::array<bool, 5> down{};
};

// Draws nothing; counts the cells drawn.
class CountingCanvas : public Canvas {
 public:
  void ResetPlayfield(int, int) override {}
  void DrawSprite(int, int, int, int) override { ++draws; }
  void Refresh() override {}
  long long draws = 0;
};

// Plays nothing, as the game's device does without a sound card.
class SilentSound : public SoundDevice {
 public:
  void Play(Sound, const std::filesystem::path&) override {}
};

// Plays nothing; counts each of the game's sounds as it is requested.
class CountingSound : public SoundDevice {
 public:
  void Requested(Sound sound) override { ++requests[Index(sound)]; }
  void Play(Sound, const std::filesystem::path&) override {}

  int RequestsOf(Sound sound) const { return requests[Index(sound)]; }

  std::array<int, kSoundCount> requests{};
};

// Dialogs that answer nothing; counts the status lines shown.
class QuietUi : public UiShows, public UiAsks {
 public:
  void SetCaption(const std::string&) override {}
  void ShowStatus(const std::string&) override { ++statusLines; }
  void ShowMessage(MessageId, const Message&) override {}
  std::string AskText(MessageId, MessageId) override { return {}; }
  void ShowHiscores(const HiscoreTable&) override {}
  std::optional<std::int16_t> ChooseLevel(const std::string&, std::int16_t) override { return std::nullopt; }
  PackChoice ChoosePack(const std::vector<std::string>&) override { return {}; }
  void ShowAbout() override {}
  Result<> OpenInEditor(const std::filesystem::path&) override { return Done(); }

  int statusLines = 0;
};

// Tables that hold nothing and keep nothing: any score above 0 enters them,
// and nothing is written.
class NoHiscores : public HiscoreStore {
 public:
  HiscoreTable Read(const std::filesystem::path&) override { return {}; }
  bool Enter(const std::filesystem::path&, const HiscoreEntry&, HiscoreTable&) override { return true; }
};

}  // namespace quarzel::bench

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "desktop/asset_path.h"
#include "desktop/sdl_sound.h"
#include "render/sound.h"
#include "scratch_folder.h"

namespace quarzel::desktop {
namespace {

// Every sound goes through the game's own loading, as the audio device would
// load it, and lasts under a second.
TEST(SoundLoading, EverySoundLoadsAndIsShort) {
  SDL_AudioSpec format{};
  format.freq = 22050;
  format.format = AUDIO_S16SYS;
  format.channels = 1;
  const std::filesystem::path folder = std::filesystem::path(std::getenv("QUARZEL_ASSETS")) / "sound";
  for (const Sound each : kAllSounds) {
    const std::string_view name = FileName(each);
    const std::optional<LoadedSound> sound = LoadWav(folder / name, format);
    ASSERT_TRUE(sound) << name;
    EXPECT_GT(sound->seconds, 0.02) << name;
    EXPECT_LT(sound->seconds, 1.0) << name;
  }
  EXPECT_FALSE(LoadWav(folder / "missing.wav", format));
}

// A pipe, a device or a folder in place of a sound is silence, and in place
// of a picture a missing picture, at once.
TEST(SoundLoading, WhatIsNoOrdinaryFileLoadsAsNothing) {
  SDL_AudioSpec format{};
  format.freq = 22050;
  format.format = AUDIO_S16SYS;
  format.channels = 1;
  const ScratchFolder scratch = testing::MakeScratchFolder();
  const std::filesystem::path& folder = scratch.Path();
  ASSERT_EQ(::mkfifo((folder / "pipe.wav").c_str(), 0600), 0);
  for (const std::filesystem::path& odd : {folder / "pipe.wav", std::filesystem::path("/dev/zero"), folder}) {
    EXPECT_FALSE(LoadWav(odd, format)) << odd;
    EXPECT_TRUE(LoadAssetImage(odd.parent_path(), odd.filename().string()).isNull()) << odd;
  }
  const std::filesystem::path assets = std::getenv("QUARZEL_ASSETS");
  EXPECT_FALSE(LoadAssetImage(assets, "icons/quarzel-48.png").isNull());
}

}  // namespace
}  // namespace quarzel::desktop

#pragma once

// Follows a replay and keeps the moves of the attempt that completed one
// level, from the load of the level to its completion.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/game.h"

namespace quarzel::tape {
class TapePlayer;
}

namespace quarzel::headless {

class SolutionWatch {
 public:
  SolutionWatch(int level, const tape::TapePlayer& player, const Ports& inner);
  SolutionWatch(const SolutionWatch&) = delete;
  SolutionWatch& operator=(const SolutionWatch&) = delete;

  // The ports to build the game on: the inner ones, watched.
  Ports Watched() {
    return Ports{canvas_, sound_, inner_.shows, inner_.asks, keys_, inner_.clock, inner_.random, inner_.hiscores};
  }
  void Watch(const Game& game) { game_ = &game; }

  // The completing attempt as a move string ("R3 . D2"), once there is one.
  std::optional<std::string> Moves() const;

 private:
  struct Step {
    std::int64_t ms;
    Key key;
  };
  class Keys : public KeyState {
   public:
    explicit Keys(SolutionWatch& w) : w_(w) {}
    bool Query(Key key) override;

   private:
    SolutionWatch& w_;
    std::optional<Key> pressed_;  // the last key of the poll under way found pressed
  };
  class WatchedCanvas : public Canvas {
   public:
    explicit WatchedCanvas(SolutionWatch& w) : w_(w) {}
    void ResetPlayfield(int widthPx, int heightPx) override;
    void DrawSprite(int strip, int frame, int x, int y) override { w_.inner_.canvas.DrawSprite(strip, frame, x, y); }
    void Refresh() override { w_.inner_.canvas.Refresh(); }

   private:
    SolutionWatch& w_;
  };
  class Sound : public SoundDevice {
   public:
    explicit Sound(SolutionWatch& w) : w_(w) {}
    void Requested(quarzel::Sound sound) override;
    void Play(quarzel::Sound sound, const std::filesystem::path& file) override { w_.inner_.sound.Play(sound, file); }

   private:
    SolutionWatch& w_;
  };

  int level_;
  const tape::TapePlayer& player_;
  Ports inner_;
  Keys keys_{*this};
  WatchedCanvas canvas_{*this};
  Sound sound_{*this};
  const Game* game_ = nullptr;
  std::int64_t attemptStartMs_ = 0;
  std::vector<Step> steps_;
  bool completed_ = false;
};

}  // namespace quarzel::headless

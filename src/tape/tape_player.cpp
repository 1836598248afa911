#include "tape/tape_player.h"

#include "app/menu_commands.h"
#include "persist/hiscore_table.h"
#include "render/cell_drawing.h"
#include "tape/game_snapshot.h"
#include "tape/tape_format.h"

namespace quarzel::tape {

void DrawAsTaken(Game& game) {
  // Drawing the player steps his frame, so he is drawn from the frame
  // before his own, and the world is left as the snapshot has it.
  game.ports.canvas.ResetPlayfield(game.view.width, game.view.height);
  const std::int16_t playerFrame = game.world.playerFrame;
  game.world.playerFrame = static_cast<std::int16_t>((playerFrame + 3) % 4);
  if (game.levelLoaded) RedrawAll(game);
  game.world.playerFrame = playerFrame;
  game.ports.canvas.Refresh();
}

bool TapePlayer::PlaybackKeys::Query(Key key) {
  TapePlayer& p = p_;
  if (p.keysUpLeft_ > 0) {
    --p.keysUpLeft_;
    return false;
  }
  const std::optional<Token> t = p.cursor_.Peek();
  if (t && t->kind == TokenKind::KeysUp) {
    p.cursor_.Next();
    p.keysUpLeft_ = t->count - 1;
    return false;
  }
  if (t && t->kind == TokenKind::KeyDown && t->value == static_cast<int>(key)) {
    p.cursor_.Next();
    return true;
  }
  p.Diverge();
  return false;
}

std::string TapePlayer::PlaybackUi::AskText(MessageId, MessageId) {
  const std::optional<Token> t = p_.Expect(TokenKind::TextAnswer);
  if (!t) return {};
  return t->text;
}

void TapePlayer::PlaybackUi::ShowHiscores(const HiscoreTable& table) {
  if (!p_.hiscoresCommand_) p_.ended_ = ResultOf(p_.game_->world);
  display_.ShowHiscores(table);
}

std::optional<std::int16_t> TapePlayer::PlaybackUi::ChooseLevel(const std::string&, std::int16_t) {
  const std::optional<Token> t = p_.Expect(TokenKind::LevelAnswer);
  if (!t || !t->has) return std::nullopt;
  return static_cast<std::int16_t>(t->value);
}

PackChoice TapePlayer::PlaybackUi::ChoosePack(const std::vector<std::string>&) {
  const std::optional<Token> t = p_.Expect(TokenKind::PackAnswer);
  if (!t) return PackChoice{PackChoiceKind::Cancelled, {}};
  return PackChoice{static_cast<PackChoiceKind>(t->value), t->text};
}

Result<> TapePlayer::PlaybackUi::OpenInEditor(const std::filesystem::path&) {
  const std::optional<Token> t = p_.Expect(TokenKind::EditorAnswer);
  if (!t || !t->has) return quarzel::Done();
  return Failure{t->text};
}

HiscoreTable TapePlayer::PlaybackHiscores::Read(const std::filesystem::path&) {
  const std::optional<Token> t = p_.ExpectTable(false);
  if (!t) return {};
  return t->table;
}

bool TapePlayer::PlaybackHiscores::Enter(const std::filesystem::path&, const HiscoreEntry&, HiscoreTable& table) {
  const std::optional<Token> t = p_.ExpectTable(true);
  if (!t) return true;
  table = t->table;
  return t->value == static_cast<int>(HiscoreRead::Entered);
}

TapePlayer::TapePlayer(const Tape& tape, UiShows& display)
    : tape_(tape), clock_(*this), keys_(*this), ui_(*this, display), hiscores_(*this), cursor_(tape.stream) {
  random_.Seed(tape.seed);
  random_.Pass(tape.draws);
  TokenCursor scan(tape.stream);
  while (const std::optional<Token> t = scan.Next()) {
    if (t->kind == TokenKind::AbsoluteTime) {
      startMs_ = t->value;
      break;
    }
  }
  ms_ = startMs_;
}

void TapePlayer::Start(Game& game) {
  game_ = &game;
  game.folders.settings.clear();
  game.folders.progress.clear();
  ApplySnapshot(tape_.start, game);
  DrawAsTaken(game);
}

bool TapePlayer::Step(Game& game) {
  if (done_) return false;
  const std::optional<Token> t = cursor_.Next();
  if (!t || t->kind == TokenKind::End) {
    Finish(game);
    return false;
  }
  ended_.reset();
  hiscoresCommand_ = false;
  ReadStepTime();
  if (t->kind == TokenKind::Pass) {
    RunLoopPass(game);
  } else {
    const auto command = static_cast<MenuCommand>(t->value);
    hiscoresCommand_ = command == MenuCommand::Hiscores;
    RunMenuCommand(game, command);
  }
  ++steps_;
  AfterStep(game);
  return !done_;
}

// The reader has made sure that every step token is followed by its reading.
std::int64_t TapePlayer::NextStepMs() const {
  TokenCursor ahead = cursor_;
  std::optional<Token> t = ahead.Next();
  while (t && t->kind == TokenKind::Checksum) t = ahead.Next();
  if (!t || (t->kind != TokenKind::Pass && t->kind != TokenKind::Menu)) return ms_;
  t = ahead.Next();
  if (!t) return ms_;
  switch (t->kind) {
    case TokenKind::TimeDelta: return ms_ + t->value;
    case TokenKind::AbsoluteTime: return t->value;
    default: return ms_;
  }
}

void TapePlayer::ReadStepTime() {
  const std::optional<Token> t = cursor_.Next();
  if (t && t->kind == TokenKind::TimeDelta) {
    ms_ += t->value;
  } else if (t && t->kind == TokenKind::AbsoluteTime) {
    ms_ = t->value;
  } else if (!t || t->kind != TokenKind::SameTime) {
    Diverge();
  }
}

std::optional<Token> TapePlayer::Expect(TokenKind kind) {
  const std::optional<Token> t = cursor_.Peek();
  if (!t || t->kind != kind || keysUpLeft_ > 0) {
    Diverge();
    return std::nullopt;
  }
  return cursor_.Next();
}

std::optional<Token> TapePlayer::ExpectTable(bool entered) {
  const std::optional<Token> t = Expect(TokenKind::HiscoreTable);
  if (t && (t->value != static_cast<int>(HiscoreRead::Read)) != entered) {
    Diverge();
    return std::nullopt;
  }
  return t;
}

void TapePlayer::AfterStep(Game& game) {
  if (diverged_) return;
  std::optional<Token> t = cursor_.Peek();
  const bool readingLeft = keysUpLeft_ > 0 || (t && t->kind != TokenKind::Pass && t->kind != TokenKind::Menu &&
                                               t->kind != TokenKind::Checksum && t->kind != TokenKind::End);
  if (readingLeft) {
    Diverge();
    return;
  }
  // Records of earlier builds hold a check of their own after the game's.
  while (t && t->kind == TokenKind::Checksum) {
    cursor_.Next();
    if (static_cast<std::uint32_t>(t->value) != WorldChecksum(game.world)) {
      Diverge();
      return;
    }
    t = cursor_.Peek();
  }
  if (t && t->kind == TokenKind::End) {
    cursor_.Next();
    Finish(game);
  }
}

// The step under way still runs on after this, so the result is saved now. Start must have set
// game_ before.
void TapePlayer::Diverge() {
  if (done_) return;
  diverged_ = true;
  done_ = true;
  result_ = ended_.value_or(ResultOf(game_->world));
}

void TapePlayer::Finish(const Game& game) {
  if (done_) return;
  done_ = true;
  result_ = ended_.value_or(ResultOf(game.world));
  // A different result counts as out of step even when the readings matched.
  if (result_ != tape_.result) diverged_ = true;
}

}  // namespace quarzel::tape

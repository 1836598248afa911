#include "editor/test_play.h"

#include <QMessageBox>
#include <QScopeGuard>
#include <QTemporaryDir>

#include "core/core_game.h"
#include "desktop/desktop_app.h"
#include "desktop/message_texts.h"
#include "desktop/preferences.h"
#include "desktop/replay_window.h"
#include "desktop/sdl_devices.h"
#include "desktop/sdl_sound.h"
#include "desktop/texts.h"
#include "editor/pack_file.h"
#include "headless/headless_run.h"
#include "headless/tape_replay.h"
#include "tape/tape_reader.h"
#include "world/text_codec.h"

namespace quarzel::editor {

using desktop::Texts;

std::optional<std::string> SolutionFromTapes(const std::filesystem::path& tapes, const std::filesystem::path& pack) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(tapes, error)) {
    if (entry.path().extension() != ".qztape") continue;
    if (std::optional<std::string> script = headless::ProvenSolution(entry.path(), 1, pack)) return script;
  }
  return std::nullopt;
}

std::filesystem::path SolutionFile(const std::filesystem::path& pack, int levelIndex) {
  std::string number = std::to_string(levelIndex + 1);
  // Pads to two digits: index 4 of "packs/cave.quarzel" gives "packs/cave/05.keys", index 99 gives
  // "100.keys".
  if (number.size() < 2) number.insert(0, "0");
  return pack.parent_path() / pack.stem() / (number + ".keys");
}

PackResult<std::filesystem::path> WriteLevelAlone(const PackDocument& pack, int levelIndex,
                                                  const std::filesystem::path& folder, const SideTexts* side) {
  PackDocument single = pack;
  single.levels = {pack.levels.at(static_cast<std::size_t>(levelIndex))};
  std::filesystem::path file = folder / "test-play.quarzel";
  if (const PackResult<> written = SavePack(single, file); !written) return written.failure();
  if (side != nullptr) {
    if (const PackResult<> written = side->SaveEntryAlone(levelIndex, file); !written) return written.failure();
  }
  return file;
}

namespace {

// The tape of the key script played on the level alone, written in `folder`.
// The headless game's reasons are its own words.
PackResult<tape::Tape> TapeOfSolution(const PackDocument& pack, const SideTexts& side, int levelIndex,
                                      const std::string& script, const std::filesystem::path& folder) {
  const PackResult<std::filesystem::path> file = WriteLevelAlone(pack, levelIndex, folder, &side);
  if (!file) return file.failure();
  // The seed the solution was found and written with.
  const Result<std::string> recorded = headless::RecordKeyScript(script, *file, 1);
  if (!recorded) return MessageFailure{{MessageId::SystemWords, {recorded.error()}}};
  Result<tape::Tape> tape = tape::ParseTape(*recorded);
  if (!tape) return MessageFailure{{MessageId::SystemWords, {tape.error()}}};
  tape->start.packPath = PathToUtf8(*file);
  return std::move(*tape);
}

}  // namespace

bool WatchSolution(const PackDocument& pack, const SideTexts& side, int levelIndex, const std::string& script,
                   const std::filesystem::path& dataFolder) {
  QTemporaryDir folder;
  const std::filesystem::path temp = PathFromUtf8(folder.path().toStdString());
  const PackResult<tape::Tape> tape = folder.isValid() ? TapeOfSolution(pack, side, levelIndex, script, temp)
                                                       : MessageFailure{MessageId::NoScratchFolder};
  if (!tape) {
    QMessageBox::warning(nullptr, Texts::tr("Решение"),
                         Texts::tr("Не удалось показать решение: %1").arg(desktop::ShownText(tape.error())));
    return false;
  }
  GameFolders folders;
  folders.program = dataFolder;
  folders.userData = temp;
  desktop::SdlDevices devices({});
  desktop::SdlSound sound(devices);
  const desktop::Preferences preferences = desktop::LoadPreferences(desktop::PreferencesFile());
  desktop::PlayTapeInWindow(*tape, folders, sound, {preferences.zoom, preferences.fullScreen, preferences.fillView}, 0,
                            true);
  return true;
}

std::optional<std::string> TestPlay(const PackDocument& pack, const SideTexts& side, int levelIndex,
                                    const std::filesystem::path& dataFolder) {
  // One game window at a time, from any editor window: the loop of a second
  // one would hold the first still until it closed.
  static bool playing = false;
  if (playing) return std::nullopt;
  playing = true;
  const auto done = qScopeGuard([] { playing = false; });
  QTemporaryDir folder;
  const std::filesystem::path temp = PathFromUtf8(folder.path().toStdString());
  const PackResult<std::filesystem::path> written =
      folder.isValid() ? WriteLevelAlone(pack, levelIndex, temp, &side) : MessageFailure{MessageId::NoScratchFolder};
  if (!written) {
    QMessageBox::warning(
        nullptr, Texts::tr("Проверка игрой"),
        Texts::tr("Не удалось записать уровень для игры: %1").arg(desktop::ShownText(written.error())));
    return std::nullopt;
  }
  GameFolders folders;
  folders.program = dataFolder;
  folders.userData = temp;  // hiscores and tapes of the test pack, thrown away with it
  desktop::PlayInGameWindow(folders, PathToUtf8(*written));
  return SolutionFromTapes(temp / "tapes", *written);
}

}  // namespace quarzel::editor

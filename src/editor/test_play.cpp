#include "editor/test_play.h"

#include <QMessageBox>
#include <QScopeGuard>
#include <QTemporaryDir>

#include "core/core_game.h"
#include "desktop/desktop_app.h"
#include "desktop/texts.h"
#include "editor/pack_file.h"
#include "headless/tape_replay.h"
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
  if (number.size() < 2) number.insert(0, "0");
  return pack.parent_path() / pack.stem() / (number + ".keys");
}

std::optional<std::string> TestPlay(const PackDocument& pack, int levelIndex, const std::filesystem::path& dataFolder) {
  // One game window at a time, from any editor window: the loop of a second
  // one would hold the first still until it closed.
  static bool playing = false;
  if (playing) return std::nullopt;
  playing = true;
  const auto done = qScopeGuard([] { playing = false; });
  QTemporaryDir folder;
  const std::filesystem::path temp = PathFromUtf8(folder.path().toStdString());
  PackDocument single = pack;
  single.levels = {pack.levels.at(static_cast<std::size_t>(levelIndex))};
  const std::filesystem::path file = temp / "test-play.quarzel";
  const Result<> written = folder.isValid() ? SavePack(single, file) : Failure{"нет временной папки"};
  if (!written) {
    QMessageBox::warning(
        nullptr, Texts::tr("Проверка игрой"),
        Texts::tr("Не удалось записать уровень для игры: %1").arg(QString::fromStdString(written.error())));
    return std::nullopt;
  }
  GameFolders folders;
  folders.program = dataFolder;
  folders.userData = temp;  // hiscores and tapes of the test pack, thrown away with it
  desktop::PlayInGameWindow(folders, PathToUtf8(file));
  return SolutionFromTapes(temp / "tapes", file);
}

}  // namespace quarzel::editor

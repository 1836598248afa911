#include "editor/test_play.h"

#include <QMessageBox>
#include <QScopeGuard>
#include <QTemporaryDir>

#include "core/core_game.h"
#include "desktop/desktop_app.h"
#include "editor/pack_file.h"
#include "world/text_codec.h"

namespace quarzel::editor {

void TestPlay(const PackDocument& pack, int levelIndex, const std::filesystem::path& dataFolder) {
  // One game window at a time, from any editor window: the loop of a second
  // one would hold the first still until it closed.
  static bool playing = false;
  if (playing) return;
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
        nullptr, QStringLiteral("Проверка игрой"),
        QStringLiteral("Не удалось записать уровень для игры: %1").arg(QString::fromStdString(written.error())));
    return;
  }
  GameFolders folders;
  folders.program = dataFolder;
  folders.userData = temp;  // hiscores of the test pack, thrown away with it
  desktop::PlayInGameWindow(folders, PathToUtf8(file));
}

}  // namespace quarzel::editor

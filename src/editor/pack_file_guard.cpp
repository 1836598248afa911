#include "editor/pack_file_guard.h"

#include <QStandardPaths>
#include <iostream>

#include "desktop/texts.h"
#include "editor/russian_buttons.h"
#include "world/text_codec.h"

namespace quarzel::editor {

using desktop::Texts;

namespace {

QString Shown(const std::filesystem::path& file) {
  return QString::fromStdString(PathToUtf8(file));
}

QString Title() {
  return Texts::tr("Редактор уровней Quarzel");
}

}  // namespace

PackFileGuard::PackFileGuard(PackModel& model, SideTexts& side, QWidget& window, std::function<int()> currentLevel)
    : model_(model), side_(side), window_(window), currentLevel_(std::move(currentLevel)) {
  connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &PackFileGuard::FileChanged);
  connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &PackFileGuard::FileChanged);
}

void PackFileGuard::Track(const std::filesystem::path& file, const PackVersion& version) {
  file_ = file;
  version_ = version;
  toldChange_.reset();
  sideChangeTold_ = false;
  recoveredFrom_.reset();
  if (const QStringList watched = watcher_.files() + watcher_.directories(); !watched.isEmpty())
    watcher_.removePaths(watched);
  Watch();
}

void PackFileGuard::Watch() {
  if (file_.empty()) return;
  const std::filesystem::path folder = file_.parent_path().empty() ? "." : file_.parent_path();
  for (const std::filesystem::path& path : {file_, SideFile(file_, side_.Language()), folder}) {
    const QString shown = Shown(path);
    std::error_code missing;
    if (!watcher_.files().contains(shown) && !watcher_.directories().contains(shown) &&
        std::filesystem::exists(path, missing))
      watcher_.addPath(shown);
  }
}

void PackFileGuard::FileChanged() {
  // A file renamed over the old one, or one that appeared, is watched anew.
  Watch();
  PackChanged();
  SideFileChanged();
}

void PackFileGuard::PackChanged() {
  if (file_.empty() || !ChangedSince(file_, version_) || (toldChange_ && !ChangedSince(file_, *toldChange_))) return;
  PackVersion onDisk;
  PackResult<PackDocument> changed = OpenPack(file_, &onDisk);
  if (!changed) return;  // a save asks before it writes over what is there
  toldChange_ = onDisk;
  const auto answer =
      Ask(&window_, Title(),
          Texts::tr("Набор «%1» изменён на диске другой программой. Перечитать его? Ваши правки останутся в истории "
                    "отмен. «Нет» оставит ваш вариант; сохранение спросит, записать ли его поверх.")
              .arg(Shown(file_)),
          QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
  if (answer != QMessageBox::Yes) return;
  version_ = onDisk;
  // The side file names the levels of the pack on disk.
  const QString text = Texts::tr("Набор с диска");
  model_.UndoStack().beginMacro(text);
  model_.ReplaceDocument(std::move(*changed), text, currentLevel_());
  side_.ReadAgain(text);
  model_.UndoStack().endMacro();
  model_.UndoStack().setClean();
}

void PackFileGuard::SideFileChanged() {
  if (side_.File().empty() || !side_.ChangedOnDisk()) {
    sideChangeTold_ = false;
    return;
  }
  const bool wasClean = model_.UndoStack().isClean();
  if (side_.HasUnsavedEdits()) {
    if (sideChangeTold_) return;
    sideChangeTold_ = true;
    const auto answer = Ask(&window_, Title(),
                            Texts::tr("Файл названий и подсказок на другом языке «%1» изменён на диске другой "
                                      "программой. Перечитать его? Ваши правки останутся в истории отмен.")
                                .arg(Shown(side_.File())),
                            QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    if (answer != QMessageBox::Yes) return;
  }
  sideChangeTold_ = false;
  side_.ReadAgain(Texts::tr("Названия и подсказки с диска"));
  // What is shown is what the files hold once more.
  if (wasClean) model_.UndoStack().setClean();
}

bool PackFileGuard::MayWrite(const std::filesystem::path& file) {
  if (file != file_ || !ChangedSince(file, version_)) return true;
  return Ask(&window_, Title(),
             Texts::tr("Набор «%1» изменён на диске с тех пор, как вы его открыли или сохранили. Записать ваш "
                       "вариант поверх?")
                 .arg(Shown(file)),
             QMessageBox::Save | QMessageBox::Cancel, QMessageBox::Cancel) == QMessageBox::Save;
}

void PackFileGuard::Saved(const std::filesystem::path& file, const PackVersion& version) {
  Discarded();
  Track(file, version);
}

void PackFileGuard::Discarded() {
  if (recoveredFrom_) RemoveRecovery(*recoveredFrom_);
  recoveredFrom_.reset();
}

std::filesystem::path PackFileGuard::RecoveryPack() const {
  if (!file_.empty()) return file_;
  // A pack without a name yet has its recovery copy in the player's pack folder.
  const QString shared = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  return PathFromUtf8(shared.toStdString()) / "quarzel" / "packs" / "unsaved.quarzel";
}

bool PackFileGuard::OfferRecovery(const std::filesystem::path& pack) {
  const std::filesystem::path target = pack.empty() ? RecoveryPack() : pack;
  std::optional<PackDocument> recovered = ReadRecovery(target);
  if (!recovered) return false;
  const auto answer = Ask(&window_, Title(),
                          Texts::tr("Редактор был закрыт, не сохранив изменений в наборе; они остались в копии "
                                    "«%1». Восстановить их? «Нет» удалит копию.")
                              .arg(Shown(RecoveryFile(target))),
                          QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
  if (answer != QMessageBox::Yes) {
    RemoveRecovery(target);
    return false;
  }
  // The copy goes when its edits are saved or discarded.
  model_.Reset(std::move(*recovered));
  model_.UndoStack().resetClean();
  recoveredFrom_ = target;
  return true;
}

void PackFileGuard::KeepUnsavedEdits() {
  if (model_.UndoStack().isClean()) return;
  if (const auto kept = WriteRecovery(model_.Document(), RecoveryPack()); !kept)
    std::cerr << "quarzel-edit: the unsaved edits are lost: " << kept.error() << '\n';
}

}  // namespace quarzel::editor

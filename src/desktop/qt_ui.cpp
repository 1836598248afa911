#include "desktop/qt_ui.h"

#include <QApplication>
#include <QDesktopServices>
#include <QListWidget>
#include <QProcess>
#include <QShortcut>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>

#include "desktop/dialogs/about_dialog.h"
#include "desktop/dialogs/hiscores_dialog.h"
#include "desktop/dialogs/level_dialog.h"
#include "desktop/dialogs/packs_dialog.h"
#include "desktop/dialogs/stats_dialog.h"
#include "desktop/dialogs/text_dialogs.h"
#include "desktop/message_texts.h"
#include "desktop/progress_marks.h"
#include "desktop/texts.h"
#include "world/text_codec.h"

namespace quarzel::desktop {
namespace {

// Plain-text editors tried, in order, when the desktop has no opener for the file.
const char* const kKnownEditors[] = {"gnome-text-editor", "gedit",   "kate", "kwrite", "mousepad", "xed", "pluma",
                                     "featherpad",        "leafpad", "geany"};

}  // namespace

QtUi::QtUi(QWidget* dialogParent, std::filesystem::path dataFolder, TextSink setCaption, TextSink showStatus)
    : art_(dataFolder),
      dataFolder_(std::move(dataFolder)),
      setCaption_(std::move(setCaption)),
      showStatus_(std::move(showStatus)),
      parent_(dialogParent) {}

void QtUi::Run(QDialog& dialog) {
  if (!closing_ && !held_) dialog.exec();
}

void QtUi::CloseAllDialogs() {
  // Set first: when the dialogs' loops return, the game's code goes on and may ask for another
  // dialog, which Run then skips.
  closing_ = true;
  // Each cancelled dialog leaves its own loop; the one below it is next.
  for (QWidget* open = QApplication::activeModalWidget(); open != nullptr; open = QApplication::activeModalWidget()) {
    if (auto* dialog = qobject_cast<QDialog*>(open)) {
      dialog->reject();
    } else {
      open->close();
    }
    // A widget that is still the active modal one after reject or close would be found again
    // without end; hiding it lets the loop go on.
    if (open == QApplication::activeModalWidget()) open->hide();
  }
}

void QtUi::SetCaption(const std::string& caption) {
  if (setCaption_) setCaption_(caption);
}

void QtUi::ShowStatus(const std::string& line) {
  if (showStatus_) showStatus_(line);
}

void QtUi::ShowMessage(MessageId title, const Message& text) {
  ShowMessage(ShownText(title), ShownText(text));
}

void QtUi::ShowMessage(const QString& title, const QString& text) {
  MessageDialog dialog(parent_, art_);
  dialog.SetTitle(title);
  dialog.SetText(text);
  Run(dialog);
}

std::string QtUi::AskText(MessageId title, MessageId text) {
  InputDialog dialog(parent_, art_);
  dialog.SetTitle(ShownText(title));
  dialog.SetText(ShownText(text));
  Run(dialog);
  if (const std::optional<QString> entered = dialog.EnteredText()) enteredText_ = entered->toStdString();
  return enteredText_;
}

void QtUi::ShowHiscores(const HiscoreTable& table) {
  HiscoresDialog dialog(parent_, art_, table);
  Run(dialog);
}

std::optional<std::int16_t> QtUi::ChooseLevel(const std::string& packFile, std::int16_t levelNumber) {
  const std::filesystem::path pack = PathFromUtf8(packFile);
  const QStringList marks = LevelMarks(pack, ReadProgress(progressFile_));
  LevelDialog dialog(parent_, art_, pack, levelNumber, marks);
  QShortcut watch(QKeySequence(Qt::Key_F7), &dialog);
  QObject::connect(&watch, &QShortcut::activated, &dialog, [&] {
    const auto* list = dialog.findChild<QListWidget*>("lstLevNum");
    const int row = list != nullptr ? list->currentRow() : -1;
    if (row >= 0 && row < marks.size() && !marks[row].isEmpty() && watchRecord_)
      watchRecord_(pack, static_cast<std::int16_t>(row + 1));
  });
  Run(dialog);
  return dialog.ChosenLevel();
}

PackChoice QtUi::ChoosePack(const std::vector<std::string>& packFiles) {
  const ProgressTable progress = ReadProgress(progressFile_);
  QStringList names;
  QStringList marks;
  for (const std::string& name : packFiles) {
    names << QString::fromStdString(name);
    // A bare name is a pack of the program folder.
    marks << PackMark(dataFolder_ / PathFromUtf8(name), progress);
  }
  PacksDialog dialog(parent_, art_, names, marks);
  Run(dialog);
  return dialog.Choice();
}

void QtUi::ShowStats(const QStringList& lines) {
  StatsDialog dialog(parent_, art_, lines);
  Run(dialog);
}

void QtUi::ShowAbout() {
  AboutDialog dialog(parent_, art_);
  Run(dialog);
}

Result<> QtUi::OpenInEditor(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error))
    return Failure{desktop::Texts::tr("файл не найден.").toStdString()};
  const QString path = QString::fromStdString(PathToUtf8(file));
  // The path goes to the editor as one argument, never through a shell.
  if (QDesktopServices::openUrl(QUrl::fromLocalFile(path))) return Done();
  for (const char* editor : kKnownEditors) {
    const QString program = QStandardPaths::findExecutable(editor);
    if (!program.isEmpty() && QProcess::startDetached(program, {path})) return Done();
  }
  return Failure{desktop::Texts::tr("не найден текстовый редактор.").toStdString()};
}

}  // namespace quarzel::desktop

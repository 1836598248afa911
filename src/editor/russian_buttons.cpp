#include "editor/russian_buttons.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QLocale>
#include <QPushButton>
#include <QTranslator>

#include "desktop/texts.h"

namespace quarzel::editor {

using desktop::Texts;

QString ButtonText(QMessageBox::StandardButton button) {
  switch (button) {
    case QMessageBox::Ok: return QStringLiteral("OK");
    case QMessageBox::Yes: return Texts::tr("Да");
    case QMessageBox::No: return Texts::tr("Нет");
    case QMessageBox::Cancel: return Texts::tr("Отмена");
    case QMessageBox::Save: return Texts::tr("Сохранить");
    case QMessageBox::Discard: return Texts::tr("Не сохранять");
    default: return {};
  }
}

void NameButtons(QDialogButtonBox& buttons) {
  for (QAbstractButton* button : buttons.buttons()) {
    // Both classes give their standard buttons the same numeric values, so one table serves for
    // both.
    const auto kind = static_cast<QMessageBox::StandardButton>(buttons.standardButton(button));
    if (const QString text = ButtonText(kind); !text.isEmpty()) button->setText(text);
  }
}

QMessageBox::StandardButton Ask(QWidget* parent, const QString& title, const QString& text,
                                QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton) {
  QMessageBox box(QMessageBox::Question, title, text, buttons, parent);
  box.setDefaultButton(defaultButton);
  for (QAbstractButton* button : box.buttons()) {
    if (const QString name = ButtonText(box.standardButton(button)); !name.isEmpty()) button->setText(name);
  }
  return static_cast<QMessageBox::StandardButton>(box.exec());
}

QString AskPackFile(QWidget* parent, const QString& title, const QString& start, const QString& filter,
                    QFileDialog::AcceptMode mode) {
  QFileDialog dialog(parent, title, start, filter);
  dialog.setAcceptMode(mode);
  dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  // Qt's own question would speak English without its translation.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setLabelText(QFileDialog::LookIn, Texts::tr("Папка:"));
  dialog.setLabelText(QFileDialog::FileName, Texts::tr("Имя файла:"));
  dialog.setLabelText(QFileDialog::FileType, Texts::tr("Тип файлов:"));
  dialog.setLabelText(QFileDialog::Accept,
                      mode == QFileDialog::AcceptOpen ? Texts::tr("Открыть") : ButtonText(QMessageBox::Save));
  dialog.setLabelText(QFileDialog::Reject, ButtonText(QMessageBox::Cancel));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().front();
}

void LoadQtTranslation(QCoreApplication& app) {
  // Installing does not pass ownership, so the application is the parent and keeps the translator
  // alive while it is in use.
  auto* translator = new QTranslator(&app);
  if (translator->load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(translator);
  } else {
    // Without this, the unused translator would stay until the application ends.
    delete translator;
  }
}

}  // namespace quarzel::editor

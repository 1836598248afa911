#pragma once

// Qt's standard buttons and file dialogs speak English unless Qt's own
// translation is installed; the editor names the ones it shows in its own
// language either way (Russian, or the translation the player chose).

#include <QFileDialog>
#include <QMessageBox>

class QCoreApplication;
class QDialogButtonBox;

namespace quarzel::editor {

// The text of a standard button in the editor's language; empty for one the editor does not use.
QString ButtonText(QMessageBox::StandardButton button);

void NameButtons(QDialogButtonBox& buttons);

// A question box whose buttons read in the editor's language; returns the button chosen.
QMessageBox::StandardButton Ask(QWidget* parent, const QString& title, const QString& text,
                                QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton);

// The file chosen in a file dialog (empty: none) whose labels and buttons
// read in the editor's language; `mode` opens an existing file or names one
// to save, without a question over a file that is there.
QString AskPackFile(QWidget* parent, const QString& title, const QString& start, const QString& filter,
                    QFileDialog::AcceptMode mode);

// Loads Qt's own Russian texts (file dialogs) when the system has them.
void LoadQtTranslation(QCoreApplication& app);

}  // namespace quarzel::editor

#pragma once

// Qt's standard buttons speak English unless Qt's own translation is
// installed; the editor names the ones it shows in Russian either way.

#include <QMessageBox>

class QCoreApplication;
class QDialogButtonBox;

namespace quarzel::editor {

// The Russian text of a standard button; empty for one the editor does not use.
QString RussianButtonText(QMessageBox::StandardButton button);

void NameButtonsInRussian(QDialogButtonBox& buttons);

// A question box whose buttons read in Russian; returns the button chosen.
QMessageBox::StandardButton Ask(QWidget* parent, const QString& title, const QString& text,
                                QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton);

// Loads Qt's own Russian texts (file dialogs) when the system has them.
void LoadQtTranslation(QCoreApplication& app);

}  // namespace quarzel::editor

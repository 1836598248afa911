#pragma once

#include <QStringList>

#include "core/ports.h"
#include "desktop/dialogs/dialog_look.h"

class QListWidget;

namespace quarzel::desktop {

// The pack chooser ("Выберите набор уровней") over the given pack files.
class PacksDialog : public GameDialog {
  Q_OBJECT
 public:
  // `marks`, where given, follow the packs' entries.
  PacksDialog(QWidget* parent, const DialogArt& art, const QStringList& packFiles, const QStringList& marks = {});

  // Closed until OK (with an entry selected) or Cancel ends the dialog.
  const PackChoice& Choice() const { return choice_; }

 protected:
  bool KeyPressed(QKeyEvent& event) override;

 private:
  void Ok();
  void Cancel();

  QListWidget* files_;
  PackChoice choice_;
};

}  // namespace quarzel::desktop

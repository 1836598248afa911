#pragma once

#include <QStringList>

#include "desktop/dialogs/dialog_look.h"

namespace quarzel::desktop {

// The statistics of the pack played now (Ctrl+T): a line a level, in a list
// that scrolls for a pack of many levels.
class StatsDialog : public GameDialog {
  Q_OBJECT
 public:
  StatsDialog(QWidget* parent, const DialogArt& art, const QStringList& lines);

 protected:
  // Closes as the hiscore table does, also while the list has the focus.
  bool KeyPressed(QKeyEvent& event) override;
};

}  // namespace quarzel::desktop

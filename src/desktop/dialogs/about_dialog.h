#pragma once

#include "desktop/dialogs/dialog_look.h"

namespace quarzel::desktop {

// "О программе": the game's title, how to play, and a credit line.
class AboutDialog : public GameDialog {
  Q_OBJECT
 public:
  AboutDialog(QWidget* parent, const DialogArt& art);
};

}  // namespace quarzel::desktop

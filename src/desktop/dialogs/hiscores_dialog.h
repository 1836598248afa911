#pragma once

#include "desktop/dialogs/dialog_look.h"
#include "persist/hiscore_table.h"

namespace quarzel::desktop {

// The pack's table of the five best results ("Таблица рекордов").
class HiscoresDialog : public GameDialog {
  Q_OBJECT
 public:
  HiscoresDialog(QWidget* parent, const DialogArt& art, const HiscoreTable& table);

 protected:
  // Return, Enter and Space close it as well as Escape does.
  bool KeyPressed(QKeyEvent& event) override;
};

}  // namespace quarzel::desktop

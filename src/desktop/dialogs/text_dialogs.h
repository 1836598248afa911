#pragma once

#include <QString>
#include <optional>

#include "desktop/dialogs/dialog_look.h"

class QLineEdit;

namespace quarzel::desktop {

// What the message box and the name-entry box share: a title whose
// underline follows its width, and a wrapped message text.
class TextDialog : public GameDialog {
  Q_OBJECT
 public:
  // The title centred on the layout's title centre, the underline 3 1/3 pixels
  // wider than it on each side.
  void SetTitle(const QString& title);
  // Wraps at word boundaries; CR LF starts a new line; what does not fit is cut off.
  void SetText(const QString& text);

 protected:
  struct Layout {
    QString caption;
    QSize size;
    QPoint icon;
    int titleCentre;
    int titleTop;
    int underlineY;
    QRect text;
  };
  TextDialog(QWidget* parent, const DialogArt& art, const Layout& layout);

 private:
  ShadowTitle* title_;
  QLabel* text_;
  int titleCentre_;
};

// "Сообщение": any key or OK closes it.
class MessageDialog : public TextDialog {
  Q_OBJECT
 public:
  MessageDialog(QWidget* parent, const DialogArt& art);

 protected:
  bool KeyPressed(QKeyEvent& event) override;
};

// "Ввод": asks for a line of text. Enter or OK takes it, Escape takes empty
// text; the window's close control takes nothing.
class InputDialog : public TextDialog {
  Q_OBJECT
 public:
  InputDialog(QWidget* parent, const DialogArt& art);
  std::optional<QString> EnteredText() const { return entered_; }

 protected:
  bool KeyPressed(QKeyEvent& event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void Ok();

  QLineEdit* edit_;
  std::optional<QString> entered_;
};

}  // namespace quarzel::desktop

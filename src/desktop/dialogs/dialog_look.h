#pragma once

// The look all the game's dialogs share: a fixed-size modal window without
// a taskbar button, opened over the middle of the game window, a stretched
// paper background, a blue title with a black shadow and a double
// underline, and bordered labels used as buttons.

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QString>
#include <QWidget>

#include "desktop/dialogs/dialog_art.h"

class QKeyEvent;
class QListWidget;

namespace quarzel::desktop {

// Fonts by their sizes in points at 96 dots per inch, the resolution at which
// the dialogs' layouts are given in pixels.
QFont GothicFont(double points, bool bold = false);
QFont SansFont(double points);
QFont CopperplateFont(double points);

// Sets one colour of a widget's palette.
void Recolour(QWidget& widget, QPalette::ColorRole role, const QColor& colour);

inline const QColor kTitleBlue{0, 0, 255};
inline const QColor kButtonNavy{0, 0, 128};
inline const QColor kDarkBlue{0, 0, 192};
inline const QColor kListGrey{128, 128, 128};
inline const QColor kLightGrey{224, 224, 224};

// A title: the text in blue in front of a black copy one pixel to its right.
class ShadowTitle : public QWidget {
  Q_OBJECT
 public:
  ShadowTitle(const QString& text, QWidget* parent);
  void SetText(const QString& text);
  QString Text() const { return text_; }
  // The blue text's horizontal extent, in the parent's coordinates.
  int TextLeft() const { return x(); }
  int TextRight() const { return x() + textWidth_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
  int textWidth_ = 0;
};

// A label with a single-line border and centred navy text that acts as a
// button; it answers a click of the left mouse button and nothing else.
class DialogButton : public QWidget {
  Q_OBJECT
 public:
  DialogButton(const QString& text, QWidget* parent);
  QString Text() const { return text_; }

 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QString text_;
  bool pressed_ = false;
};

class GameDialog : public QDialog {
  Q_OBJECT
 public:
  // The title's underline, blue with a black line one pixel below it.
  double UnderlineLeft() const { return underlineLeft_; }
  double UnderlineRight() const { return underlineRight_; }
  int UnderlineY() const { return underlineY_; }

 protected:
  // `size` is the client area; `backing` shows where the background picture
  // does not cover.
  GameDialog(QWidget* parent, const DialogArt& art, const QString& caption, QSize size,
             QColor backing = QColor(205, 212, 224));

  ShadowTitle* AddTitle(const QString& text, QPoint topLeft);
  void SetUnderline(double left, double right, int y);
  DialogButton* AddButton(const QString& text, const QRect& geometry, const char* name);
  QLabel* AddPicture(const QPixmap& picture, const QRect& geometry, const char* name);
  QLabel* AddText(const QString& text, QPoint topLeft, const QFont& font, QColor colour, const char* name);
  // A grey single-selection list.
  QListWidget* AddList(const QRect& geometry, const QFont& font, const char* name);
  void AddIcon(QPoint topLeft);
  void AddEmblem(const QRect& geometry);

  // Sees every key pressed in the dialog before its controls do; true when
  // the key has been dealt with.
  virtual bool KeyPressed(QKeyEvent& /*event*/) { return false; }
  // For a dialog that only shows something: Return, Enter and Space close it
  // as OK does. Space is also the game's key, and one held since before the
  // dialog opened only repeats, so a repeat is passed over.
  bool AcceptOnConfirmKey(const QKeyEvent& event);

  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

  const DialogArt& art_;

 private:
  // Over the middle of the game window (of the screen without one), on the screen.
  void CentreOverGame();

  QPixmap background_;
  QColor backing_;
  double underlineLeft_ = 0;
  double underlineRight_ = 0;
  int underlineY_ = -1;
};

}  // namespace quarzel::desktop

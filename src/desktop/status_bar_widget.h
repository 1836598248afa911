#pragma once

#include <QFont>
#include <QImage>
#include <QString>
#include <QWidget>

namespace quarzel::desktop {

// The bar along the bottom of the window: black, the counters in blue, a
// crystal and a figure as the only labels.
class StatusBarWidget : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kHeight = 25;
  static constexpr int kCrystalIconX = 108;
  static constexpr int kPlayerIconX = 320;

  StatusBarWidget(QImage crystalIcon, QImage playerIcon, QWidget* parent);

  void ShowLine(const QString& line);

  // The bold face at the largest size at which every count fits beside its
  // icon.
  static QFont FitFont();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage crystalIcon_;
  QImage playerIcon_;
  QFont font_;
  QString line_;
};

}  // namespace quarzel::desktop

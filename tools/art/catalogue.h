#pragma once

#include <QImage>
#include <QString>
#include <vector>

namespace quarzel::art {

// One generated picture: where it lies under the assets folder and what it shows.
struct Picture {
  QString path;
  QString label;
  QImage image;
};

// Every picture the game loads, in a fixed order.
std::vector<Picture> AllPictures();

}  // namespace quarzel::art

// Paints the game's sprites, icons and dialog pictures.
//
//   quarzel-gen-art ASSETS_DIR                 write every picture under ASSETS_DIR
//   quarzel-gen-art --check ASSETS_DIR         compare them with what is there
//   quarzel-gen-art --contact-sheet SHEET.png  write a review sheet of them all
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>

#include "catalogue.h"
#include "contact_sheet.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: quarzel-gen-art [--check] ASSETS_DIR\n"
               "       quarzel-gen-art --contact-sheet SHEET.png\n");
  return 2;
}

bool SamePixels(const QImage& a, const QImage& b) {
  return a.size() == b.size() && a.convertToFormat(QImage::Format_ARGB32) == b.convertToFormat(QImage::Format_ARGB32);
}

int Write(const QString& root, const std::vector<quarzel::art::Picture>& pictures) {
  for (const auto& picture : pictures) {
    const QString path = QDir(root).filePath(picture.path);
    if (!QDir().mkpath(QFileInfo(path).path()) || !picture.image.save(path, "PNG")) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
      return 1;
    }
  }
  return 0;
}

int Check(const QString& root, const std::vector<quarzel::art::Picture>& pictures) {
  int stale = 0;
  for (const auto& picture : pictures) {
    const QString path = QDir(root).filePath(picture.path);
    if (!SamePixels(QImage(path), picture.image)) {
      std::fprintf(stderr, "%s differs from what the generator paints\n", qPrintable(path));
      ++stale;
    }
  }
  return stale == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  QStringList args;
  for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
  if (args.size() == 2 && args[0] == "--contact-sheet") {
    // Only the sheet's labels need fonts, and so an application; never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return quarzel::art::ContactSheet(quarzel::art::AllPictures()).save(args[1], "PNG") ? 0 : 1;
  }
  if (args.size() == 2 && args[0] == "--check") return Check(args[1], quarzel::art::AllPictures());
  if (args.size() == 1 && !args[0].startsWith("--")) return Write(args[0], quarzel::art::AllPictures());
  return Usage();
}

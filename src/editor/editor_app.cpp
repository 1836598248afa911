#include "editor/editor_app.h"

#include <QApplication>
#include <iostream>
#include <string_view>

#include "desktop/desktop_app.h"
#include "desktop/quiet_console.h"
#include "editor/editor_window.h"
#include "editor/pack_file.h"
#include "editor/russian_buttons.h"
#include "world/text_codec.h"

namespace quarzel::editor {
namespace {

constexpr char kUsage[] =
    "Usage: quarzel-edit [PACK]\n"
    "       quarzel-edit --convert IN OUT\n"
    "\n"
    "The level editor of Quarzel. Opens the level pack PACK (*.quarzel), or a\n"
    "new pack, in a window: the pack's levels, a canvas to paint each level\n"
    "with the game's sprites, its header lines as fields, the pack checker's\n"
    "findings as you draw, and F5 to play the level as it stands.\n"
    "\n"
    "Options:\n"
    "  --convert IN OUT  read the pack IN and write it to OUT as the editor\n"
    "                    saves it, without a window\n"
    "  --help            show this text\n";

std::filesystem::path ArgumentPath(const char* argument) {
  return PathFromUtf8(QString::fromLocal8Bit(argument).toStdString());
}

}  // namespace

int RunEditor(int argc, char** argv) {
  const std::string_view first = argc > 1 ? argv[1] : "";
  if (first == "--help") {
    std::cout << kUsage;
    return 0;
  }
  if (first == "--convert") {
    if (argc != 4) {
      std::cerr << "quarzel-edit: --convert takes two files, IN and OUT\n" << kUsage;
      return 2;
    }
    if (const Result<> converted = ConvertPack(ArgumentPath(argv[2]), ArgumentPath(argv[3])); !converted) {
      std::cerr << "quarzel-edit: " << converted.error() << '\n';
      return 1;
    }
    return 0;
  }
  if (argc > 2 || first.starts_with("--")) {
    std::cerr << kUsage;
    return 2;
  }
  desktop::HideRuntimeFolderNotice();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("quarzel-edit"));
  LoadQtTranslation(app);
  const std::filesystem::path dataFolder = desktop::DataFolder();
  EditorWindow window(dataFolder);
  if (argc == 2) {
    const std::filesystem::path file = ResolvePackArgument(ArgumentPath(argv[1]), dataFolder);
    // A pack that does not exist yet is begun under its name.
    std::error_code error;
    if (std::filesystem::exists(file, error)) {
      window.OpenFile(file);
    } else {
      window.NewPack(file);
    }
  }
  window.show();
  return QApplication::exec();
}

}  // namespace quarzel::editor

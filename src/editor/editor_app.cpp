#include "editor/editor_app.h"

#include <QApplication>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "desktop/close_signals.h"
#include "desktop/desktop_app.h"
#include "desktop/language.h"
#include "desktop/quiet_console.h"
#include "editor/editor_window.h"
#include "editor/pack_file.h"
#include "editor/russian_buttons.h"
#include "world/text_codec.h"

namespace quarzel::editor {
namespace {

constexpr char kUsage[] =
    "Usage: quarzel-edit [--language ru|en] [PACK]\n"
    "       quarzel-edit --convert IN OUT\n"
    "\n"
    "The level editor of Quarzel. Opens the level pack PACK (*.quarzel), or a\n"
    "new pack, in a window: the pack's levels, a canvas to paint each level\n"
    "with the game's sprites, its header lines as fields, the pack checker's\n"
    "findings as you draw, and F5 to play the level as it stands.\n"
    "\n"
    "Options:\n"
    "  --language L      show the texts in Russian (ru, the default) or English\n"
    "                    (en); the choice is kept for the editor and the game\n"
    "                    in ~/.config/quarzel/preferences.ini\n"
    "  --convert IN OUT  read the pack IN and write it to OUT as the editor\n"
    "                    saves it, without a window\n"
    "  --help            show this text\n";

// Arguments arrive in the local 8-bit encoding, while PathFromUtf8 needs UTF-8, hence the step
// through QString.
std::filesystem::path ArgumentPath(const char* argument) {
  return PathFromUtf8(QString::fromLocal8Bit(argument).toStdString());
}

}  // namespace

int RunEditor(int argc, char** argv) {
  // --language at the front, as the game takes it; the pack comes after it.
  std::optional<std::string> language;
  int shift = 0;
  if (argc > 2 && std::string_view(argv[1]) == "--language") {
    const std::string_view code = argv[2];
    if (code != "ru" && code != desktop::kEnglish) {
      std::cerr << "quarzel-edit: --language takes ru or en\n" << kUsage;
      return 2;
    }
    language = code == "ru" ? std::string() : std::string(code);
    shift = 2;
  }
  argc -= shift;
  char** const arguments = argv + shift;
  const std::string_view first = argc > 1 ? arguments[1] : "";
  if (first == "--help") {
    std::cout << kUsage;
    return 0;
  }
  if (first == "--convert") {
    if (argc != 4) {
      std::cerr << "quarzel-edit: --convert takes two files, IN and OUT\n" << kUsage;
      return 2;
    }
    if (const Result<> converted = ConvertPack(ArgumentPath(arguments[2]), ArgumentPath(arguments[3])); !converted) {
      std::cerr << "quarzel-edit: " << converted.error() << '\n';
      return 1;
    }
    return 0;
  }
  if (argc > 2 || first.starts_with("--")) {
    std::cerr << kUsage;
    return 2;
  }
  // Before the window: a close signal from now on saves the unsaved edits.
  desktop::InstallCloseSignals();
  desktop::HideRuntimeFolderNotice();
  int qtArgc = argc + shift;
  QApplication app(qtArgc, argv);
  QApplication::setApplicationName(QStringLiteral("quarzel-edit"));
  QGuiApplication::setDesktopFileName(QStringLiteral(QUARZEL_APP_ID ".Editor"));
  const std::filesystem::path dataFolder = desktop::DataFolder();
  desktop::DesktopOptions options;
  options.language = language;
  desktop::ChooseLanguage(options, dataFolder);
  // Qt's own dialogs speak Russian with the editor's Russian texts.
  if (desktop::CurrentLanguage().isEmpty()) LoadQtTranslation(app);
  EditorWindow window(dataFolder);
  if (argc == 2) {
    const std::filesystem::path file = ResolvePackArgument(ArgumentPath(arguments[1]), dataFolder);
    // A pack that does not exist yet is begun under its name.
    std::error_code error;
    if (std::filesystem::exists(file, error)) {
      window.OpenFile(file);
    } else {
      window.NewPack(file);
      window.OfferRecovery(file);
    }
  } else {
    window.OfferRecovery({});
  }
  window.show();
  return QApplication::exec();
}

}  // namespace quarzel::editor

#include "desktop/preferences.h"

#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "desktop/language.h"
#include "desktop/zoom.h"
#include "persist/atomic_file.h"
#include "world/regular_file.h"
#include "world/text_codec.h"

namespace quarzel::desktop {
namespace {

constexpr char kZoomKey[] = "window/zoom";
constexpr char kFullScreenKey[] = "window/fullScreen";
constexpr char kViewKey[] = "window/view";
constexpr char kFillView[] = "fill";
constexpr char kFixedView[] = "fixed";
constexpr char kLanguageKey[] = "text/language";

// Far more than the preferences ever take; a larger file is not ours.
constexpr std::streamsize kMaxPreferencesBytes = 64 * 1024;

// Told once a run: the game and the editor read the preferences more than once.
void SayNotReadable(const QString& file, const std::string& reason) {
  static bool told = false;
  if (told) return;
  told = true;
  std::cerr << QCoreApplication::applicationName().toStdString() << ": " << file.toStdString() << ": " << reason
            << "; the preferences are neither read from it nor saved to it\n";
}

// The bytes of the preferences file, read only when it is an ordinary file,
// since opening a pipe or a device may block for ever; empty when it is
// missing, nothing (said once) when it is something else.
std::optional<std::string> ReadStoredBytes(const QString& file) {
  RegularFileInput in(PathFromUtf8(file.toStdString()));
  if (in.Failure() == OpenFailure::Missing) return std::string();
  if (!in.IsOpen()) {
    SayNotReadable(file, in.Reason());
    return std::nullopt;
  }
  std::string bytes;
  bytes.resize(static_cast<std::size_t>(kMaxPreferencesBytes) + 1);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  if (in.ReadError() != 0) {
    SayNotReadable(file, std::strerror(in.ReadError()));
    return std::nullopt;
  }
  if (bytes.size() > static_cast<std::size_t>(kMaxPreferencesBytes)) {
    SayNotReadable(file, "larger than any preferences file");
    return std::nullopt;
  }
  return bytes;
}

// QSettings opens the file it is given by itself, so it is given only a
// private ordinary copy of what was read.
class PrivateCopy {
 public:
  explicit PrivateCopy(const std::string& bytes) {
    if (!file_.open()) return;
    opened_ = file_.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size()) &&
              file_.flush();
  }
  bool IsReady() const { return opened_; }
  QString Name() const { return file_.fileName(); }
  // What the copy holds now: QSettings writes a new file in its place, so
  // it is read again by name.
  std::optional<std::string> Bytes() const {
    QFile written(Name());
    if (!written.open(QIODevice::ReadOnly)) return std::nullopt;
    return written.readAll().toStdString();
  }

 private:
  QTemporaryFile file_;
  bool opened_ = false;
};

// Only the words the game itself writes count; anything else is the default.
std::optional<bool> ReadFlag(const QSettings& stored, const char* key) {
  const QVariant value = stored.value(key);
  if (value.typeId() != QMetaType::QString) return std::nullopt;
  if (value.toString() == QLatin1String("true")) return true;
  if (value.toString() == QLatin1String("false")) return false;
  return std::nullopt;
}

std::optional<bool> ReadFillView(const QSettings& stored) {
  const QVariant value = stored.value(kViewKey);
  if (value.typeId() != QMetaType::QString) return std::nullopt;
  if (value.toString() == QLatin1String(kFillView)) return true;
  if (value.toString() == QLatin1String(kFixedView)) return false;
  return std::nullopt;
}

std::optional<int> ReadZoom(const QSettings& stored) {
  const QVariant value = stored.value(kZoomKey);
  if (value.typeId() != QMetaType::QString) return std::nullopt;
  const QString text = value.toString();
  if (text.isEmpty() || text.size() > 2 || !std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); }))
    return std::nullopt;
  const int zoom = text.toInt();
  if (zoom < kMinZoom || zoom > kMaxZoom) return std::nullopt;
  return zoom;
}

Preferences ReadPreferences(const QSettings& stored) {
  Preferences preferences;
  preferences.zoom = ReadZoom(stored).value_or(preferences.zoom);
  preferences.fullScreen = ReadFlag(stored, kFullScreenKey).value_or(preferences.fullScreen);
  preferences.fillView = ReadFillView(stored).value_or(preferences.fillView);
  const QVariant language = stored.value(kLanguageKey);
  if (language.typeId() == QMetaType::QString && IsKnownLanguage(language.toString()))
    preferences.language = language.toString();
  return preferences;
}

}  // namespace

QString PreferencesFile() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/quarzel/preferences.ini");
}

Preferences LoadPreferences(const QString& file) {
  const std::optional<std::string> bytes = ReadStoredBytes(file);
  if (!bytes || bytes->empty()) return {};
  PrivateCopy copy(*bytes);
  if (!copy.IsReady()) return {};
  return ReadPreferences(QSettings(copy.Name(), QSettings::IniFormat));
}

bool SavePreferences(const QString& file, const Preferences& preferences) {
  const std::optional<std::string> bytes = ReadStoredBytes(file);
  if (!bytes) return true;  // not ours to replace, as was said
  PrivateCopy copy(*bytes);
  if (!copy.IsReady()) return false;
  {
    QSettings stored(copy.Name(), QSettings::IniFormat);
    // A value is written only when it changes what the file says, so one
    // the game does not understand stays as it stands until the player
    // chooses anew.
    const Preferences read = ReadPreferences(stored);
    if (preferences == read) return true;
    if (preferences.zoom != read.zoom) stored.setValue(kZoomKey, preferences.zoom);
    if (preferences.fullScreen != read.fullScreen) stored.setValue(kFullScreenKey, preferences.fullScreen);
    if (preferences.fillView != read.fillView) stored.setValue(kViewKey, preferences.fillView ? kFillView : kFixedView);
    if (preferences.language != read.language) stored.setValue(kLanguageKey, preferences.language);
    stored.sync();
    if (stored.status() != QSettings::NoError) return false;
  }
  const std::optional<std::string> written = copy.Bytes();
  if (!written) return false;
  const std::filesystem::path path = PathFromUtf8(file.toStdString());
  std::error_code ignored;
  std::filesystem::create_directories(path.parent_path(), ignored);
  return WriteFileAtomically(path, *written).ok();
}

}  // namespace quarzel::desktop

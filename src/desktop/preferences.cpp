#include "desktop/preferences.h"

#include <QSettings>
#include <QStandardPaths>

#include "desktop/language.h"
#include "desktop/zoom.h"

namespace quarzel::desktop {
namespace {

constexpr char kZoomKey[] = "window/zoom";
constexpr char kFullScreenKey[] = "window/fullScreen";
constexpr char kViewKey[] = "window/view";
constexpr char kFillView[] = "fill";
constexpr char kLanguageKey[] = "text/language";

}  // namespace

QString PreferencesFile() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/quarzel/preferences.ini");
}

Preferences LoadPreferences(const QString& file) {
  const QSettings stored(file, QSettings::IniFormat);
  Preferences preferences;
  bool isNumber = false;
  const int zoom = stored.value(kZoomKey).toInt(&isNumber);
  if (isNumber && zoom >= kMinZoom && zoom <= kMaxZoom) preferences.zoom = zoom;
  preferences.fullScreen = stored.value(kFullScreenKey, false).toBool();
  preferences.fillView = stored.value(kViewKey).toString() == kFillView;
  const QString language = stored.value(kLanguageKey).toString();
  if (IsKnownLanguage(language)) preferences.language = language;
  return preferences;
}

bool SavePreferences(const QString& file, const Preferences& preferences) {
  QSettings stored(file, QSettings::IniFormat);
  stored.setValue(kZoomKey, preferences.zoom);
  stored.setValue(kFullScreenKey, preferences.fullScreen);
  stored.setValue(kViewKey, preferences.fillView ? kFillView : "fixed");
  stored.setValue(kLanguageKey, preferences.language);
  stored.sync();
  return stored.status() == QSettings::NoError;
}

}  // namespace quarzel::desktop

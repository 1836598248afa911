/*
 * Switches the application between the Russian source texts and a loaded Qt translation. The
 * application object holds the state: the single translator is its child, found again by object
 * name, and the code of the language in use is a dynamic property that CurrentLanguage reads back.
 * Without an application object no switch is possible.
 */
#include "desktop/language.h"

#include <QCoreApplication>
#include <QTranslator>
#include <QVariant>

#include "world/text_codec.h"

namespace quarzel::desktop {
namespace {

constexpr char kLanguageProperty[] = "quarzelLanguage";

}  // namespace

bool IsKnownLanguage(const QString& code) {
  return code.isEmpty() || code == QLatin1String(kEnglish);
}

bool UseLanguage(const QString& code, const std::filesystem::path& dataFolder) {
  QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr || !IsKnownLanguage(code)) return false;
  // One translator for the whole run, owned by the application.
  auto* translator = app->findChild<QTranslator*>(kLanguageProperty);
  if (translator == nullptr) {
    translator = new QTranslator(app);
    translator->setObjectName(kLanguageProperty);
  }
  // The old language goes first, so a failed load below leaves Russian texts and an empty property
  // that agree with each other.
  QCoreApplication::removeTranslator(translator);
  app->setProperty(kLanguageProperty, QString());
  if (code.isEmpty()) return true;
  const QString folder = QString::fromStdString(PathToUtf8(dataFolder / "translations"));
  if (!translator->load(QStringLiteral("quarzel_") + code, folder)) return false;
  QCoreApplication::installTranslator(translator);
  app->setProperty(kLanguageProperty, code);
  return true;
}

QString CurrentLanguage() {
  const QCoreApplication* app = QCoreApplication::instance();
  return app != nullptr ? app->property(kLanguageProperty).toString() : QString();
}

}  // namespace quarzel::desktop

#include "desktop/translating_ui.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include "app/game.h"
#include "desktop/language.h"
#include "desktop/level_texts.h"
#include "desktop/texts.h"

namespace quarzel::desktop {
namespace {

// The texts the core shows, as it writes them; a message that the core
// builds from parts is given with %1 and %2 where the parts go.
const char* const kCoreTexts[] = {
    QT_TRANSLATE_NOOP("Quarzel", "Quarzel for Windows"),
    QT_TRANSLATE_NOOP("Quarzel", "Level:"),
    QT_TRANSLATE_NOOP("Quarzel", "Ошибка"),
    QT_TRANSLATE_NOOP("Quarzel", "Решение"),
    QT_TRANSLATE_NOOP("Quarzel", "Вы уж как-нибудь сами."),
    QT_TRANSLATE_NOOP("Quarzel", "Все!"),
    QT_TRANSLATE_NOOP("Quarzel",
                      "Поздравляю! Все уровни пройдены.\r\nПосмотреть, какие еще остались наборы уровней, можно, "
                      "выбрав меню Уровень/Набор уровней (Ctrl+L)."),
    QT_TRANSLATE_NOOP("Quarzel", "Поздравляю!"),
    QT_TRANSLATE_NOOP("Quarzel",
                      "Вы набрали много очков и попали в таблицу рекордов. Введите имя, под которым Вас туда "
                      "записать:"),
    QT_TRANSLATE_NOOP("Quarzel", "это не файл набора уровней"),
    QT_TRANSLATE_NOOP("Quarzel", "файл не найден"),
    QT_TRANSLATE_NOOP("Quarzel", "нет прав на чтение файла"),
    QT_TRANSLATE_NOOP("Quarzel", "файл не читается"),
    QT_TRANSLATE_NOOP("Quarzel", "это не папка"),
    QT_TRANSLATE_NOOP("Quarzel", "нет прав на запись"),
    QT_TRANSLATE_NOOP("Quarzel", "на диске нет места"),
    QT_TRANSLATE_NOOP("Quarzel", "ошибка записи"),
};
const char* const kCoreMessages[] = {
    QT_TRANSLATE_NOOP("Quarzel", "Не удалось открыть набор уровней \"%1\": %2"),
    QT_TRANSLATE_NOOP("Quarzel", "Не удалось открыть набор уровней в редакторе: %1"),
    QT_TRANSLATE_NOOP("Quarzel", "Не удалось сохранить рекорд в файл \"%1\"."),
    QT_TRANSLATE_NOOP("Quarzel", "Не удалось записать игру в папку \"%1\": %2. Игра идёт без записи."),
};

constexpr char kSolutionTitle[] = "Решение";
constexpr char kLevelLabel[] = "Level:";
constexpr char kCaptionBeforeName[] = "Quarzel - ";

bool IsCoreText(const std::string& text) {
  for (const char* known : kCoreTexts) {
    if (text == known) return true;
  }
  return false;
}

// The message's pattern: its text with each %N as a group.
QRegularExpression PatternOf(const char* message) {
  const QStringList pieces = QString::fromUtf8(message).split(QRegularExpression(QStringLiteral("%\\d")));
  QStringList escaped;
  for (const QString& piece : pieces) escaped << QRegularExpression::escape(piece);
  const QString pattern = escaped.join(QStringLiteral("(.*)"));
  return QRegularExpression(QStringLiteral("\\A") + pattern + QStringLiteral("\\z"),
                            QRegularExpression::DotMatchesEverythingOption);
}

bool Translating() {
  return !CurrentLanguage().isEmpty();
}

}  // namespace

std::string TranslatingUi::Translated(const std::string& text) {
  if (!Translating()) return text;
  if (IsCoreText(text)) return Texts::tr(text.c_str()).toStdString();
  const QString shown = QString::fromStdString(text);
  for (const char* message : kCoreMessages) {
    const QRegularExpressionMatch match = PatternOf(message).match(shown);
    if (!match.hasMatch()) continue;
    QString translated = Texts::tr(message);
    // A part that is itself a known text (a reason) is translated too; a path is not.
    if (match.lastCapturedIndex() >= 2) {
      return translated.arg(match.captured(1), QString::fromStdString(Translated(match.captured(2).toStdString())))
          .toStdString();
    }
    return translated.arg(QString::fromStdString(Translated(match.captured(1).toStdString()))).toStdString();
  }
  return text;
}

void TranslatingUi::SetCaption(const std::string& caption) {
  if (Translating() && game_ != nullptr && caption.rfind(kCaptionBeforeName, 0) == 0) {
    const std::string name = caption.substr(std::char_traits<char>::length(kCaptionBeforeName));
    shown_.SetCaption(kCaptionBeforeName + NameOr(LocalLevelTexts(game_->PackFile()), game_->world.levelNumber, name));
    return;
  }
  shown_.SetCaption(Translated(caption));
}

void TranslatingUi::ShowStatus(const std::string& line) {
  if (!Translating() || line.rfind(kLevelLabel, 0) != 0) {
    shown_.ShowStatus(line);
    return;
  }
  shown_.ShowStatus(Translated(kLevelLabel) + line.substr(std::char_traits<char>::length(kLevelLabel)));
}

void TranslatingUi::ShowMessage(const std::string& title, const std::string& text) {
  // The solution is the level's hint, which the pack's side file may have.
  if (Translating() && game_ != nullptr && title == kSolutionTitle && text == game_->world.solutionText) {
    const std::string hint = HintOr(LocalLevelTexts(game_->PackFile()), game_->world.levelNumber, text);
    shown_.ShowMessage(Translated(title), hint == text ? Translated(text) : hint);
    return;
  }
  shown_.ShowMessage(Translated(title), Translated(text));
}

std::string TranslatingUi::AskText(const std::string& title, const std::string& text) {
  return shown_.AskText(Translated(title), Translated(text));
}

}  // namespace quarzel::desktop

#include "desktop/message_texts.h"

#include <string>
#include <vector>

#include "desktop/language.h"
#include "desktop/texts.h"

namespace quarzel::desktop {

const char* TranslatableText(MessageId id) {
  switch (id) {
    case MessageId::ErrorTitle: return QT_TRANSLATE_NOOP("Quarzel", "Ошибка");
    case MessageId::SolutionTitle: return QT_TRANSLATE_NOOP("Quarzel", "Решение");
    case MessageId::PackFinishedTitle: return QT_TRANSLATE_NOOP("Quarzel", "Все!");
    case MessageId::CongratulationTitle: return QT_TRANSLATE_NOOP("Quarzel", "Поздравляю!");
    case MessageId::PackFinished:
      return QT_TRANSLATE_NOOP("Quarzel",
                               "Поздравляю! Все уровни пройдены.\r\nПосмотреть, какие еще остались наборы уровней, "
                               "можно, выбрав меню Уровень/Набор уровней (Ctrl+L).");
    case MessageId::HiscoreNamePrompt:
      return QT_TRANSLATE_NOOP("Quarzel",
                               "Вы набрали много очков и попали в таблицу рекордов. Введите имя, под которым Вас туда "
                               "записать:");
    case MessageId::LevelHint: return "%1";  // the hint's own words, nothing to translate
    case MessageId::NoSolution: return QT_TRANSLATE_NOOP("Quarzel", "Вы уж как-нибудь сами.");
    case MessageId::PackUnopenable: return QT_TRANSLATE_NOOP("Quarzel", "Не удалось открыть набор уровней \"%1\": %2");
    case MessageId::EditorUnopenable:
      return QT_TRANSLATE_NOOP("Quarzel", "Не удалось открыть набор уровней в редакторе: %1");
    case MessageId::HiscoreUnsaved: return QT_TRANSLATE_NOOP("Quarzel", "Не удалось сохранить рекорд в файл \"%1\".");
    case MessageId::SettingsUnsaved:
      return QT_TRANSLATE_NOOP("Quarzel", "Не удалось сохранить настройки в файл \"%1\".");
    case MessageId::ProgressUnsaved:
      return QT_TRANSLATE_NOOP(
          "Quarzel",
          "Не удалось сохранить пройденные уровни в файл \"%1\". Игра идёт, но новые отметки не сохраняются.");
    case MessageId::TapesUnwritable:
      return QT_TRANSLATE_NOOP("Quarzel", "Не удалось записать игру в папку \"%1\": %2. Игра идёт без записи.");
    case MessageId::RecordUnsaved:
      return QT_TRANSLATE_NOOP(
          "Quarzel", "Не удалось сохранить лучшее прохождение уровня %1 в файл \"%2\". Прежнее осталось как было.");
    case MessageId::FileMissing: return QT_TRANSLATE_NOOP("Quarzel", "файл не найден");
    case MessageId::NoReadPermission: return QT_TRANSLATE_NOOP("Quarzel", "нет прав на чтение файла");
    case MessageId::FileUnreadable: return QT_TRANSLATE_NOOP("Quarzel", "файл не читается");
    case MessageId::NotAPackFile: return QT_TRANSLATE_NOOP("Quarzel", "это не файл набора уровней");
    case MessageId::Utf16Pack:
      return QT_TRANSLATE_NOOP("Quarzel",
                               "файл записан в кодировке UTF-16, а набор уровней читается в UTF-8 или Windows-1251");
    case MessageId::NotAFolder: return QT_TRANSLATE_NOOP("Quarzel", "это не папка");
    case MessageId::NoWritePermission: return QT_TRANSLATE_NOOP("Quarzel", "нет прав на запись");
    case MessageId::DiskFull: return QT_TRANSLATE_NOOP("Quarzel", "на диске нет места");
    case MessageId::WriteFailed: return QT_TRANSLATE_NOOP("Quarzel", "ошибка записи");
    case MessageId::PackTooLarge: return QT_TRANSLATE_NOOP("Quarzel", "файл слишком велик для набора уровней");
    case MessageId::LevelUnsavable: return QT_TRANSLATE_NOOP("Quarzel", "уровень %1 не сохранить как есть: %2");
    case MessageId::LevelMisread:
      return QT_TRANSLATE_NOOP("Quarzel", "игра прочтёт его не так, как он показан в редакторе");
    case MessageId::MapRowReadsAsHeader:
      return QT_TRANSLATE_NOOP("Quarzel", "его строка карты прочтётся как строка заголовка");
    case MessageId::HeaderLineBreak: return QT_TRANSLATE_NOOP("Quarzel", "в тексте заголовка есть перевод строки");
    case MessageId::HeaderLineTooLong:
      return QT_TRANSLATE_NOOP("Quarzel", "строка заголовка длиннее 4096 байт, которые читает игра");
    case MessageId::NoScratchFolder: return QT_TRANSLATE_NOOP("Quarzel", "нет временной папки");
    case MessageId::SystemWords: return "%1";  // the system's words, nothing to translate
  }
  return "";
}

namespace {

std::string Shown(const MessagePart& part) {
  if (const std::string* text = std::get_if<std::string>(&part)) return *text;
  return ShownText(std::get<MessageId>(part)).toStdString();
}

}  // namespace

QString ShownText(const Message& message) {
  if (CurrentLanguage().isEmpty()) return QString::fromStdString(InRussian(message));
  std::vector<std::string> parts;
  for (const MessagePart& part : message.parts) parts.push_back(Shown(part));
  return QString::fromStdString(FillParts(Texts::tr(TranslatableText(message.id)).toStdString(), parts));
}

}  // namespace quarzel::desktop

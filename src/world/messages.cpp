#include "world/messages.h"

#include "world/line_reader.h"

namespace quarzel {

std::string_view RussianText(MessageId id) {
  switch (id) {
    case MessageId::ErrorTitle: return "Ошибка";
    case MessageId::SolutionTitle: return "Решение";
    case MessageId::PackFinishedTitle: return "Все!";
    case MessageId::CongratulationTitle: return "Поздравляю!";
    case MessageId::PackFinished:
      return "Поздравляю! Все уровни пройдены.\r\nПосмотреть, какие еще остались наборы уровней, можно, выбрав меню "
             "Уровень/Набор уровней (Ctrl+L).";
    case MessageId::HiscoreNamePrompt:
      return "Вы набрали много очков и попали в таблицу рекордов. Введите имя, под которым Вас туда записать:";
    case MessageId::LevelHint: return "%1";
    case MessageId::NoSolution: return "Вы уж как-нибудь сами.";
    case MessageId::PackUnopenable: return "Не удалось открыть набор уровней \"%1\": %2";
    case MessageId::EditorUnopenable: return "Не удалось открыть набор уровней в редакторе: %1";
    case MessageId::HiscoreUnsaved: return "Не удалось сохранить рекорд в файл \"%1\".";
    case MessageId::SettingsUnsaved: return "Не удалось сохранить настройки в файл \"%1\".";
    case MessageId::ProgressUnsaved:
      return "Не удалось сохранить пройденные уровни в файл \"%1\". Игра идёт, но новые отметки не сохраняются.";
    case MessageId::TapesUnwritable: return "Не удалось записать игру в папку \"%1\": %2. Игра идёт без записи.";
    case MessageId::RecordUnsaved:
      return "Не удалось сохранить лучшее прохождение уровня %1 в файл \"%2\". Прежнее осталось как было.";
    case MessageId::FileMissing: return "файл не найден";
    case MessageId::NoReadPermission: return "нет прав на чтение файла";
    case MessageId::FileUnreadable: return "файл не читается";
    case MessageId::NotAPackFile: return "это не файл набора уровней";
    case MessageId::Utf16Pack:
      return "файл записан в кодировке UTF-16, а набор уровней читается в UTF-8 или Windows-1251";
    case MessageId::NotAFolder: return "это не папка";
    case MessageId::NoWritePermission: return "нет прав на запись";
    case MessageId::DiskFull: return "на диске нет места";
    case MessageId::WriteFailed: return "ошибка записи";
    case MessageId::PackTooLarge: return "файл слишком велик для набора уровней";
    case MessageId::LevelUnsavable: return "уровень %1 не сохранить как есть: %2";
    case MessageId::LevelMisread: return "игра прочтёт его не так, как он показан в редакторе";
    case MessageId::MapRowReadsAsHeader: return "его строка карты прочтётся как строка заголовка";
    case MessageId::HeaderLineBreak: return "в тексте заголовка есть перевод строки";
    case MessageId::HeaderLineTooLong:
      static_assert(LineReader::kMaxKeptLength == 4096, "the wording names the length of a line the game reads");
      return "строка заголовка длиннее 4096 байт, которые читает игра";
    case MessageId::NoScratchFolder: return "нет временной папки";
    case MessageId::SystemWords: return "%1";
  }
  return {};
}

Message AsMessage(const MessagePart& part) {
  if (const MessageId* id = std::get_if<MessageId>(&part)) return {*id};
  return {MessageId::SystemWords, {part}};
}

std::string InRussian(const MessagePart& part) {
  if (const std::string* text = std::get_if<std::string>(&part)) return *text;
  return std::string(RussianText(std::get<MessageId>(part)));
}

std::string InRussian(const Message& message) {
  std::vector<std::string> parts;
  for (const MessagePart& part : message.parts) parts.push_back(InRussian(part));
  return FillParts(RussianText(message.id), parts);
}

std::string FillParts(std::string_view text, const std::vector<std::string>& parts) {
  std::string filled;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::size_t n = i + 1 < text.size() && text[i] == '%' ? static_cast<std::size_t>(text[i + 1] - '0') : 0;
    if (n >= 1 && n <= 9 && n <= parts.size()) {
      filled += parts[n - 1];
      ++i;
    } else {
      filled += text[i];
    }
  }
  return filled;
}

}  // namespace quarzel

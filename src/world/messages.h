#pragma once

// What the game tells the player, by id. The core hands the front ends ids
// with their parts; the Russian wording lives here, once, and a front end
// that speaks another language puts each id in its own words.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace quarzel {

enum class MessageId {
  // Titles of the message and name boxes.
  ErrorTitle,
  SolutionTitle,
  PackFinishedTitle,
  CongratulationTitle,
  // Texts; %1, %2 are their parts.
  PackFinished,
  HiscoreNamePrompt,
  LevelHint,         // %1: the level's own hint, or NoSolution
  NoSolution,        // the hint of a level without one
  PackUnopenable,    // %1: the pack path, %2: why
  EditorUnopenable,  // %1: why, in the front end's words
  HiscoreUnsaved,    // %1: the hiscore file
  SettingsUnsaved,   // %1: the settings file
  TapesUnwritable,   // %1: the tapes folder, %2: why
  RecordUnsaved,     // %1: the level's number, %2: its record tape
  ProgressUnsaved,   // %1: the progress file
  // Why a pack cannot be read.
  FileMissing,
  NoReadPermission,
  FileUnreadable,
  NotAPackFile,
  Utf16Pack,
  // Why a folder cannot be written.
  NotAFolder,
  NoWritePermission,
  DiskFull,
  WriteFailed,
  // Why the level editor cannot open a pack or keep it as it shows it.
  PackTooLarge,
  LevelUnsavable,  // %1: the level's number, %2: why
  LevelMisread,
  MapRowReadsAsHeader,
  HeaderLineBreak,
  HeaderLineTooLong,
  NoScratchFolder,
  // The system's words for a rare failure, shown as they are.
  SystemWords,  // %1: the words
};
inline constexpr std::size_t kMessageIdCount = static_cast<std::size_t>(MessageId::SystemWords) + 1;

// What fills a %N of a message: a text shown as it is (a path, a level's
// hint, the system's words), or a known text put in the shown language.
using MessagePart = std::variant<std::string, MessageId>;

struct Message {
  Message(MessageId messageId, std::vector<MessagePart> messageParts = {})
      : id(messageId), parts(std::move(messageParts)) {}

  MessageId id;
  std::vector<MessagePart> parts;  // %1, %2, ... in turn
};

// A failure the player is told of, in words each front end puts in its language.
struct MessageFailure {
  Message reason;
};

// A part told on its own: its known text, or the system's words as they are.
Message AsMessage(const MessagePart& part);

// The Russian wording of `id`, with %1, %2 where its parts go.
std::string_view RussianText(MessageId id);

// The message in Russian, its parts filled in.
std::string InRussian(const Message& message);
std::string InRussian(const MessagePart& part);

// `text` with each %N (N from 1 to 9) replaced by parts[N - 1], in one pass,
// so that a part holding "%2" is shown as it is. A %N without its part stays.
std::string FillParts(std::string_view text, const std::vector<std::string>& parts);

}  // namespace quarzel

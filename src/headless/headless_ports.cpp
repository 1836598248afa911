#include "headless/headless_ports.h"

#include <cstdio>

#include "persist/hiscore_table.h"
#include "world/text_codec.h"

namespace quarzel::headless {

void LoggingSound::Requested(Sound sound) {
  char time[32];
  std::snprintf(time, sizeof time, "%.3f", VirtualClock::Reading(clock_.pass) - VirtualClock::kStart);
  out_ << "sound " << time << ' ' << FileName(sound) << '\n';
}

void CommandLineUi::ShowMessage(MessageId title, const Message& text) {
  out_ << "message " << PrintableText(RussianText(title)) << ": " << PrintableText(InRussian(text)) << '\n';
}

std::string CommandLineUi::AskText(MessageId title, MessageId) {
  out_ << "ask " << PrintableText(RussianText(title)) << '\n';
  return name_;
}

void CommandLineUi::ShowHiscores(const HiscoreTable& table) {
  out_ << "hiscores\n";
  for (const HiscoreEntry& e : table.entries) out_ << PrintableText(e.name) << '\t' << e.score << '\n';
}

}  // namespace quarzel::headless

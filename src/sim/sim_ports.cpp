#include "sim/sim_ports.h"

#include <cstdio>

#include "persist/hiscore_table.h"
#include "world/text_codec.h"

namespace quarzel::sim {

void LoggingSound::Requested(Sound sound) {
  char time[32];
  std::snprintf(time, sizeof time, "%.3f", VirtualClock::Reading(clock_.pass) - VirtualClock::kStart);
  out_ << "sound " << time << ' ' << FileName(sound) << '\n';
}

void CommandLineUi::ShowMessage(const std::string& title, const std::string& text) {
  out_ << "message " << PrintableText(title) << ": " << PrintableText(text) << '\n';
}

std::string CommandLineUi::AskText(const std::string& title, const std::string&) {
  out_ << "ask " << PrintableText(title) << '\n';
  return name_;
}

void CommandLineUi::ShowHiscores(const HiscoreTable& table) {
  out_ << "hiscores\n";
  for (const HiscoreEntry& e : table.entries) out_ << PrintableText(e.name) << '\t' << e.score << '\n';
}

}  // namespace quarzel::sim

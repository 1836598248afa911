#include "sim/sim_ports.h"

#include <cstdio>

#include "persist/hiscore_table.h"

namespace quarzel::sim {

void LoggingSound::Requested(Sound sound) {
  char time[32];
  // Taking kStart off gives time since the start: pass 1250 reads 1001.25 and prints 1.250.
  std::snprintf(time, sizeof time, "%.3f", VirtualClock::Reading(clock_.pass) - VirtualClock::kStart);
  out_ << "sound " << time << ' ' << FileName(sound) << '\n';
}

namespace {

// Replaces a CR LF pair by a backslash and an n, stepping over both characters; others are copied.
std::string EscapeLineBreaks(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      out += "\\n";
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

void CommandLineUi::ShowMessage(MessageId title, const Message& text) {
  out_ << "message " << RussianText(title) << ": " << EscapeLineBreaks(InRussian(text)) << '\n';
}

std::string CommandLineUi::AskText(MessageId title, MessageId) {
  out_ << "ask " << RussianText(title) << '\n';
  return name_;
}

void CommandLineUi::ShowHiscores(const HiscoreTable& table) {
  out_ << "hiscores\n";
  for (const HiscoreEntry& e : table.entries) out_ << e.name << '\t' << e.score << '\n';
}

}  // namespace quarzel::sim

#include "sim/sim_ports.h"

#include <cstdio>

#include "persist/hiscore_table.h"

namespace quarzel::sim {

bool ScriptedKeys::Query(Key key) {
  const auto k = static_cast<std::size_t>(key);
  const bool pressed = down_[k] || pressedSinceQuery_[k];
  pressedSinceQuery_[k] = false;
  return pressed;
}

bool ScriptedKeys::AnyActive() const {
  for (std::size_t k = 0; k < down_.size(); ++k) {
    if (down_[k] || pressedSinceQuery_[k]) return true;
  }
  return false;
}

void ScriptedKeys::Press(Key key) {
  down_[static_cast<std::size_t>(key)] = true;
  pressedSinceQuery_[static_cast<std::size_t>(key)] = true;
}

void ScriptedKeys::Release(Key key) {
  down_[static_cast<std::size_t>(key)] = false;
}

void ScriptedKeys::Tap(Key key) {
  pressedSinceQuery_[static_cast<std::size_t>(key)] = true;
  down_[static_cast<std::size_t>(key)] = false;
}

void LoggingSound::Requested(std::string_view name) {
  char time[32];
  std::snprintf(time, sizeof time, "%.3f", VirtualClock::Reading(clock_.pass) - 1000.0);
  out_ << "sound " << time << ' ' << name << '\n';
}

namespace {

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

void CommandLineUi::ShowMessage(const std::string& title, const std::string& text) {
  out_ << "message " << title << ": " << EscapeLineBreaks(text) << '\n';
}

std::string CommandLineUi::AskText(const std::string& title, const std::string&) {
  out_ << "ask " << title << '\n';
  return name_;
}

void CommandLineUi::ShowHiscores(const HiscoreTable& table) {
  out_ << "hiscores\n";
  for (const HiscoreEntry& e : table.entries) out_ << e.name << '\t' << e.score << '\n';
}

}  // namespace quarzel::sim

#pragma once

#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "app/menu_commands.h"
#include "core/ports.h"
#include "world/result.h"

namespace quarzel::headless {

enum class Verb { Press, Release, Tap, Menu, Rewind };

struct ScriptEvent {
  double time = 0;  // seconds from the start
  Verb verb = Verb::Press;
  Key key = Key::Left;
  MenuCommand command = MenuCommand::NewGame;
  double seconds = 0;  // Rewind: how far back
};

// A whole text read as one finite decimal number; nothing otherwise.
std::optional<double> ParseNumber(const std::string& text);

// Parses an input script. A bad line fails with a message naming the line.
Result<std::vector<ScriptEvent>> ParseInputScript(std::istream& in);

}  // namespace quarzel::headless

#include "headless/input_script.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

namespace quarzel::headless {
namespace {

std::optional<Key> KeyNamed(const std::string& name) {
  static const std::map<std::string, Key> kKeys = {
      {"Left", Key::Left}, {"Right", Key::Right}, {"Up", Key::Up}, {"Down", Key::Down}, {"Space", Key::Space}};
  const auto it = kKeys.find(name);
  if (it == kKeys.end()) return std::nullopt;
  return it->second;
}

}  // namespace

std::optional<double> ParseNumber(const std::string& text) {
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

Result<std::vector<ScriptEvent>> ParseInputScript(std::istream& in) {
  std::vector<ScriptEvent> events;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    std::istringstream fields(line);
    std::string timeText, verbText, argument, extra;
    fields >> timeText >> verbText >> argument;
    const auto fail = [&](const std::string& why) {
      return Failure{"input script line " + std::to_string(number) + ": " + why};
    };
    if (argument.empty()) return fail("expected TIME VERB ARGUMENT");
    if (fields >> extra) return fail("unexpected text after the argument");
    ScriptEvent event;
    const std::optional<double> time = ParseNumber(timeText);
    if (!time || *time < 0) return fail("bad time '" + timeText + "'");
    event.time = *time;
    if (verbText == "menu") {
      const std::optional<MenuCommand> command = MenuCommandNamed(argument);
      if (!command) return fail("unknown menu command '" + argument + "'");
      event.verb = Verb::Menu;
      event.command = *command;
    } else if (verbText == "rewind") {
      const std::optional<double> seconds = ParseNumber(argument);
      if (!seconds || *seconds <= 0) return fail("bad number of seconds '" + argument + "'");
      event.verb = Verb::Rewind;
      event.seconds = *seconds;
    } else {
      static const std::map<std::string, Verb> kVerbs = {
          {"press", Verb::Press}, {"release", Verb::Release}, {"tap", Verb::Tap}};
      const auto verb = kVerbs.find(verbText);
      if (verb == kVerbs.end()) return fail("unknown verb '" + verbText + "'");
      const std::optional<Key> key = KeyNamed(argument);
      if (!key) return fail("unknown key '" + argument + "'");
      event.verb = verb->second;
      event.key = *key;
    }
    events.push_back(event);
  }
  return events;
}

}  // namespace quarzel::headless

#pragma once

#include <QString>

#include "world/messages.h"

namespace quarzel::desktop {

// What the translations know the message by: its Russian wording, marked
// for the translation tools.
const char* TranslatableText(MessageId id);

// A message of the game in the language the player chose: in Russian as the
// game words it, or translated with its parts in place, each known part
// translated too.
QString ShownText(const Message& message);

}  // namespace quarzel::desktop

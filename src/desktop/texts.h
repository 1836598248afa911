#pragma once

#include <QCoreApplication>

namespace quarzel::desktop {

// Every text the player reads is written in Russian, its source, and
// translated through Texts::tr; the translation tools find them by that call.
class Texts {
  Q_DECLARE_TR_FUNCTIONS(Quarzel)
};

}  // namespace quarzel::desktop

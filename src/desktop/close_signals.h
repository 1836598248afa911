#pragma once

#include <QObject>
#include <functional>

namespace quarzel::desktop {

// SIGTERM and SIGINT close the game as its close control does, whatever is
// open at the time, modal dialogs included. A file-size limit (SIGXFSZ) no
// longer ends the process: the write that reaches it fails and is reported.
//
// InstallCloseSignals() comes before anything else in the program, so that
// no signal is lost at start-up and no library puts its own handler first.
// A signal is kept until WatchCloseSignals() has an event loop to deliver it.
void InstallCloseSignals();

// From now on, for as long as `owner` lives, a close signal (one kept from
// before included) calls `close` from whatever event loop runs, a modal
// dialog's too. Of several watchers the one that began last is called
// first, so a window opened over another closes before it.
void WatchCloseSignals(QObject* owner, std::function<void()> close);

}  // namespace quarzel::desktop

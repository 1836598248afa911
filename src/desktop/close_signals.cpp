/*
 * Turns close signals into an ordinary call on the event loop by way of a pipe. The handler sets a
 * flag and writes one byte; a socket notifier on the reading end later drains the pipe and calls
 * the close function.
 */
#include "desktop/close_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>

namespace quarzel::desktop {
namespace {

// The handler only notes the signal and writes a byte into this pipe; the
// event loop reads it.
int wakePipe[2] = {-1, -1};
volatile std::sig_atomic_t signalled = 0;

extern "C" void NoteCloseSignal(int) {
  signalled = 1;
  // The interrupted code may be about to read errno, which write can change.
  const int saved = errno;
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = ::write(wakePipe[1], &byte, 1);
  errno = saved;
}

}  // namespace

void InstallCloseSignals() {
  ::signal(SIGXFSZ, SIG_IGN);
  if (::pipe(wakePipe) != 0) return;
  // Non-blocking ends keep the handler from waiting on a full pipe and let the draining loop stop
  // once it is empty.
  for (const int end : wakePipe) {
    ::fcntl(end, F_SETFD, FD_CLOEXEC);
    ::fcntl(end, F_SETFL, ::fcntl(end, F_GETFL) | O_NONBLOCK);
  }
  struct sigaction action {};
  action.sa_handler = NoteCloseSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGTERM, &action, nullptr);
  ::sigaction(SIGINT, &action, nullptr);
}

bool CloseSignalled() {
  return signalled != 0;
}

void WatchCloseSignals(QObject* owner, std::function<void()> close) {
  if (wakePipe[0] < 0) return;
  auto* notifier = new QSocketNotifier(wakePipe[0], QSocketNotifier::Read, owner);
  QObject::connect(notifier, &QSocketNotifier::activated, owner, [close = std::move(close)] {
    char bytes[64];
    while (::read(wakePipe[0], bytes, sizeof bytes) > 0) {
    }
    close();
  });
}

}  // namespace quarzel::desktop

#include "desktop/close_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <cerrno>
#include <vector>

namespace quarzel::desktop {
namespace {

// The handler only writes a byte into this pipe; the event loop reads it.
int wakePipe[2] = {-1, -1};

extern "C" void NoteCloseSignal(int) {
  const int saved = errno;
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = ::write(wakePipe[1], &byte, 1);
  errno = saved;
}

struct Watcher {
  QPointer<QObject> owner;
  std::function<void()> close;
};

// In the order they began; one notifier reads the pipe for them all.
std::vector<Watcher> watchers;
QPointer<QSocketNotifier> notifier;

void CloseWatchers() {
  char bytes[64];
  while (::read(wakePipe[0], bytes, sizeof bytes) > 0) {
  }
  // The watchers as they are now: a close may add one.
  const std::vector<Watcher> now = watchers;
  for (auto watcher = now.rbegin(); watcher != now.rend(); ++watcher) {
    if (watcher->owner) watcher->close();
  }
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

void WatchCloseSignals(QObject* owner, std::function<void()> close) {
  if (wakePipe[0] < 0) return;
  std::erase_if(watchers, [](const Watcher& watcher) { return watcher.owner.isNull(); });
  watchers.push_back({owner, std::move(close)});
  if (notifier.isNull()) {
    notifier = new QSocketNotifier(wakePipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, CloseWatchers);
  }
}

}  // namespace quarzel::desktop

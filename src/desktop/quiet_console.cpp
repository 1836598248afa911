#include "desktop/quiet_console.h"

#include <QString>
#include <QtGlobal>

#if defined(__linux__)
#include <dlfcn.h>
#endif

namespace quarzel::desktop {
namespace {

QtMessageHandler previousHandler = nullptr;

void DropRuntimeFolderNotice(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtWarningMsg && message.startsWith(QStringLiteral("QStandardPaths: XDG_RUNTIME_DIR not set"))) return;
  previousHandler(type, context, message);
}

#if defined(__linux__)
// ALSA's error handler type; its messages are dropped.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler);

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}
#endif

}  // namespace

void HideRuntimeFolderNotice() {
  previousHandler = qInstallMessageHandler(DropRuntimeFolderNotice);
}

void SilenceSoundLibraryErrors() {
#if defined(__linux__)
  // SDL loads ALSA itself; loading the same library first reaches the one
  // handler it will use. The library stays loaded for the whole run.
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (alsa == nullptr) return;
  if (auto set = reinterpret_cast<SetAlsaErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(IgnoreAlsaError);
#endif
}

}  // namespace quarzel::desktop

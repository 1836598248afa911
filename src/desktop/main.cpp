/*
 * Starts the desktop game and returns its result as exit code.
 */
#include "desktop/desktop_app.h"

int main(int argc, char** argv) {
  return quarzel::desktop::RunDesktopGame(argc, argv);
}

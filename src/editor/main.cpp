#include <signal.h>

#include "editor/editor_app.h"

int main(int argc, char** argv) {
  // A save past a file-size limit fails and is told, instead of ending the editor.
  ::signal(SIGXFSZ, SIG_IGN);
  return quarzel::editor::RunEditor(argc, argv);
}

/*
 * Starts the editor and returns RunEditor's result as the exit code.
 */
#include "editor/editor_app.h"

int main(int argc, char** argv) {
  return quarzel::editor::RunEditor(argc, argv);
}

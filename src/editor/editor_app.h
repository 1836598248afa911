#pragma once

namespace quarzel::editor {

// Runs quarzel-edit: --help, --convert IN OUT without a window, or the
// editor's window on the pack named by the argument. Returns the exit status.
int RunEditor(int argc, char** argv);

}  // namespace quarzel::editor

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "editor/editor_app.h"
#include "scratch_folder.h"

namespace quarzel::editor {
namespace {

int RunWith(std::vector<std::string> arguments) {
  // The program name takes the argv[0] slot, so a case lists just the arguments that follow it.
  arguments.insert(arguments.begin(), "quarzel-edit");
  std::vector<char*> argv;
  for (std::string& a : arguments) argv.push_back(a.data());
  // As for main, a null pointer ends argv and the count leaves it out: "--help" gives a count of 2
  // and three pointers.
  argv.push_back(nullptr);
  return RunEditor(static_cast<int>(arguments.size()), argv.data());
}

TEST(EditorCommandLine, ConvertAndItsFaults) {
  const ScratchFolder scratch = testing::MakeScratchFolder();
  const std::filesystem::path& folder = scratch.Path();
  const std::string in = (folder / "in.quarzel").string();
  const std::string out = (folder / "out.quarzel").string();
  std::ofstream(in, std::ios::binary) << "#*e#\n\n#*7e#";
  struct Case {
    std::vector<std::string> arguments;
    int status;
  };
  const Case cases[] = {
      {{"--convert", in, out}, 0},
      {{"--convert", (folder / "missing.quarzel").string(), out}, 1},
      {{"--convert", in, (folder / "no-such-folder" / "out.quarzel").string()}, 1},
      {{"--convert", in}, 2},
      {{"--convert", in, out, out}, 2},
      {{"--frobnicate"}, 2},
      {{"--help"}, 0},
      {{"--language", "en", "--convert", in, out}, 0},
      {{"--language", "ru", "--help"}, 0},
      {{"--language", "de", "--help"}, 2},
      {{"--language", "EN", in}, 2},
      {{"--language"}, 2},
  };
  for (const Case& c : cases) EXPECT_EQ(RunWith(c.arguments), c.status) << c.arguments.back();
  std::ifstream written(out, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(written), std::istreambuf_iterator<char>()),
            "#*e#\n\n#*7e#\n\n");
}

}  // namespace
}  // namespace quarzel::editor

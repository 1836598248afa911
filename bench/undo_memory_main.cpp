// How much memory the editor's undo history takes: EDITS edits of each kind
// the editor makes, and of all kinds mixed, on a pack of 60 levels of
// 200 x 200 random cells (2.4 MB), made through the pack model as the
// editor's window makes them. The history's size is the heap in use with
// the edits in the history less the heap in use once the history is cleared.
//
// usage: quarzel_undo_memory [EDITS] [LIMIT-MB]   (defaults: 10000, 100)
// Prints a line per kind; fails when a history exceeds LIMIT-MB.

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "editor/level_edit.h"
#include "editor/pack_model.h"

namespace {

using namespace quarzel::editor;

constexpr int kLevels = 60;
constexpr int kSize = 200;

PackDocument RandomPack(std::mt19937& random) {
  static constexpr char kLetters[] = "#.*o w7eWmaX";
  std::string text;
  for (int l = 0; l < kLevels; ++l) {
    text += ";name=Уровень " + std::to_string(l + 1) + "\r\n!Подсказка\r\n";
    for (int y = 0; y < kSize; ++y) {
      std::string row(kSize, '#');
      for (int x = 1; x + 1 < kSize && y > 0 && y + 1 < kSize; ++x)
        row[static_cast<std::size_t>(x)] = kLetters[random() % 12];
      text += row + "\r\n";
    }
    text += "\r\n";
  }
  return ParsePack(text);
}

std::size_t HeapInUse() {
  return mallinfo2().uordblks;
}

struct Editor {
  PackModel& model;
  std::mt19937& random;

  int Any(int below) { return static_cast<int>(random() % static_cast<unsigned>(below)); }
  int AnyLevel() { return Any(model.LevelCount()); }
  CellPos AnyCell(const PackLevel& level) { return {Any(MapWidth(level)), Any(MapHeight(level))}; }

  void Stroke() {
    const int index = AnyLevel();
    PackLevel level = model.Level(index);
    const CellPos from = AnyCell(level);
    for (const CellPos cell : LineCells(from, {from.x + Any(9), from.y + Any(3)}))
      SetLetter(level, cell, "o*.w"[Any(4)]);
    model.EditLevel(index, std::move(level), "stroke");
  }
  void Rectangle() {
    const int index = AnyLevel();
    PackLevel level = model.Level(index);
    for (const CellPos cell : RectangleCells(AnyCell(level), AnyCell(level), true))
      SetLetter(level, cell, ".o"[Any(2)]);
    model.EditLevel(index, std::move(level), "rectangle");
  }
  void Typing() {
    const int index = AnyLevel();
    PackLevel level = model.Level(index);
    level.hint = level.hint.value_or("") + "ab"[Any(2)];
    if (level.hint->size() > 200) level.hint->clear();
    model.EditLevel(index, std::move(level), "hint", 3);
  }
  void Resize() {
    const int index = AnyLevel();
    const PackLevel& level = model.Level(index);
    const int grow = MapWidth(level) < kSize ? 1 : -1;
    const GrowSide side = Any(2) == 0 ? GrowSide::Start : GrowSide::End;
    model.EditLevel(index,
                    ResizeLevel(level, {MapWidth(level) + grow * (1 + Any(10)), MapHeight(level) + grow * (1 + Any(10)),
                                        side, side, '.', true}),
                    "resize");
  }
  void Move() {
    std::vector<PackLevel> levels = model.Document().levels;
    const int index = Any(model.LevelCount() - 1);
    std::swap(levels[static_cast<std::size_t>(index)], levels[static_cast<std::size_t>(index + 1)]);
    model.EditLevels(std::move(levels), "move", index + 1, index);
  }
  // Adds a level, or deletes one when the pack has grown, so that it keeps
  // its size.
  void AddOrDelete(const std::function<PackLevel(const PackLevel& beside)>& added, const char* text) {
    std::vector<PackLevel> levels = model.Document().levels;
    const auto at = levels.begin() + AnyLevel();
    if (model.LevelCount() > kLevels) {
      levels.erase(at);
    } else {
      levels.insert(at, added(*at));
    }
    model.EditLevels(std::move(levels), text, 0, 0);
  }
  void CopyOrDelete() {
    AddOrDelete([](const PackLevel& beside) { return beside; }, "copy or delete");
  }
  void NewOrDelete() {
    AddOrDelete([](const PackLevel&) { return NewLevel(); }, "new or delete");
  }
};

}  // namespace

int main(int argc, char** argv) {
  const int edits = argc > 1 ? std::atoi(argv[1]) : 10000;
  const double limitMb = argc > 2 ? std::atof(argv[2]) : 100;
  std::mt19937 random(7);
  const PackDocument pack = RandomPack(random);
  std::printf("pack: %d levels, %.1f MB as a file; %d edits of each kind\n", kLevels,
              static_cast<double>(SerializePack(pack).size()) / 1e6, edits);

  using Edit = void (Editor::*)();
  const std::vector<std::pair<const char*, std::vector<Edit>>> kinds = {
      {"strokes of the pencil and the line", {&Editor::Stroke}},
      {"filled rectangles", {&Editor::Rectangle}},
      {"typing in the hint", {&Editor::Typing}},
      {"resizes", {&Editor::Resize}},
      {"level moves", {&Editor::Move}},
      {"level copies and deletes", {&Editor::CopyOrDelete}},
      {"new levels and deletes", {&Editor::NewOrDelete}},
      {"all of them mixed",
       {&Editor::Stroke, &Editor::Rectangle, &Editor::Typing, &Editor::Resize, &Editor::Move, &Editor::CopyOrDelete,
        &Editor::NewOrDelete}},
  };
  bool within = true;
  for (const auto& [name, steps] : kinds) {
    PackModel model(pack);
    Editor editor{model, random};
    for (int i = 0; i < edits; ++i)
      (editor.*steps[static_cast<std::size_t>(editor.Any(static_cast<int>(steps.size())))])();
    const std::size_t withHistory = HeapInUse();
    const int steps_kept = model.UndoStack().count();
    model.UndoStack().clear();
    const double mb = static_cast<double>(withHistory - HeapInUse()) / 1e6;
    within = within && mb < limitMb;
    std::printf("%-36s %6d steps  %8.2f MB%s\n", name, steps_kept, mb, mb < limitMb ? "" : "  over the limit");
  }
  return within ? 0 : 1;
}

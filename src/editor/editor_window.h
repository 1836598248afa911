#pragma once

#include <QImage>
#include <QMainWindow>
#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "core/ports.h"
#include "desktop/language.h"
#include "editor/pack_file_guard.h"
#include "editor/pack_model.h"
#include "editor/side_texts.h"
#include "editor/solution_search.h"

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QScrollArea;

namespace quarzel::editor {

class CheckerPanel;
class HeaderPanel;
class LevelCanvas;
struct FindingPlace;

// The editor's window: the levels of the pack, the canvas of the chosen
// level with its palette and tools, the header fields and the checker's
// findings.
class EditorWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit EditorWindow(std::filesystem::path dataFolder);

  // A new pack of one level, saved to `file` (none: asked at the first save).
  void NewPack(const std::filesystem::path& file = {});
  // Opens a pack file; false (with a message) when it cannot be read.
  bool OpenFile(const std::filesystem::path& file);
  // Saves to `file`, asking first when the checker found errors or the file
  // changed on disk since it was read or written here.
  bool SaveTo(const std::filesystem::path& file);
  // Offers the edits a close signal left of `pack` (none: of a pack not yet
  // named); true when they were taken, unsaved.
  bool OfferRecovery(const std::filesystem::path& pack) { return guard_.OfferRecovery(pack); }
  // What a close signal does: unsaved edits go to the recovery copy, open
  // dialogs close, and the window closes without a question.
  void CloseBySignal();

  PackModel& Model() { return model_; }
  SideTexts& Side() { return side_; }
  LevelCanvas& Canvas() { return *canvas_; }
  CheckerPanel& Checker() { return *checker_; }
  int CurrentLevel() const;
  void SelectLevel(int index);
  void ShowPlace(const FindingPlace& place);

  // Plays the current level in a game window; returns when it closes. When
  // the level was completed, keeps the attempt's key script and, when the
  // pack is saved, offers to write it as the level's solution file.
  void PlayCurrentLevel();
  // Writes the kept solution of a level beside the pack; false with a message
  // when there is none, the pack has no file yet or unsaved changes, or the
  // write fails.
  bool WriteSolution(int level);
  bool HasSolution(int level) const { return solutions_.contains(level); }
  // Shows the kept solution of a level in the replay window; returns when it
  // closes, false with a message when there is none.
  bool WatchSolution(int level);

  // Searches for a solution of the current level in the background, within
  // `budgetSeconds`; the checker panel then tells what it found, and a
  // solution found is kept as a test play's is.
  void FindSolution(int budgetSeconds = kSearchSeconds);
  void CancelSearch();
  bool IsSearching() const;
  static constexpr int kSearchSeconds = 60;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildMenus();
  void BuildToolBars(const std::array<QImage, kStripCount>& strips);
  QWidget* BuildLevelList();
  void RefreshLevelList(int select);
  void RefreshLevelTitles();
  QString LevelTitle(int index) const;
  // The side texts are shown and edited in the language the editor speaks.
  bool ShowsSide() const;
  // A change to the list of levels: the pack's and the side texts' in one step.
  void EditLevelList(std::vector<PackLevel> levels, const QString& text, int select, int selectUndo,
                     const std::function<void()>& sideChange);
  void RefreshCaption();
  void FlagFindings();
  bool ConfirmDiscard();
  // The pack has a file and no change since it was opened or saved.
  bool IsSaved();
  void Open();
  bool Save();
  bool SaveAs();
  void AddLevel();
  void DuplicateLevel();
  void DeleteLevel();
  void MoveLevel(int by);
  void RenameLevel();
  void ResizeCurrentLevel();
  void SearchEnded(const SearchOutcome& outcome);
  static QString NoSolutionText();

  std::filesystem::path dataFolder_;
  std::filesystem::path file_;
  std::map<int, std::string> solutions_;  // key scripts of completed test plays, by level
  PackModel model_;
  // The English side file: kept in step with the levels in every language.
  SideTexts side_{model_.UndoStack(), desktop::kEnglish};
  PackFileGuard guard_{model_, side_, *this, [this] { return CurrentLevel(); }};
  bool closingBySignal_ = false;
  LevelCanvas* canvas_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QListWidget* levels_ = nullptr;
  HeaderPanel* header_ = nullptr;
  CheckerPanel* checker_ = nullptr;
  QLabel* cellInfo_ = nullptr;
  SolutionSearch search_;
  QProgressBar* searchProgress_ = nullptr;
  QPushButton* searchCancel_ = nullptr;
  int searchedLevel_ = -1;  // the level the checker's note is about
};

}  // namespace quarzel::editor

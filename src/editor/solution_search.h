#pragma once

#include <QObject>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "editor/pack_document.h"
#include "headless/input_script.h"

namespace quarzel::editor {

// What a search for a solution came to.
struct SearchOutcome {
  enum class Kind { Found, NotFound, Failed };
  Kind kind = Kind::Failed;
  std::string script;    // the key script, when found
  double seconds = 0;    // the search's wall time
  int holdingSeeds = 0;  // of the seeds 1 to kSeeds, those the script completes the level with
  QString reason;        // why it failed
};

// Searches for a key script that completes one level, as it stands, with the
// runner's solver (quarzel-sim --solve, beside the editor) in a process of
// its own: the editor stays free, the solver's memory is its own, and Cancel
// ends it at once. The script found is then played with the amoeba's seeds
// 1 to kSeeds, one seed at a time between the editor's events.
class SolutionSearch : public QObject {
  Q_OBJECT

 public:
  static constexpr int kSeeds = 32;

  explicit SolutionSearch(QObject* parent = nullptr);
  ~SolutionSearch() override;

  // Begins a search of `levelIndex` of `pack` within `budgetSeconds` of real
  // time; false when one runs already.
  bool Start(const PackDocument& pack, int levelIndex, int budgetSeconds);
  // Ends the search under way; nothing is reported.
  void Cancel();
  bool IsRunning() const { return running_; }
  int Level() const { return level_; }

  // The solver's program beside the editor's.
  static std::filesystem::path SolverProgram();

 signals:
  // The budget's seconds gone by, then the seeds played, out of `total`.
  void progress(int done, int total, const QString& stage);
  void finished(const SearchOutcome& outcome);

 private:
  void SolverEnded(int exitCode, QProcess::ExitStatus status);
  void JudgeNextSeed();
  void Finish(SearchOutcome outcome);

  std::unique_ptr<QProcess> solver_;
  std::unique_ptr<QTemporaryDir> folder_;
  std::filesystem::path pack_;
  QTimer tick_;
  qint64 startedMs_ = 0;
  int budgetSeconds_ = 0;
  int level_ = -1;
  bool running_ = false;
  SearchOutcome outcome_;
  std::vector<headless::ScriptEvent> events_;  // of the script found
  int nextSeed_ = 0;
};

}  // namespace quarzel::editor

#include "editor/solution_search.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QRegularExpression>
#include <sstream>

#include "desktop/message_texts.h"
#include "desktop/texts.h"
#include "editor/test_play.h"
#include "headless/headless_run.h"
#include "headless/input_script.h"
#include "world/text_codec.h"

namespace quarzel::editor {

using desktop::Texts;

namespace {

constexpr int kTickMs = 200;

// The wall time the solver says it took: "... states searched, 2.3 s".
double WallSeconds(const QString& summary, double otherwise) {
  static const QRegularExpression kSeconds(QStringLiteral("searched, ([0-9.]+) s"));
  const QRegularExpressionMatch match = kSeconds.match(summary);
  return match.hasMatch() ? match.captured(1).toDouble() : otherwise;
}

}  // namespace

SolutionSearch::SolutionSearch(QObject* parent) : QObject(parent) {
  tick_.setInterval(kTickMs);
  connect(&tick_, &QTimer::timeout, this, [this] {
    const qint64 gone = (QDateTime::currentMSecsSinceEpoch() - startedMs_) / 1000;
    const int done = static_cast<int>(std::min<qint64>(gone, budgetSeconds_));
    emit progress(done, budgetSeconds_, Texts::tr("Поиск решения: %1 из %2 с").arg(done).arg(budgetSeconds_));
  });
}

SolutionSearch::~SolutionSearch() {
  Cancel();
}

std::filesystem::path SolutionSearch::SolverProgram() {
  return PathFromUtf8(QCoreApplication::applicationDirPath().toStdString()) / "quarzel-sim";
}

bool SolutionSearch::Start(const PackDocument& pack, int levelIndex, int budgetSeconds) {
  if (running_) return false;
  running_ = true;
  level_ = levelIndex;
  budgetSeconds_ = budgetSeconds;
  outcome_ = {};
  // The level alone, as it stands, in a folder of the search's own.
  folder_ = std::make_unique<QTemporaryDir>();
  const PackResult<std::filesystem::path> written =
      folder_->isValid() ? WriteLevelAlone(pack, levelIndex, PathFromUtf8(folder_->path().toStdString()))
                         : MessageFailure{MessageId::NoScratchFolder};
  if (!written) {
    // Reported once the caller listens.
    QTimer::singleShot(0, this, [this, reason = desktop::ShownText(written.error())] {
      Finish({SearchOutcome::Kind::Failed, {}, 0, 0, reason});
    });
    return true;
  }
  pack_ = *written;
  solver_ = std::make_unique<QProcess>();
  connect(solver_.get(), &QProcess::finished, this, &SolutionSearch::SolverEnded);
  connect(solver_.get(), &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
    if (error != QProcess::FailedToStart) return;
    Finish({SearchOutcome::Kind::Failed, {}, 0, 0, solver_->errorString()});
  });
  startedMs_ = QDateTime::currentMSecsSinceEpoch();
  tick_.start();
  // The seeds are judged here, one at a time, so that the solver's budget
  // goes to the search.
  solver_->start(QString::fromStdString(PathToUtf8(SolverProgram())),
                 {QStringLiteral("--solve"), QStringLiteral("--seconds"), QString::number(budgetSeconds),
                  QStringLiteral("--seeds"), QStringLiteral("0"), QString::fromStdString(PathToUtf8(pack_))});
  return true;
}

void SolutionSearch::Cancel() {
  if (!running_) return;
  running_ = false;
  tick_.stop();
  if (solver_) {
    solver_->disconnect(this);
    solver_->kill();
    solver_->waitForFinished();
    solver_.reset();
  }
  folder_.reset();
}

void SolutionSearch::SolverEnded(int exitCode, QProcess::ExitStatus status) {
  tick_.stop();
  const QString summary = QString::fromUtf8(solver_->readAllStandardError()).trimmed();
  const double gone = static_cast<double>(QDateTime::currentMSecsSinceEpoch() - startedMs_) / 1000.0;
  outcome_.seconds = WallSeconds(summary, gone);
  if (status != QProcess::NormalExit || (exitCode != 0 && exitCode != 1)) {
    Finish({SearchOutcome::Kind::Failed, {}, outcome_.seconds, 0, summary});
    return;
  }
  if (exitCode == 1) {
    Finish({SearchOutcome::Kind::NotFound, {}, outcome_.seconds, 0, {}});
    return;
  }
  outcome_.kind = SearchOutcome::Kind::Found;
  outcome_.script = solver_->readAllStandardOutput().toStdString();
  std::istringstream script(outcome_.script);
  Result<std::vector<headless::ScriptEvent>> events = headless::ParseInputScript(script);
  if (!events) {
    Finish({SearchOutcome::Kind::Failed, {}, outcome_.seconds, 0, QString::fromStdString(events.error())});
    return;
  }
  events_ = std::move(*events);
  nextSeed_ = 1;
  QTimer::singleShot(0, this, &SolutionSearch::JudgeNextSeed);
}

void SolutionSearch::JudgeNextSeed() {
  if (!running_) return;
  if (nextSeed_ > kSeeds) {
    Finish(outcome_);
    return;
  }
  emit progress(nextSeed_ - 1, kSeeds,
                Texts::tr("Проверка решения: зерно случайности %1 из %2…").arg(nextSeed_).arg(kSeeds));
  const Result<bool> completed =
      headless::PlayLevel(pack_, {1, static_cast<std::uint32_t>(nextSeed_), 0, std::nullopt, events_});
  if (completed && *completed) ++outcome_.holdingSeeds;
  ++nextSeed_;
  QTimer::singleShot(0, this, &SolutionSearch::JudgeNextSeed);
}

void SolutionSearch::Finish(SearchOutcome outcome) {
  if (!running_) return;
  running_ = false;
  tick_.stop();
  if (solver_) {
    solver_->disconnect(this);
    solver_.release()->deleteLater();
  }
  folder_.reset();
  emit finished(outcome);
}

}  // namespace quarzel::editor

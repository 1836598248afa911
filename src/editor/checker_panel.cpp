#include "editor/checker_panel.h"

#include <regex>

#include "desktop/texts.h"
#include "editor/pack_model.h"

namespace quarzel::editor {

using desktop::Texts;

namespace {

// Long enough that typing does not check at every key.
constexpr int kCheckPauseMs = 250;

const QColor kErrorColour(176, 0, 0);
const QColor kWarningColour(160, 96, 0);

}  // namespace

FindingPlace PlaceOfFinding(const std::vector<LineOrigin>& origins, const check::PackFinding& finding) {
  // A text that names "line L column C" points at that cell, one that names
  // only "column C" at that cell of the finding's own line.
  static const std::regex kCell("line ([0-9]+) column ([0-9]+)");
  static const std::regex kColumn("column ([0-9]+)");
  int line = finding.line;
  int column = 1;
  std::smatch match;
  if (std::regex_search(finding.text, match, kCell)) {
    line = std::stoi(match[1]);
    column = std::stoi(match[2]);
  } else if (std::regex_search(finding.text, match, kColumn)) {
    column = std::stoi(match[1]);
  }
  FindingPlace place;
  const auto index = static_cast<std::size_t>(line - 1);
  if (line < 1 || index >= origins.size()) return place;
  place.level = origins[index].level;
  if (origins[index].row >= 0) place.cell = CellPos{column - 1, origins[index].row};
  return place;
}

CheckerPanel::CheckerPanel(PackModel& model, QWidget* parent) : QListWidget(parent), model_(model) {
  setObjectName("checkerPanel");
  setWordWrap(true);
  pause_.setSingleShot(true);
  pause_.setInterval(kCheckPauseMs);
  connect(&pause_, &QTimer::timeout, this, &CheckerPanel::CheckNow);
  connect(&model_, &PackModel::levelChanged, &pause_, qOverload<>(&QTimer::start));
  connect(&model_, &PackModel::levelsChanged, &pause_, qOverload<>(&QTimer::start));
  connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
    if (!note_.isEmpty() && row(item) == 0) {
      emit placeChosen({noteLevel_, std::nullopt});
      return;
    }
    const int i = row(item) - (note_.isEmpty() ? 0 : 1);
    if (i >= 0 && i < static_cast<int>(report_.findings.size()))
      emit placeChosen(
          PlaceOfFinding(PackLineOrigins(model_.Document()), report_.findings[static_cast<std::size_t>(i)]));
  });
  connect(this, &QListWidget::itemClicked, this, &QListWidget::itemActivated);
  CheckNow();
}

int CheckerPanel::ErrorCount() const {
  int errors = 0;
  for (const check::PackFinding& f : report_.findings) errors += f.isError ? 1 : 0;
  return errors;
}

void CheckerPanel::CheckNow() {
  pause_.stop();
  report_ = check::CheckPackLines(PackLines(model_.Document()));
  clear();
  if (!note_.isEmpty()) {
    auto* item = new QListWidgetItem(Texts::tr("Уровень %1: %2").arg(noteLevel_ + 1).arg(note_), this);
    item->setForeground(kWarningColour);
  }
  for (const check::PackFinding& f : report_.findings) {
    auto* item = new QListWidgetItem(Texts::tr("%1, строка %2: %3")
                                         .arg(f.isError ? Texts::tr("Ошибка") : Texts::tr("Замечание"))
                                         .arg(f.line)
                                         .arg(QString::fromStdString(f.text)),
                                     this);
    item->setForeground(f.isError ? kErrorColour : kWarningColour);
  }
  if (report_.findings.empty()) addItem(Texts::tr("Замечаний нет."));
  emit checked();
}

void CheckerPanel::ShowNote(int level, const QString& text) {
  noteLevel_ = level;
  note_ = text;
  CheckNow();
}

void CheckerPanel::ClearNote() {
  if (note_.isEmpty()) return;
  note_.clear();
  noteLevel_ = -1;
  CheckNow();
}

}  // namespace quarzel::editor

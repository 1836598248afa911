#pragma once

#include <QListWidget>
#include <QTimer>
#include <optional>
#include <vector>

#include "check/pack_checker.h"
#include "editor/level_edit.h"

namespace quarzel::editor {

class PackModel;

// Where a finding points: its level, and the cell when it names a map row.
struct FindingPlace {
  int level = -1;
  std::optional<CellPos> cell;
};

// The place of a finding, given where each line of the pack comes from
// (PackLineOrigins): the line's level, the row's first cell or, when the text
// names a column, that cell.
FindingPlace PlaceOfFinding(const std::vector<LineOrigin>& origins, const check::PackFinding& finding);

// The pack checker's findings on the pack as it stands, renewed shortly after
// each edit. Clicking a finding asks to show its place.
class CheckerPanel : public QListWidget {
  Q_OBJECT

 public:
  explicit CheckerPanel(PackModel& model, QWidget* parent = nullptr);

  const check::PackReport& Report() const { return report_; }
  int ErrorCount() const;
  // Checks at once instead of after the pause.
  void CheckNow();
  // A line of our own about one level, in amber above the findings, until
  // it is cleared: what a search for a solution found.
  void ShowNote(int level, const QString& text);
  void ClearNote();
  const QString& Note() const { return note_; }

 signals:
  void placeChosen(FindingPlace place);
  void checked();

 private:
  PackModel& model_;
  QTimer pause_;
  check::PackReport report_;
  int noteLevel_ = -1;
  QString note_;
};

}  // namespace quarzel::editor

#pragma once

#include <QImage>
#include <QWidget>
#include <array>
#include <optional>

#include "core/ports.h"
#include "editor/level_edit.h"

namespace quarzel::editor {

class PackModel;

enum class Tool { Pencil, Line, Rectangle, FilledRectangle, Fill, Select };
inline constexpr Tool kTools[] = {Tool::Pencil,          Tool::Line, Tool::Rectangle,
                                  Tool::FilledRectangle, Tool::Fill, Tool::Select};
// The tool's name on its button and in the undo history.
QString ToolName(Tool tool);

// The map of one level drawn with the game's sprites, zoomed with
// nearest-neighbour scaling. The left button paints the chosen letter, the
// right one Empty; each stroke is one undoable step. A keyboard cursor, moved
// with the arrow keys or put by a click, marks where a paste goes when the
// pointer is not over the map.
class LevelCanvas : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kMinZoom = 50;
  static constexpr int kMaxZoom = 400;

  LevelCanvas(PackModel& model, std::array<QImage, kStripCount> strips, QWidget* parent = nullptr);

  void ShowLevel(int index);
  int LevelIndex() const { return level_; }
  void SetTool(Tool tool) { tool_ = tool; }
  Tool CurrentTool() const { return tool_; }
  void SetLetter(char letter) { letter_ = letter; }
  char Letter() const { return letter_; }
  // Percent of the sprites' own size, kept within 50..400.
  void SetZoom(int percent);
  int Zoom() const { return zoom_; }
  // Marks one cell (a checker finding) until the next edit or mark.
  void MarkCell(std::optional<CellPos> cell);
  std::optional<CellPos> MarkedCell() const { return marked_; }
  // The cells the checker's findings name, flagged in red (errors) or amber.
  struct Flag {
    CellPos cell;
    bool isError;
  };
  void SetFlags(std::vector<Flag> flags);
  const std::vector<Flag>& Flags() const { return flags_; }

  // Copies the Select tool's selection, corners included, to the clipboard.
  void CopySelection() const;
  // Pastes the clipboard's block with its top left at the cell under the
  // pointer, else at the keyboard cursor, clipped to the map; one undoable step.
  void Paste();
  std::optional<std::pair<CellPos, CellPos>> Selection() const { return selection_; }

  // The cell under the pointer, if it is over the map.
  std::optional<CellPos> PointedCell() const { return pointed_; }
  CellPos KeyboardCursor() const { return cursor_; }
  // The letter shown in a cell, a stroke under way included.
  char ShownLetter(CellPos cell) const;

  // The cell under a point of the widget, or nothing outside the map.
  std::optional<CellPos> CellAt(QPoint point) const;
  QRect CellRect(CellPos cell) const;

  QSize sizeHint() const override;

 signals:
  // The cell under the pointer or the keyboard cursor that moved, or the
  // same cell again when what it shows changed.
  void hovered(std::optional<CellPos> cell);
  // The arrow keys moved the keyboard cursor.
  void cursorMoved(CellPos cell);
  // Ctrl with the mouse wheel: one zoom step in (+1) or out (-1).
  void zoomStep(int direction);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  const PackLevel& Shown() const;
  int CellPixels() const { return kCellSize * zoom_ / 100; }
  void Drag(CellPos to);
  void Commit(const QString& text);
  void Resize();
  // Keeps the selection and the cursor on the shown map.
  void ClipToMap();

  PackModel& model_;
  std::array<QImage, kStripCount> strips_;
  int level_ = -1;
  Tool tool_ = Tool::Pencil;
  char letter_ = '#';
  int zoom_ = 100;
  // A stroke under way: the level before it and as painted so far.
  std::optional<PackLevel> before_;
  PackLevel working_;
  CellPos start_;
  CellPos last_;
  char strokeLetter_ = ' ';
  std::optional<std::pair<CellPos, CellPos>> selection_;
  std::optional<CellPos> marked_;
  std::optional<CellPos> pointed_;
  CellPos cursor_;
  std::vector<Flag> flags_;
};

}  // namespace quarzel::editor

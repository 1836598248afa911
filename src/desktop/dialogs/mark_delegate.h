#pragma once

#include <QStyledItemDelegate>

class QListWidget;
class QListWidgetItem;

namespace quarzel::desktop {

// The role of a list entry's mark: the player's progress in it.
inline constexpr int kMarkRole = Qt::UserRole + 1;

// Draws a list's entries as they are, and an entry's mark at its right end,
// or at the list's visible right edge where the entry runs past it, over
// what of a long entry would run under it: the entries keep their width, so
// a list without marks looks as it always did.
class MarkDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// Gives `list` the marks of its entries, the first to the first entry.
void ShowMarks(QListWidget& list, const QStringList& marks);

}  // namespace quarzel::desktop

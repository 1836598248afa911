#include "desktop/dialogs/mark_delegate.h"

#include <QAbstractItemView>
#include <QListWidget>
#include <QPainter>
#include <algorithm>

namespace quarzel::desktop {

void MarkDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyledItemDelegate::paint(painter, option, index);
  const QString mark = index.data(kMarkRole).toString();
  if (mark.isEmpty()) return;
  const QFontMetrics metrics(option.font);
  const int gap = metrics.horizontalAdvance(' ');
  QRect area = option.rect;
  // An entry as wide as the list's longest name runs past the visible part
  // of a narrow list: the mark stays where the player can read it.
  if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget))
    area.setRight(std::min(area.right(), view->viewport()->width() - 1));
  area.setLeft(std::max(area.left(), area.right() - metrics.horizontalAdvance(mark) - 2 * gap));
  const bool selected = option.state.testFlag(QStyle::State_Selected);
  painter->save();
  painter->fillRect(area, option.palette.brush(selected ? QPalette::Highlight : QPalette::Base));
  painter->setFont(option.font);
  painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
  painter->drawText(area.adjusted(gap, 0, -gap, 0), Qt::AlignRight | Qt::AlignVCenter, mark);
  painter->restore();
}

void ShowMarks(QListWidget& list, const QStringList& marks) {
  bool any = false;
  for (int row = 0; row < list.count() && row < marks.size(); ++row) {
    list.item(row)->setData(kMarkRole, marks[row]);
    any = any || !marks[row].isEmpty();
  }
  if (any) list.setItemDelegate(new MarkDelegate(&list));
}

}  // namespace quarzel::desktop

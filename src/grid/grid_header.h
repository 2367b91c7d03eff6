// The title row of a DataGrid: each title in its column's colour, font and
// alignment, raised, and the depressed one drawn sunken; the sorted one
// with an arrow. A right click on a title is reported with its column and
// the keyboard modifiers.
#pragma once

#include <QHeaderView>
#include <QList>

#include "grid/grid_column.h"

namespace pw {

class GridHeader : public QHeaderView {
  Q_OBJECT

 public:
  explicit GridHeader(QWidget* parent = nullptr);

  void SetColumns(const QList<GridColumn>* columns) { columns_ = columns; }
  // The column drawn sunken (logical index); -1 for none.
  int DepressedSection() const { return depressed_; }
  void SetDepressedSection(int section);
  // The column whose title shows the sort arrow (logical index); -1 for none.
  void SetSortMark(int section, Qt::SortOrder order);
  // Whether the left button is down on the titles: a section resized now
  // is the user's sizing.
  bool LeftButtonDown() const { return leftButtonDown_; }

 signals:
  void titleRightClicked(int section, Qt::KeyboardModifiers modifiers);

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  const QList<GridColumn>* columns_ = nullptr;
  int depressed_ = -1;
  int sortMark_ = -1;
  bool leftButtonDown_ = false;
  Qt::SortOrder sortMarkOrder_ = Qt::AscendingOrder;
};

}  // namespace pw

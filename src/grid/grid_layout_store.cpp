#include "grid/grid_layout_store.h"

#include <QStringList>
#include <string>

#include "grid/data_grid.h"

namespace pw {

namespace {

std::string KeyOf(const DataGrid& grid, const char* part) {
  return grid.objectName().toStdString() + part;
}

QString ReadText(const IniFile& file, std::string_view section, const std::string& key) {
  return QString::fromStdString(file.ReadString(section, key, ""));
}

}  // namespace

bool SaveGridLayout(const DataGrid& grid, IniFile& file, std::string_view section) {
  QStringList widths;
  bool anySized = false;
  for (int width : grid.UserColumnWidths()) {
    widths << QString::number(width);
    anySized = anySized || width >= 0;
  }
  if (!anySized) widths.clear();
  QString sort;
  if (grid.SortColumn() >= 0) {
    const bool ascending = grid.SortOrder() == Qt::AscendingOrder;
    sort = QString::number(grid.SortColumn()) +
           (ascending ? QStringLiteral(",A") : QStringLiteral(",D"));
  }
  return file.WriteString(section, KeyOf(grid, "Widths"), widths.join(',').toStdString()) &&
         file.WriteString(section, KeyOf(grid, "Sort"), sort.toStdString());
}

void RestoreGridLayout(DataGrid& grid, const IniFile& file, std::string_view section) {
  QList<int> widths;
  for (const QString& text : ReadText(file, section, KeyOf(grid, "Widths")).split(',')) {
    bool numeric = false;
    const int width = text.trimmed().toInt(&numeric);
    widths << (numeric ? width : -1);
  }
  grid.SetColumnWidths(widths);
  const QStringList sort = ReadText(file, section, KeyOf(grid, "Sort")).split(',');
  bool numeric = false;
  const int column = sort.value(0).trimmed().toInt(&numeric);
  const QString order = sort.value(1).trimmed();
  if (!numeric || (order != QLatin1String("A") && order != QLatin1String("D"))) return;
  grid.SortByColumn(column, order == QLatin1String("A") ? Qt::AscendingOrder : Qt::DescendingOrder);
}

}  // namespace pw

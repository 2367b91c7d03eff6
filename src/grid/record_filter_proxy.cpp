#include "grid/record_filter_proxy.h"

#include "dataset/record_set_table_model.h"

namespace pw {

RecordFilterProxy::RecordFilterProxy(QObject* parent) : QSortFilterProxyModel(parent) {
  setDynamicSortFilter(false);
  // Field values, not their display texts: dates in date order.
  setSortRole(Qt::EditRole);
  setSortCaseSensitivity(Qt::CaseInsensitive);
  setSortLocaleAware(true);
}

void RecordFilterProxy::SetRecordModel(RecordSetTableModel* model) {
  records_ = model;
  setSourceModel(model);
}

void RecordFilterProxy::SetPredicate(Predicate predicate) {
  predicate_ = std::move(predicate);
  invalidateFilter();
}

std::int32_t RecordFilterProxy::RecordNumberAt(int row) const {
  if (records_ == nullptr || row < 0 || row >= rowCount()) return 0;
  return records_->RecordNumberAt(mapToSource(index(row, 0)).row());
}

QVariant RecordFilterProxy::data(const QModelIndex& index, int role) const {
  if (role == Qt::DisplayRole && cellText_ && index.isValid()) {
    if (std::optional<QString> text = cellText_(RecordNumberAt(index.row()), index.column())) {
      return *text;
    }
  }
  return QSortFilterProxyModel::data(index, role);
}

std::optional<QString> RecordFilterProxy::HookTextAt(int sourceRow, int column) const {
  if (!cellText_ || records_ == nullptr) return std::nullopt;
  return cellText_(records_->RecordNumberAt(sourceRow), column);
}

bool RecordFilterProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const {
  const std::optional<QString> leftText = HookTextAt(left.row(), left.column());
  const std::optional<QString> rightText = HookTextAt(right.row(), right.column());
  if (leftText && rightText) {
    return leftText->trimmed().toCaseFolded().localeAwareCompare(
               rightText->trimmed().toCaseFolded()) < 0;
  }
  return QSortFilterProxyModel::lessThan(left, right);
}

bool RecordFilterProxy::filterAcceptsRow(int sourceRow, const QModelIndex&) const {
  if (!predicate_ || records_ == nullptr) return true;
  return predicate_(records_->RecordNumberAt(sourceRow));
}

}  // namespace pw

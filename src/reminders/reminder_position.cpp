#include "reminders/reminder_position.h"

#include <algorithm>

namespace pw {
namespace {

// A window larger than the area keeps its top-left corner inside.
QPoint KeptInside(QPoint place, QSize outer, const QRect& area) {
  const int right = std::max(area.left(), area.left() + area.width() - outer.width());
  const int bottom = std::max(area.top(), area.top() + area.height() - outer.height());
  return {std::clamp(place.x(), area.left(), right), std::clamp(place.y(), area.top(), bottom)};
}

bool IsTaken(QPoint place, const QList<QPoint>& taken, int step) {
  return std::any_of(taken.begin(), taken.end(),
                     [&](QPoint other) { return (other - place).manhattanLength() < step; });
}

}  // namespace

QPoint ReminderWindowPlace(int reminderPosition, QSize outer, const QRect& area,
                           QPoint designPlace) {
  const int right = area.left() + area.width() - outer.width();
  const int bottom = area.top() + area.height() - outer.height();
  switch (reminderPosition) {
    case kTopLeftCorner:
      return area.topLeft();
    case kTopRightCorner:
      return {right, area.top()};
    case kBottomLeftCorner:
      return {area.left(), bottom};
    case kBottomRightCorner:
      return {right, bottom};
    default:
      return designPlace;
  }
}

QPoint CascadedReminderPlace(QPoint place, QSize outer, const QRect& area,
                             const QList<QPoint>& taken, int step) {
  const QPoint first = KeptInside(place, outer, area);
  const QPoint middle = QRect(first, outer).center();
  const QPoint towardsMiddle(middle.x() <= area.center().x() ? step : -step,
                             middle.y() <= area.center().y() ? step : -step);
  for (QPoint next = first; area.contains(QRect(next, outer)); next += towardsMiddle) {
    if (!IsTaken(next, taken, step)) return next;
  }
  return first;
}

}  // namespace pw

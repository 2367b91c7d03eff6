// Where a reminder window opens: ReminderPosition 0 to 3 put it in a corner
// of the screen's available area (panels excluded), any other value keeps
// the window's design position. Windows that open while others are shown
// cascade from there instead of covering each other.
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace pw {

enum ReminderCorner {
  kTopLeftCorner = 0,
  kTopRightCorner = 1,
  kBottomLeftCorner = 2,
  kBottomRightCorner = 3,
};

// The top-left point of a window of outer size `outer`.
QPoint ReminderWindowPlace(int reminderPosition, QSize outer, const QRect& area,
                           QPoint designPlace);

// `place` moved inside `area` as far as the window fits, then by `step`
// diagonally towards the middle of `area` until no top-left point of
// `taken` lies within half a step of it. Back at the first place when the
// cascade would leave `area`.
QPoint CascadedReminderPlace(QPoint place, QSize outer, const QRect& area,
                             const QList<QPoint>& taken, int step);

}  // namespace pw

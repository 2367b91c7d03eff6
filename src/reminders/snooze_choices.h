// The lengths the "Snooze" button's menu offers: the configured interval
// beside 5 and 15 minutes and an hour, and tomorrow at the time the
// reminder was due. Each is a TimerSnooze interval, as the configured one is:
// nothing of a snooze is written to the note.
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QTime>

namespace pw {

// The minute lengths in ascending order, the configured one among them once.
QList<int> SnoozeMinuteChoices(int configuredMinutes);
// "For 5 minutes", "For 1 minute", "For 1 hour", "For 2 hours".
QString SnoozeLengthText(int minutes);
// Milliseconds from `now` (local time) to the day after it at `at` (so a
// change to or from summer time is counted), at least one minute.
qint64 MsUntilTomorrowAt(const QDateTime& now, QTime at);

}  // namespace pw

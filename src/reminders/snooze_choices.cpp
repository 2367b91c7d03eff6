#include "reminders/snooze_choices.h"

#include <algorithm>

namespace pw {
namespace {

constexpr int kHourMinutes = 60;
constexpr qint64 kMinuteMs = 60000;

}  // namespace

QList<int> SnoozeMinuteChoices(int configuredMinutes) {
  QList<int> choices{5, 15, kHourMinutes};
  if (!choices.contains(configuredMinutes)) choices.append(configuredMinutes);
  std::sort(choices.begin(), choices.end());
  return choices;
}

QString SnoozeLengthText(int minutes) {
  if (minutes % kHourMinutes == 0) {
    const int hours = minutes / kHourMinutes;
    return hours == 1 ? QStringLiteral("For 1 hour") : QStringLiteral("For %1 hours").arg(hours);
  }
  return minutes == 1 ? QStringLiteral("For 1 minute")
                      : QStringLiteral("For %1 minutes").arg(minutes);
}

qint64 MsUntilTomorrowAt(const QDateTime& now, QTime at) {
  const QDateTime tomorrow(now.date().addDays(1), at);
  return std::max(kMinuteMs, now.msecsTo(tomorrow));
}

}  // namespace pw

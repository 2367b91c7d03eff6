// ReminderWindow, "Note Alarm": the window that announces a reminder. It shows
// the note's caption and rich text on the note's colour, plays the reminder
// sound and repeats it until the user snoozes (hide, come back later) or
// dismisses it. Each window reads section "Reminder" of Config.cfg when it is
// made and is independent of every other; a closed one deletes itself.
// It says when the reminder was due, and "Snooze" offers lengths besides the
// configured one. Windows shown at once cascade.
// When so configured, a desktop notification with the same caption and
// buttons stands beside it: an answer in either acts on both.
#pragma once

#include <QColor>
#include <QDateTime>
#include <QString>
#include <QWidget>

#include "settings/reminder_settings.h"

class QIODevice;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;
class QToolButton;

namespace pw {

class DesktopNotification;
class NoteEditor;
class SoundPlayer;

class ReminderWindow : public QWidget {
  Q_OBJECT

 public:
  // Reads the settings from Config.cfg in `dataFolder` (the default sound
  // lies there too) and places the window. `sounds` must outlive it.
  ReminderWindow(const QString& dataFolder, SoundPlayer& sounds, QWidget* parent = nullptr);

  const ReminderSettings& Settings() const { return settings_; }
  void SetCaption(const QString& caption);
  void SetNoteColor(const QColor& color);
  // When the reminder was due: shown in the locale's short date and time,
  // and the time of day that "tomorrow at the same time" snoozes to.
  void SetDueTime(const QDateTime& due);
  // The note's rich text (RTF or plain) from `stream`; false when unreadable.
  bool LoadText(QIODevice* stream);

  // Shows the window and rings: the program and the window come to the
  // front, the sound plays once, and TimerReplay repeats it.
  void ShowReminder();

  // Snoozes for the configured interval, as a click on the button does.
  void onSnoozeClicked();
  void onOkClicked();
  void onReplayTimeout();
  void onSnoozeTimeout();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildControls();
  QMenu* BuildSnoozeMenu();
  // At least as large as the labels and buttons need, and 230 x 203.
  void FitContents();
  void SnoozeFor(qint64 ms);
  void PlaceOnScreen();
  // Plays the sound to its end when PlaySound is on and the file exists,
  // then brings the window to the front.
  void PlayReminderSound();
  void BringToFront();
  void Notify();

  ReminderSettings settings_;
  SoundPlayer& sounds_;
  QLabel* headingLabel_;
  QLabel* captionLabel_;
  QLabel* dueLabel_;
  NoteEditor* editor_;
  QToolButton* snoozeButton_;
  QPushButton* okButton_;
  QTimer* replayTimer_;
  QTimer* snoozeTimer_;
  QDateTime due_;
  // Null unless reminders are also desktop notifications.
  DesktopNotification* notification_ = nullptr;
};

}  // namespace pw

// The sync of the running program: a first sync shortly after the start,
// then one every few minutes, one a few seconds after the note tables were
// last written (a burst of edits is one sync), "Sync Now" and
// `paperwisp --sync` at once.
// A failed sync is tried again after a growing pause; the notes stay as
// they are meanwhile and the last result says why. The windows keep taking
// input while a sync waits for the server; never two syncs at once.
#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

#include "app/command_line_options.h"
#include "sync/sync_engine.h"

namespace pw {

class NotesController;

class NotesSync : public QObject {
  Q_OBJECT

 public:
  static constexpr int kFirstSyncDelayMs = 5000;
  static constexpr int kIntervalMs = 5 * 60 * 1000;
  static constexpr int kAfterEditDelayMs = 5000;

  explicit NotesSync(NotesController& controller);

  // Runs one sync now, unless one runs already or nothing is configured.
  SyncResult SyncNow();
  // Ends a sync under way at its next wait for the server, for the end of
  // the program: nothing more is read, written or sent.
  void Stop();
  // The pause before the next try after `failures` failed syncs in a row:
  // 30 s, doubled each time, at most the regular interval.
  static int RetryDelayMs(int failures);
  // For the tests: the pause between the last write and its sync.
  void SetAfterEditDelayMs(int delayMs) { afterEdit_.setInterval(delayMs); }

 signals:
  void finished(const QString& result);

 private:
  void Schedule(int delayMs);
  void WatchTables();
  void TablesWritten();

  NotesController& controller_;
  QTimer timer_;
  QTimer afterEdit_;
  QFileSystemWatcher* tableWatch_ = nullptr;
  bool writtenDuringSync_ = false;
  DavClient* client_ = nullptr;  // of the sync under way
  bool running_ = false;
  int failures_ = 0;
};

// `paperwisp --sync`.
CommandResult SyncNotesCommand(NotesController& notesMain, const QString& text);

}  // namespace pw

#include "app/sync/notes_sync.h"

#include <QDateTime>
#include <QDir>

#include "app/controller/notes_main.h"
#include "app/sync/sync_settings.h"
#include "app/sync/table_note_store.h"
#include "dataset/dataset_error.h"
#include "settings/config_keys.h"
#include "settings/data_folder.h"
#include "sync/password_store.h"
#include "sync/sync_state.h"

namespace pw {

NotesSync::NotesSync(NotesController& controller) : QObject(&controller), controller_(controller) {
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, [this] { SyncNow(); });
  afterEdit_.setSingleShot(true);
  afterEdit_.setInterval(kAfterEditDelayMs);
  connect(&afterEdit_, &QTimer::timeout, this, [this] { SyncNow(); });
  connect(&controller_, &NotesController::startupFinished, this, [this] {
    WatchTables();
    Schedule(kFirstSyncDelayMs);
  });
}

void NotesSync::WatchTables() {
  const QString& folder = controller_.DataFolder();
  const QStringList files = {DataFilePath(folder, QStringLiteral("notes.dbf")),
                             DataFilePath(folder, QStringLiteral("notes.dbt")),
                             DataFilePath(folder, QStringLiteral("Trash.dbf"))};
  tableWatch_ = new QFileSystemWatcher(files, this);
  connect(tableWatch_, &QFileSystemWatcher::fileChanged, this, [this, files] {
    // A table packed into a new file is watched again under its name.
    tableWatch_->addPaths(files);
    TablesWritten();
  });
}

void NotesSync::TablesWritten() {
  // After a failure the retries' pauses hold, not each edit.
  if (failures_ > 0 || controller_.ShuttingDown()) return;
  if (running_) {
    writtenDuringSync_ = true;
  } else {
    afterEdit_.start();  // again: the last write of a burst counts
  }
}

int NotesSync::RetryDelayMs(int failures) {
  qint64 delay = 30000;
  for (int i = 1; i < failures && delay < kIntervalMs; ++i) delay *= 2;
  return static_cast<int>(std::min<qint64>(delay, kIntervalMs));
}

void NotesSync::Schedule(int delayMs) {
  if (!controller_.ShuttingDown()) timer_.start(delayMs);
}

SyncResult NotesSync::SyncNow() {
  SyncResult result;
  if (running_ || !controller_.Started() || controller_.ShuttingDown()) {
    result.message = QStringLiteral("A sync is running already or the program is not ready.");
    return result;
  }
  IniFile config(controller_.DataFolder() + kConfigFileName);
  const SyncSettings settings = ReadSyncSettings(config);
  if (!settings.Configured()) {
    result.message = QStringLiteral("No CalDAV server is set on the \"Sync\" page.");
    return result;
  }
  running_ = true;
  afterEdit_.stop();
  writtenDuringSync_ = false;
  QString password =
      PasswordStore(controller_.DataFolder()).Load(settings.server, settings.user).value_or("");
  DavClient client(settings.user, password);
  PasswordStore::Wipe(password);
  client_ = &client;
  TableNoteStore store(controller_);
  try {
    result =
        SyncEngine(client, store, QDir(controller_.DataFolder()).filePath(SyncState::kFileName))
            .Run(QUrl(settings.collection));
  } catch (const EngineError& error) {
    result.ok = false;
    result.message = QString::fromStdString(error.what());
  }
  client_ = nullptr;
  running_ = false;
  // The program ended meanwhile and has written its settings for the last time.
  if (controller_.ShuttingDown()) return result;
  failures_ = result.ok ? 0 : failures_ + 1;
  const QString line =
      QDateTime::currentDateTime().toString(Qt::ISODate) + " " +
      (result.ok ? result.message : QStringLiteral("Sync failed: ") + result.message);
  // Read again: the settings may have been changed while the sync waited.
  IniFile current(controller_.DataFolder() + kConfigFileName);
  WriteLastSyncResult(current, line);
  Schedule(result.ok ? kIntervalMs : RetryDelayMs(failures_));
  if (result.ok && writtenDuringSync_) afterEdit_.start();
  emit finished(line);
  return result;
}

void NotesSync::Stop() {
  timer_.stop();
  afterEdit_.stop();
  if (client_) client_->Stop();
}

CommandResult SyncNotesCommand(NotesController& notesMain, const QString& /*text*/) {
  const SyncResult result = notesMain.Sync().SyncNow();
  return {result.ok, result.message};
}

}  // namespace pw

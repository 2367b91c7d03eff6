// The welcome note of a first start: an ordinary note from template 1 that
// says how to make, hide and find notes.
#include <QFile>
#include <QTextCursor>

#include "app/controller/notes_main.h"
#include "app/note/note_window.h"
#include "richtext/note_editor.h"
#include "settings/config_keys.h"
#include "settings/data_folder.h"

namespace pw {

namespace {

constexpr char kWelcomeCaption[] = "Welcome to Paperwisp";
constexpr char kWelcomeText[] =
    "Make a note: double-click the Paperwisp icon in the notification area, or choose "
    "New Note in its menu.\n"
    "Hide a note: the right button of its caption, or Ctrl+H. It is kept, not lost.\n"
    "Find notes, hidden ones too: Notes & Reminders... in the icon's menu lists and searches "
    "them all.\n"
    "This note is a note like any other: trash it with Ctrl+T when you have read it.";

}  // namespace

bool NotesController::NoTablesYet() const {
  for (const char* name : {"notes.dbf", "Trash.dbf", "defaults.dbf"}) {
    if (QFile::exists(DataFilePath(dataFolder_, QString::fromLatin1(name)))) return false;
  }
  return true;
}

void NotesController::MakeWelcomeNote() {
  IniFile config(dataFolder_ + kConfigFileName);
  if (ReadSetting(config, config::kWelcomeNoteMade)) return;
  NoteWindow* note = NewNoteFromTemplate(1);
  if (note == nullptr) return;
  note->SetTitle(QString::fromLatin1(kWelcomeCaption));
  // In the template's character format, so in the note's own colours.
  QTextCursor cursor(note->Editor()->document());
  cursor.select(QTextCursor::Document);
  cursor.insertText(QString::fromLatin1(kWelcomeText));
  note->SaveRecordNow();
  if (!WriteSetting(config, config::kWelcomeNoteMade, true)) {
    qWarning("%s", qPrintable(config.ErrorString()));
  }
}

}  // namespace pw

// The tray menu as a StatusNotifierItem exports it (com.canonical.dbusmenu),
// where '_' marks the mnemonic and "__" is an underscore. Qt's exporter turns
// only the first '&' of an item's text into '_' and passes '_' through, so
// "Notes && Reminders..." arrived as "Notes _& Reminders..." and a template
// named "To_do" as "Todo". This menu mirrors the program's menu with texts
// that come out of that exporter as the user sees them in the program.
#pragma once

#include <QHash>
#include <QMenu>
#include <QPointer>
#include <QString>

namespace pw {

// The text for Qt's exporter that it sends as the dbusmenu label of the Qt
// item text `text` ('&' marks the mnemonic, "&&" is an ampersand). Where the
// label holds an ampersand before any underscore, the exporter leaves no
// such text; the label then takes its mnemonic on its first character.
QString DBusMenuItemText(const QString& text);

class StatusNotifierMenu : public QMenu {
 public:
  // Its submenus mirror those `source` has now: Qt gives a tray menu's
  // submenus their exported form when the menu is handed to the icon.
  explicit StatusNotifierMenu(QMenu* source, QWidget* parent = nullptr);

 private:
  // The host opens the menu: the source fills itself as for a pop-up, and
  // the mirror takes its items.
  void SourceAboutToShow();
  void Refill();

  QPointer<QMenu> source_;
  QHash<QMenu*, StatusNotifierMenu*> submenus_;
};

}  // namespace pw

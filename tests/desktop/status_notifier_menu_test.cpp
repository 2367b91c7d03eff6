// The tray menu's exported mirror: texts that Qt's dbusmenu exporter (its
// first '&' becomes '_', '_' passes) sends as the labels the program shows,
// and items that act on, and fill from, the program's own menu.
#include "desktop/status_notifier_menu.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace pw {
namespace {

TEST(StatusNotifierMenuTest, TextsComeOutOfTheExporterAsTheLabelsShow) {
  EXPECT_EQ(DBusMenuItemText("Hide All Notes"), "Hide All Notes");
  EXPECT_EQ(DBusMenuItemText("&Edit Note..."), "_Edit Note...");
  EXPECT_EQ(DBusMenuItemText("To_do"), "To__do");
  // An ampersand before any underscore needs a mnemonic before it.
  EXPECT_EQ(DBusMenuItemText("Notes && Reminders..."), "&Notes & Reminders...");
  EXPECT_EQ(DBusMenuItemText("&Notes && Reminders..."), "&Notes & Reminders...");
  EXPECT_EQ(DBusMenuItemText("A_b && c"), "A&_b & c");
  EXPECT_EQ(DBusMenuItemText("Salt &&"), "Salt &");
}

TEST(StatusNotifierMenuTest, ItemsActOnTheSourceAndRefillWhenTheHostOpensTheMenu) {
  QMenu source;
  QMenu* templates = source.addMenu("New Note");
  templates->addAction("Template 1");
  QAction* notes = source.addAction("Notes && Reminders...");
  source.addSeparator();
  QAction* hidden = source.addAction("Hidden");
  hidden->setVisible(false);
  StatusNotifierMenu mirror(&source);
  const QList<QAction*> items = mirror.actions();
  ASSERT_EQ(items.size(), 4);
  EXPECT_EQ(items[0]->menu()->title(), "New Note");
  EXPECT_EQ(items[1]->text(), "&Notes & Reminders...");
  EXPECT_TRUE(items[2]->isSeparator());
  EXPECT_FALSE(items[3]->isVisible());

  QSignalSpy triggered(&source, &QMenu::triggered);
  items[1]->trigger();
  ASSERT_EQ(triggered.size(), 1);
  EXPECT_EQ(triggered[0][0].value<QAction*>(), notes);

  // The program fills its submenu as it opens; the mirror follows.
  QObject::connect(templates, &QMenu::aboutToShow, [templates] {
    templates->clear();
    templates->addAction("Shopping_list");
  });
  QMenu* mirroredTemplates = items[0]->menu();
  emit mirroredTemplates->aboutToShow();
  ASSERT_EQ(mirroredTemplates->actions().size(), 1);
  EXPECT_EQ(mirroredTemplates->actions()[0]->text(), "Shopping__list");
}

}  // namespace
}  // namespace pw

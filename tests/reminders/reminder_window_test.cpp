// The reminder window offscreen, driven by clicks on its buttons and on the
// snooze menu: the settings of section "Reminder", ringing and snoozing, the
// due time, the corners of the screen and the cascade of windows shown at
// once, the layout at large fonts, and windows that do not disturb each
// other.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "desktop/sound_player.h"
#include "reminders/reminder_position.h"
#include "reminders/reminder_window.h"
#include "settings/ini_file.h"
#include "support/fits_contents.h"
#include "support/recording_sound_player.h"
#include "support/temp_dir.h"

namespace pw {
namespace {

class ReminderWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QFile sound(Folder() + "/Reminder.wav");
    ASSERT_TRUE(sound.open(QIODevice::WriteOnly));
    sound.write("RIFF");
  }
  QString Folder() const { return QString::fromStdString(dir_.path()); }
  void Set(const char* key, const std::string& value) {
    IniFile config(Folder() + "/Config.cfg");
    ASSERT_TRUE(config.WriteString("Reminder", key, value));
  }
  // A window made as the reminder pass makes one; deleted when closed.
  ReminderWindow* Make() { return new ReminderWindow(Folder(), player_); }
  static void Click(ReminderWindow* window, const char* button) {
    auto* control = window->findChild<QAbstractButton*>(button);
    ASSERT_NE(control, nullptr) << button;
    QTest::mouseClick(control, Qt::LeftButton);
  }
  // Presses the arrow of "Snooze" and clicks `item` of the menu it opens.
  static void ChooseSnooze(ReminderWindow* window, const char* item) {
    auto* snooze = window->findChild<QToolButton*>("BtnSnooze");
    ASSERT_NE(snooze, nullptr);
    bool clicked = false;
    QTimer::singleShot(0, snooze, [snooze, item, &clicked] {
      QMenu* menu = snooze->menu();
      if (!menu->isVisible()) return;
      QAction* action = menu->findChild<QAction*>(item);
      if (action == nullptr) {
        menu->close();
        return;
      }
      QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
      clicked = true;
    });
    QTest::mouseClick(snooze, Qt::LeftButton, {},
                      QPoint(snooze->width() - 3, snooze->height() / 2));
    EXPECT_TRUE(clicked) << item;
  }
  static QStringList MenuTexts(ReminderWindow* window) {
    QStringList texts;
    for (const QAction* action : window->findChild<QToolButton*>("BtnSnooze")->menu()->actions()) {
      if (!action->isSeparator()) texts << action->text();
    }
    return texts;
  }
  static QTimer* Timer(ReminderWindow* window, const char* name) {
    return window->findChild<QTimer*>(name);
  }

  test::TempDir dir_;
  QStringList played_;
  test::RecordingSoundPlayer player_{&played_};
};

TEST_F(ReminderWindowTest, RingsAtEachShowRepeatsAndComesBackAfterSnooze) {
  QPointer<ReminderWindow> window = Make();
  EXPECT_EQ(window->windowTitle(), "Note Alarm");
  EXPECT_EQ(window->findChild<QLabel*>("Label1")->text(), "The following alarm has activated:");
  EXPECT_EQ(window->Settings().soundFile, Folder() + "/Reminder.wav");
  EXPECT_FALSE(Timer(window, "TimerReplay")->isActive());
  window->ShowReminder();
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(played_, QStringList({Folder() + "/Reminder.wav"}));
  ASSERT_TRUE(Timer(window, "TimerReplay")->isActive());
  EXPECT_EQ(Timer(window, "TimerReplay")->interval(), 10 * 60000);
  window->onReplayTimeout();
  EXPECT_EQ(played_.size(), 2);

  Click(window, "BtnSnooze");
  EXPECT_FALSE(window->isVisible());
  EXPECT_FALSE(Timer(window, "TimerReplay")->isActive());
  ASSERT_TRUE(Timer(window, "TimerSnooze")->isActive());
  EXPECT_EQ(Timer(window, "TimerSnooze")->interval(), 5 * 60000);
  window->onSnoozeTimeout();
  EXPECT_TRUE(window->isVisible());
  EXPECT_FALSE(Timer(window, "TimerSnooze")->isActive());
  EXPECT_TRUE(Timer(window, "TimerReplay")->isActive());
  EXPECT_EQ(played_.size(), 3);

  Click(window, "BtnOk");
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window.isNull());
}

TEST_F(ReminderWindowTest, WithoutPlaySoundNothingPlaysAndSnoozeStillComesBack) {
  Set("PlaySound", "0");
  Set("SnoozeInterval", "0");
  QPointer<ReminderWindow> window = Make();
  window->ShowReminder();
  EXPECT_FALSE(Timer(window, "TimerReplay")->isActive());
  Click(window, "BtnSnooze");
  EXPECT_FALSE(window->isVisible());
  // A snooze below a minute counts as one.
  EXPECT_EQ(Timer(window, "TimerSnooze")->interval(), 60000);
  window->onSnoozeTimeout();
  EXPECT_TRUE(window->isVisible());
  EXPECT_FALSE(Timer(window, "TimerReplay")->isActive());
  EXPECT_TRUE(played_.isEmpty());
  delete window;
}

TEST_F(ReminderWindowTest, RepeatIntervalZeroPlaysOncePerShowAndAMissingFileIsSkipped) {
  Set("RepeatInterval", "0");
  ReminderWindow* window = Make();
  window->ShowReminder();
  EXPECT_FALSE(Timer(window, "TimerReplay")->isActive());
  Click(window, "BtnSnooze");
  window->onSnoozeTimeout();
  EXPECT_EQ(played_.size(), 2);
  delete window;

  Set("SoundFile", dir_.file("none.wav"));
  window = Make();
  window->ShowReminder();
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(played_.size(), 2);
  delete window;
}

TEST_F(ReminderWindowTest, TwoWindowsSnoozeAndCloseIndependently) {
  QPointer<ReminderWindow> first = Make();
  QPointer<ReminderWindow> second = Make();
  first->ShowReminder();
  second->ShowReminder();
  second->resize(300, 250);
  Click(first, "BtnSnooze");
  EXPECT_FALSE(first->isVisible());
  EXPECT_TRUE(second->isVisible());
  EXPECT_TRUE(Timer(second, "TimerReplay")->isActive());
  EXPECT_FALSE(Timer(second, "TimerSnooze")->isActive());
  const QWidget* ok = second->findChild<QWidget*>("BtnOk");
  EXPECT_LE(
      std::abs(second->findChild<QWidget*>("BtnSnooze")->x() - (300 - ok->geometry().right() - 1)),
      1);
  Click(second, "BtnOk");
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(second.isNull());
  ASSERT_FALSE(first.isNull());
  EXPECT_TRUE(Timer(first, "TimerSnooze")->isActive());
  delete first;
}

// At the design size the buttons lie at the design's top 172, 77 x 25 or
// wider, 3 apart.
TEST_F(ReminderWindowTest, ButtonsStayCentredAndFollowTheBottomEdge) {
  ReminderWindow* window = Make();
  window->ShowReminder();
  EXPECT_EQ(window->size(), QSize(253, 203));
  const QWidget* snooze = window->findChild<QWidget*>("BtnSnooze");
  const QWidget* ok = window->findChild<QWidget*>("BtnOk");
  for (const int height : {203, 260}) {
    window->resize(height == 203 ? 253 : window->minimumWidth(), height);
    QCoreApplication::processEvents();
    EXPECT_EQ(snooze->y(), height - 31);
    EXPECT_EQ(ok->y(), height - 31);
    EXPECT_EQ(ok->x(), snooze->geometry().right() + 1 + 3);
    EXPECT_GE(snooze->width(), 77);
    EXPECT_GE(ok->width(), 77);
    EXPECT_EQ(snooze->height(), 25);
    EXPECT_LE(std::abs(snooze->x() - (window->width() - ok->geometry().right() - 1)), 1) << height;
  }
  EXPECT_EQ(window->width(), 230);
  delete window;
}

TEST_F(ReminderWindowTest, SaysWhenItWasDueAndSnoozesForTheLengthChosenFromItsMenu) {
  const QLocale saved;
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  Set("SnoozeInterval", "10");
  ReminderWindow* window = Make();
  const QTime due(9, 5);
  window->SetDueTime(QDateTime(QDate(2026, 12, 11), due));
  const QString dueText = QLocale().toString(due, QLocale::ShortFormat);
  EXPECT_EQ(window->findChild<QLabel*>("LblDue")->text(), "Due 12/11/26 " + dueText);
  EXPECT_EQ(MenuTexts(window), QStringList({"For 5 minutes", "For 10 minutes", "For 15 minutes",
                                            "For 1 hour", "Tomorrow at " + dueText}));
  QLocale::setDefault(saved);
  EXPECT_EQ(window->findChild<QToolButton*>("BtnSnooze")->menu()->defaultAction()->objectName(),
            "SnoozeFor10");

  window->ShowReminder();
  ChooseSnooze(window, "SnoozeFor15");
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(Timer(window, "TimerSnooze")->interval(), 15 * 60000);
  window->onSnoozeTimeout();
  ASSERT_TRUE(window->isVisible());
  // A click on the button itself snoozes for the configured length again.
  Click(window, "BtnSnooze");
  EXPECT_EQ(Timer(window, "TimerSnooze")->interval(), 10 * 60000);
  window->onSnoozeTimeout();
  ChooseSnooze(window, "SnoozeFor60");
  EXPECT_EQ(Timer(window, "TimerSnooze")->interval(), 60 * 60000);
  window->onSnoozeTimeout();
  ChooseSnooze(window, "SnoozeTomorrow");
  EXPECT_FALSE(window->isVisible());
  const qint64 expected =
      QDateTime::currentDateTime().msecsTo(QDateTime(QDate::currentDate().addDays(1), due));
  EXPECT_NEAR(Timer(window, "TimerSnooze")->interval(), expected, 2000);
  delete window;
}

TEST_F(ReminderWindowTest, WindowsShownAtOnceCascadeInsideTheAvailableArea) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  for (const char* position : {"4", "3"}) {
    Set("ReminderPosition", position);
    std::vector<std::unique_ptr<ReminderWindow>> windows;
    for (int i = 0; i < 3; ++i) {
      windows.emplace_back(Make());
      windows.back()->ShowReminder();
    }
    const QPoint first = windows[0]->frameGeometry().topLeft();
    const QSize outer = windows[0]->frameGeometry().size();
    if (area.width() < outer.width() + 48 || area.height() < outer.height() + 48) {
      GTEST_SKIP() << "a screen of " << area.width() << " x " << area.height()
                   << " holds no cascade (ReminderPlaceTest covers it)";
    }
    // 24 along both axes, towards the middle of the area, on every screen.
    const QPoint step = windows[1]->frameGeometry().topLeft() - first;
    EXPECT_EQ(std::abs(step.x()), 24) << position;
    EXPECT_EQ(std::abs(step.y()), 24) << position;
    if (std::string(position) == "3") {
      EXPECT_EQ(step, QPoint(-24, -24));
    }
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(windows[i]->frameGeometry().topLeft(), first + step * i) << position << " " << i;
      EXPECT_TRUE(area.contains(windows[i]->frameGeometry())) << position << " " << i;
    }
    // A window back from its snooze takes the free place again.
    Click(windows[0].get(), "BtnSnooze");
    windows[0]->onSnoozeTimeout();
    EXPECT_EQ(windows[0]->frameGeometry().topLeft(), first);
  }
}

TEST(ReminderPlaceTest, ACascadeThatWouldLeaveTheAreaStartsAgain) {
  const QRect area(0, 0, 300, 300);
  const QSize outer(200, 200);
  EXPECT_EQ(CascadedReminderPlace({250, 250}, outer, area, {}, 24), QPoint(100, 100));
  EXPECT_EQ(CascadedReminderPlace({0, 0}, outer, area, {{0, 0}, {24, 24}}, 24), QPoint(48, 48));
  EXPECT_EQ(CascadedReminderPlace({0, 0}, outer, area, {{0, 0}, {24, 24}, {48, 48}, {72, 72}}, 24),
            QPoint(96, 96));
  EXPECT_EQ(CascadedReminderPlace({0, 0}, outer, area,
                                  {{0, 0}, {24, 24}, {48, 48}, {72, 72}, {96, 96}}, 24),
            QPoint(0, 0));
  EXPECT_EQ(CascadedReminderPlace({0, 0}, {400, 400}, area, {{0, 0}}, 24), QPoint(0, 0));
}

// QT_FONT_DPI 96 to 144 make the application font 1 to 1.5 times as large.
TEST_F(ReminderWindowTest, EveryLabelAndButtonFitsItsContentsAtLargeFonts) {
  for (const qreal factor : {1.0, 1.25, 1.5}) {
    const test::ScaledApplicationFont font(factor);
    ReminderWindow* window = Make();
    window->SetCaption("A caption long enough to need a second line at this width");
    window->SetDueTime(QDateTime(QDate(2026, 12, 31), QTime(23, 59)));
    window->ShowReminder();
    QCoreApplication::processEvents();
    test::ExpectEveryLabelAndFieldFits(*window);

    EXPECT_TRUE(
        QGuiApplication::primaryScreen()->availableGeometry().contains(window->frameGeometry()))
        << factor;
    delete window;
  }
}

TEST_F(ReminderWindowTest, PlacedAtItsDesignPositionOrInTheChosenCorner) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  ReminderWindow* window = Make();
  window->ShowReminder();
  // On a screen too small for it there, as far towards it as it fits.
  const QSize outer = window->frameGeometry().size();
  EXPECT_EQ(window->frameGeometry().topLeft(),
            QPoint(std::min(207, screen.right() + 1 - outer.width()),
                   std::min(195, screen.bottom() + 1 - outer.height())));
  delete window;

  Set("ReminderPosition", "3");
  window = Make();
  window->ShowReminder();
  EXPECT_EQ(window->frameGeometry().bottomRight(), screen.bottomRight());
  delete window;
  Set("ReminderPosition", "0");
  window = Make();
  window->ShowReminder();
  EXPECT_EQ(window->frameGeometry().topLeft(), screen.topLeft());
  delete window;
}

}  // namespace
}  // namespace pw

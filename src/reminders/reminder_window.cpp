#include "reminders/reminder_window.h"

#include <QApplication>
#include <QCursor>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>

#include "desktop/desktop_notification.h"
#include "desktop/layout_fit.h"
#include "desktop/sound_player.h"
#include "reminders/reminder_position.h"
#include "reminders/snooze_choices.h"
#include "richtext/note_editor.h"
#include "settings/config_keys.h"
#include "settings/ini_file.h"

namespace pw {
namespace {

constexpr QSize kDesignClientSize(253, 203);
constexpr QPoint kDesignPlace(207, 195);
// The smallest outer size is 230 x 230; the caption bar takes the height
// that the design client area (203) lacks of it.
constexpr QSize kSmallestClientSize(230, 203);
// The design's margins: text 8 from the left edge, the buttons 6 above the
// bottom and 3 apart.
constexpr QMargins kMargins(8, 6, 8, 6);
constexpr int kButtonGap = 3;
constexpr QSize kSmallestButton(77, 25);
// The note's text shows at least this many lines.
constexpr int kShortestTextLines = 3;
// Windows shown at once cascade by at least this much (a caption bar's
// height when the window manager's is unknown).
constexpr int kCascadeStep = 24;
constexpr int kMinuteMs = 60000;
// The longest interval a QTimer holds, in minutes.
constexpr int kLongestIntervalMinutes = INT_MAX / kMinuteMs;
// How much of the note's text the desktop notification shows.
constexpr int kNotificationLines = 3;
const QString kSnoozeAction = QStringLiteral("snooze");
const QString kOkAction = QStringLiteral("ok");

QScreen* CurrentScreen() {
  QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
  return screen != nullptr ? screen : QGuiApplication::primaryScreen();
}

}  // namespace

ReminderWindow::ReminderWindow(const QString& dataFolder, SoundPlayer& sounds, QWidget* parent)
    : QWidget(parent, Qt::Window),
      settings_(LoadReminderSettings(IniFile(dataFolder + '/' + kConfigFileName), dataFolder,
                                     config::kReminderPositionInWindow)),
      sounds_(sounds),
      replayTimer_(new QTimer(this)),
      snoozeTimer_(new QTimer(this)) {
  setObjectName(QStringLiteral("FrmAlarm"));
  setWindowTitle(QStringLiteral("Note Alarm"));
  setAttribute(Qt::WA_DeleteOnClose);
  BuildControls();
  const QDateTime now = QDateTime::currentDateTime();
  SetDueTime(QDateTime(now.date(), QTime(now.time().hour(), now.time().minute())));

  replayTimer_->setObjectName(QStringLiteral("TimerReplay"));
  snoozeTimer_->setObjectName(QStringLiteral("TimerSnooze"));
  // A repeat interval below 1 minute means no repeat (TimerReplay stays
  // off); a snooze below 1 minute counts as 1, so a snoozed window comes
  // back.
  replayTimer_->setInterval(std::clamp(settings_.repeatInterval, 1, kLongestIntervalMinutes) *
                            kMinuteMs);
  connect(replayTimer_, &QTimer::timeout, this, &ReminderWindow::onReplayTimeout);
  connect(snoozeTimer_, &QTimer::timeout, this, &ReminderWindow::onSnoozeTimeout);
  if (settings_.desktopNotifications) {
    notification_ = new DesktopNotification(
        {kSnoozeAction, QStringLiteral("Snooze"), kOkAction, QStringLiteral("OK")}, this);
    connect(notification_, &DesktopNotification::actionInvoked, this, [this](const QString& key) {
      if (key == kSnoozeAction) onSnoozeClicked();
      if (key == kOkAction) onOkClicked();
    });
    connect(notification_, &DesktopNotification::dismissed, this, &ReminderWindow::onOkClicked);
  }
  PlaceOnScreen();
}

void ReminderWindow::BuildControls() {
  QPalette captionColours = palette();
  captionColours.setColor(QPalette::WindowText,
                          palette().color(QPalette::Active, QPalette::Highlight));

  headingLabel_ = new QLabel(QStringLiteral("The following alarm has activated:"), this);
  headingLabel_->setObjectName(QStringLiteral("Label1"));
  headingLabel_->setWordWrap(true);
  headingLabel_->setPalette(captionColours);

  captionLabel_ = new QLabel(this);
  captionLabel_->setObjectName(QStringLiteral("LblCaption"));
  captionLabel_->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
  captionLabel_->setWordWrap(true);
  QFont bold = captionLabel_->font();
  bold.setBold(true);
  captionLabel_->setFont(bold);
  captionLabel_->setPalette(captionColours);

  dueLabel_ = new QLabel(this);
  dueLabel_->setObjectName(QStringLiteral("LblDue"));
  dueLabel_->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);

  editor_ = new NoteEditor(this);
  editor_->setObjectName(QStringLiteral("RichEdit1"));
  editor_->setReadOnly(true);
  editor_->SetUrlDetection(true);
  editor_->SetFullEditorEnabled(false);
  editor_->setMinimumHeight(editor_->fontMetrics().lineSpacing() * kShortestTextLines +
                            2 * editor_->frameWidth());

  snoozeButton_ = new QToolButton(this);
  snoozeButton_->setObjectName(QStringLiteral("BtnSnooze"));
  snoozeButton_->setText(QStringLiteral("Snooze"));
  snoozeButton_->setPopupMode(QToolButton::MenuButtonPopup);
  snoozeButton_->setToolButtonStyle(Qt::ToolButtonTextOnly);
  okButton_ = new QPushButton(QStringLiteral("Ok"), this);
  okButton_->setObjectName(QStringLiteral("BtnOk"));
  okButton_->setDefault(true);
  // The design's size, or what the font needs.
  for (QWidget* button : {static_cast<QWidget*>(snoozeButton_), static_cast<QWidget*>(okButton_)})
    button->setMinimumSize(kSmallestButton.expandedTo(button->sizeHint()));
  connect(snoozeButton_, &QToolButton::clicked, this, &ReminderWindow::onSnoozeClicked);
  connect(okButton_, &QPushButton::clicked, this, &ReminderWindow::onOkClicked);
  snoozeButton_->setMenu(BuildSnoozeMenu());

  // The caption and the text stretch with the window; the buttons keep
  // their distance to the bottom edge and stay centred.
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(kButtonGap);
  buttons->addStretch();
  buttons->addWidget(snoozeButton_);
  buttons->addWidget(okButton_);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kMargins);
  layout->setSpacing(2);
  layout->addWidget(headingLabel_);
  layout->addWidget(captionLabel_);
  layout->addWidget(dueLabel_);
  layout->addWidget(editor_, 1);
  layout->addLayout(buttons);
  resize(kDesignClientSize);
}

void ReminderWindow::FitContents() {
  setMinimumSize(SmallestSizeHoldingLayout(*this, kSmallestClientSize));
  resize(size().expandedTo(minimumSize()));
}

QMenu* ReminderWindow::BuildSnoozeMenu() {
  auto* menu = new QMenu(snoozeButton_);
  menu->setObjectName(QStringLiteral("SnoozeMenu"));
  const int configured = std::clamp(settings_.snoozeInterval, 1, kLongestIntervalMinutes);
  for (const int minutes : SnoozeMinuteChoices(configured)) {
    QAction* length = menu->addAction(SnoozeLengthText(minutes), this,
                                      [this, minutes] { SnoozeFor(qint64{minutes} * kMinuteMs); });
    length->setObjectName(QStringLiteral("SnoozeFor%1").arg(minutes));
    if (minutes == configured) menu->setDefaultAction(length);
  }
  menu->addSeparator();
  QAction* tomorrow = menu->addAction(QString(), this, [this] {
    SnoozeFor(MsUntilTomorrowAt(QDateTime::currentDateTime(), due_.time()));
  });
  // SetDueTime names its time.
  tomorrow->setObjectName(QStringLiteral("SnoozeTomorrow"));
  return menu;
}

void ReminderWindow::PlaceOnScreen() {
  const QScreen* screen = CurrentScreen();
  if (screen == nullptr) {
    move(kDesignPlace);
    return;
  }
  const QRect area = screen->availableGeometry();
  const QSize outer = frameGeometry().size();
  QList<QPoint> taken;
  for (QWidget* other : QApplication::topLevelWidgets()) {
    if (other != this && other->isVisible() && qobject_cast<ReminderWindow*>(other) != nullptr)
      taken.append(other->frameGeometry().topLeft());
  }
  // Under a window manager a step is at least its caption bar.
  const int step = std::max(kCascadeStep, geometry().top() - frameGeometry().top());
  move(CascadedReminderPlace(
      ReminderWindowPlace(settings_.reminderPosition, outer, area, kDesignPlace), outer, area,
      taken, step));
}

void ReminderWindow::SetCaption(const QString& caption) {
  captionLabel_->setText(caption);
  FitContents();
}

void ReminderWindow::SetDueTime(const QDateTime& due) {
  due_ = due;
  const QLocale locale;
  dueLabel_->setText(QStringLiteral("Due ") + locale.toString(due, QLocale::ShortFormat));
  snoozeButton_->menu()
      ->findChild<QAction*>(QStringLiteral("SnoozeTomorrow"))
      ->setText(QStringLiteral("Tomorrow at ") + locale.toString(due.time(), QLocale::ShortFormat));
  FitContents();
}

void ReminderWindow::SetNoteColor(const QColor& color) {
  editor_->SetBackgroundColor(color);
}

bool ReminderWindow::LoadText(QIODevice* stream) {
  return editor_->LoadFromStream(stream);
}

void ReminderWindow::ShowReminder() {
  show();
  Notify();
  // Only a shown window knows the size of its frame, which a corner needs.
  PlaceOnScreen();
  BringToFront();
  PlayReminderSound();
  if (settings_.playSound && settings_.repeatInterval > 0) {
    replayTimer_->start();
  } else {
    replayTimer_->stop();
  }
}

void ReminderWindow::PlayReminderSound() {
  if (!settings_.playSound) return;
  // A missing file is skipped without a word; the window still comes forward.
  if (QFileInfo(settings_.soundFile).isFile()) sounds_.PlayAndWait(settings_.soundFile);
  BringToFront();
}

void ReminderWindow::BringToFront() {
  raise();
  activateWindow();
  // The urgency hint: a window manager marks the window for a user who works
  // elsewhere (on X11 the WM_HINTS urgency flag).
  QApplication::alert(this);
}

void ReminderWindow::Notify() {
  if (notification_ == nullptr) return;
  const QStringList lines = editor_->toPlainText().trimmed().split(QChar::LineFeed);
  // The body is markup to most servers.
  notification_->Show(captionLabel_->text(),
                      lines.mid(0, kNotificationLines).join('\n').toHtmlEscaped());
}

void ReminderWindow::closeEvent(QCloseEvent* event) {
  if (notification_ != nullptr) notification_->Close();
  QWidget::closeEvent(event);
}

void ReminderWindow::onSnoozeClicked() {
  SnoozeFor(qint64{std::clamp(settings_.snoozeInterval, 1, kLongestIntervalMinutes)} * kMinuteMs);
}

void ReminderWindow::SnoozeFor(qint64 ms) {
  if (notification_ != nullptr) notification_->Close();
  replayTimer_->stop();
  hide();
  snoozeTimer_->start(static_cast<int>(std::min<qint64>(ms, INT_MAX)));
}

void ReminderWindow::onSnoozeTimeout() {
  snoozeTimer_->stop();
  ShowReminder();
}

void ReminderWindow::onReplayTimeout() {
  PlayReminderSound();
}

void ReminderWindow::onOkClicked() {
  close();
}

}  // namespace pw

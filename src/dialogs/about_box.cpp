#include "dialogs/about_box.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "desktop/layout_fit.h"
#include "dialogs/center_on_screen.h"
#include "dialogs/program_logo.h"

namespace pw {
namespace {

// The design's size, kept unless the fonts need more.
constexpr QSize kClientSize(290, 259);
constexpr QSize kLogoSize(131, 35);
constexpr QSize kSmallestButton(88, 28);

}  // namespace

AboutBox::AboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      okButton_(new QPushButton(QStringLiteral("OK"), this)) {
  setWindowTitle(QStringLiteral("About Paperwisp"));

  auto* logo = new QLabel(this);
  logo->setPixmap(ProgramLogo(kLogoSize.width(), kLogoSize.height(), devicePixelRatio()));

  auto* name = new QLabel(QStringLiteral("Paperwisp"), this);
  QFont nameFont = name->font();
  nameFont.setBold(true);
  nameFont.setPointSizeF(nameFont.pointSizeF() * 1.4);
  name->setFont(nameFont);
  auto* version = new QLabel(QStringLiteral("Version 2.0"), this);
  auto* nameRow = new QHBoxLayout;
  nameRow->setSpacing(16);
  nameRow->addWidget(name);
  nameRow->addWidget(version);
  nameRow->addStretch();
  nameRow->setContentsMargins(12, 0, 12, 0);

  auto* purpose = new QLabel(QStringLiteral("Sticky notes and reminders for your desktop."), this);
  purpose->setWordWrap(true);
  purpose->setContentsMargins(12, 0, 12, 0);

  auto* rule = new QFrame(this);
  rule->setFrameShape(QFrame::HLine);
  rule->setFrameShadow(QFrame::Sunken);

  okButton_->setDefault(true);
  okButton_->setAutoDefault(true);
  okButton_->setMinimumSize(kSmallestButton.expandedTo(okButton_->sizeHint()));
  connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(12, 12, 12, 12);
  layout->addWidget(logo, 0, Qt::AlignLeft);
  layout->addSpacing(30);
  layout->addLayout(nameRow);
  layout->addSpacing(12);
  layout->addWidget(purpose);
  layout->addStretch();
  layout->addWidget(rule);
  layout->addSpacing(8);
  layout->addWidget(okButton_, 0, Qt::AlignHCenter);
  setFixedSize(SmallestSizeHoldingLayout(*this, kClientSize));
}
void AboutBox::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  CenterOnScreen(*this);
  okButton_->setFocus();
}

}  // namespace pw

#include "desktop/status_notifier_menu.h"

#include <QAction>

namespace pw {

namespace {

// The dbusmenu label of a Qt item text.
QString DBusMenuLabel(const QString& text) {
  QString label;
  bool mnemonic = false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == '_') {
      label += QStringLiteral("__");
    } else if (c != '&') {
      label += c;
    } else if (i + 1 < text.size() && text[i + 1] == '&') {
      label += '&';
      ++i;
    } else if (!mnemonic && i + 1 < text.size()) {
      label += '_';
      mnemonic = true;
    }
  }
  return label;
}

}  // namespace

QString DBusMenuItemText(const QString& text) {
  QString label = DBusMenuLabel(text);
  const qsizetype ampersand = label.indexOf('&');
  // The exporter leaves a text without '&', and a last '&', as they are.
  if (ampersand < 0 || ampersand == label.size() - 1) return label;
  // It turns the first '&' back into the underscore it stands for.
  const qsizetype underscore = label.indexOf('_');
  if (underscore >= 0 && underscore < ampersand) {
    label[underscore] = '&';
    return label;
  }
  return '&' + label;
}

StatusNotifierMenu::StatusNotifierMenu(QMenu* source, QWidget* parent)
    : QMenu(DBusMenuItemText(source->title()), parent), source_(source) {
  for (QAction* item : source->actions()) {
    if (QMenu* submenu = item->menu())
      submenus_.insert(submenu, new StatusNotifierMenu(submenu, this));
  }
  connect(this, &QMenu::aboutToShow, this, &StatusNotifierMenu::SourceAboutToShow);
  Refill();
}

void StatusNotifierMenu::SourceAboutToShow() {
  if (!source_) return;
  emit source_->aboutToShow();
  Refill();
}

void StatusNotifierMenu::Refill() {
  clear();
  if (!source_) return;
  for (QAction* item : source_->actions()) {
    if (item->isSeparator()) {
      addSeparator();
      continue;
    }
    if (QMenu* submenu = item->menu()) {
      if (StatusNotifierMenu* mirror = submenus_.value(submenu)) {
        mirror->setTitle(DBusMenuItemText(submenu->title()));
        addMenu(mirror)->setVisible(item->isVisible());
      }
      continue;
    }
    QAction* copy = addAction(DBusMenuItemText(item->text()));
    copy->setEnabled(item->isEnabled());
    copy->setVisible(item->isVisible());
    copy->setCheckable(item->isCheckable());
    copy->setChecked(item->isChecked());
    connect(copy, &QAction::triggered, item, &QAction::trigger);
  }
}

}  // namespace pw

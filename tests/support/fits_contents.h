// Checks that a window laid out by Qt layouts fits its contents at the
// current fonts: every shown label, button and list box lies inside `root`
// and is at least as large as its size hint, and every word-wrapped label as
// tall as its text needs at its width. Labels inside labels (rich text
// parts) are skipped.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QWidget>

namespace pw::test {

inline void ExpectEveryLabelAndFieldFits(const QWidget& root) {
  for (const QWidget* widget : root.findChildren<QWidget*>()) {
    if (!widget->isVisible() || qobject_cast<QLabel*>(widget->parentWidget()) != nullptr) continue;
    const auto* label = qobject_cast<const QLabel*>(widget);
    const bool measured = label != nullptr ||
                          qobject_cast<const QAbstractButton*>(widget) != nullptr ||
                          qobject_cast<const QComboBox*>(widget) != nullptr;
    if (!measured) continue;
    EXPECT_TRUE(root.rect().contains(QRect(widget->mapTo(&root, QPoint(0, 0)), widget->size())))
        << widget->objectName().toStdString();
    if (label != nullptr && label->wordWrap()) {
      EXPECT_GE(label->height(), label->heightForWidth(label->width()))
          << label->text().toStdString();
    } else {
      EXPECT_GE(widget->width(), widget->sizeHint().width()) << widget->objectName().toStdString();
      EXPECT_GE(widget->height(), widget->sizeHint().height())
          << widget->objectName().toStdString();
    }
  }
}

// The application font `factor` times as large while it lives, as
// QT_FONT_DPI=144 makes it at 1.5.
class ScaledApplicationFont {
 public:
  explicit ScaledApplicationFont(qreal factor) : saved_(QApplication::font()) {
    QFont scaled = saved_;
    scaled.setPointSizeF(saved_.pointSizeF() * factor);
    QApplication::setFont(scaled);
  }
  ~ScaledApplicationFont() { QApplication::setFont(saved_); }
  ScaledApplicationFont(const ScaledApplicationFont&) = delete;
  ScaledApplicationFont& operator=(const ScaledApplicationFont&) = delete;

 private:
  QFont saved_;
};

}  // namespace pw::test

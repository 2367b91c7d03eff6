#include "desktop/program_icon.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QString>
#include <utility>

namespace pw {

namespace {

QIcon ProgramIconUpTo(int largest) {
  QIcon icon;
  for (const int size : kProgramIconSizes) {
    if (size > largest) break;
    icon.addFile(QStringLiteral(":/icons/%1x%1/apps/paperwisp.png").arg(size), QSize(size, size));
  }
  return icon;
}

// The pixels of `pixmaps` under a theme icon's name, which QIcon::name()
// reports (Qt's StatusNotifierItem sends it as IconName); a pixmap icon has
// no name, and the theme's icon would be missing where the program is not
// installed.
class NamedIconEngine : public QIconEngine {
 public:
  NamedIconEngine(QString name, QIcon pixmaps)
      : name_(std::move(name)), pixmaps_(std::move(pixmaps)) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    pixmaps_.paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return pixmaps_.pixmap(size, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                       qreal scale) override {
    QPixmap scaled = pixmaps_.pixmap(size, mode, state);
    scaled.setDevicePixelRatio(scale);
    return scaled;
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return pixmaps_.actualSize(size, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return pixmaps_.availableSizes(mode, state);
  }
  QString iconName() override { return name_; }
  QIconEngine* clone() const override { return new NamedIconEngine(name_, pixmaps_); }

 private:
  QString name_;
  QIcon pixmaps_;
};

}  // namespace

QIcon ProgramIcon() {
  return QIcon(new NamedIconEngine(QString::fromLatin1(kProgramIconName),
                                   ProgramIconUpTo(kProgramIconSizes.back())));
}

QIcon SmallProgramIcon() {
  // One shared icon: its pixmaps are loaded once for all the notes.
  static const QIcon icon = ProgramIconUpTo(kSmallProgramIconLimit);
  return icon;
}

SmallApplicationIcon::SmallApplicationIcon() : applicationIcon_(QGuiApplication::windowIcon()) {
  QGuiApplication::setWindowIcon(SmallProgramIcon());
}

SmallApplicationIcon::~SmallApplicationIcon() {
  QGuiApplication::setWindowIcon(applicationIcon_);
}

}  // namespace pw

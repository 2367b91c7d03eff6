// The program's icon, a small yellow sticky note: in the notification area,
// on every window and in the about box. Its PNGs, rendered from the SVG in
// share/icons/hicolor, are compiled into the program as a Qt resource, so
// that a program run from the build folder shows it too.
#pragma once

#include <QIcon>
#include <array>

namespace pw {

// The theme icon the desktop entry installs (Icon=paperwisp): a
// notification area that speaks D-Bus draws it by this name, in the
// desktop's sizes, and takes the pixels only when the theme lacks it.
inline constexpr char kProgramIconName[] = "paperwisp";
// The square sizes, in pixels, the icon is drawn at.
inline constexpr std::array<int, 8> kProgramIconSizes{16, 22, 24, 32, 48, 64, 128, 256};
// The largest size a task bar or window switcher draws a small window with.
inline constexpr int kSmallProgramIconLimit = 32;

// Every size, named kProgramIconName: the application's icon, which
// dialogs and the notification area carry.
QIcon ProgramIcon();
// The sizes up to kSmallProgramIconLimit, for the note windows: each window
// hands its icon to the X server as pixels, and every size up to 256 would
// cost each of hundreds of notes a third of a megabyte there. Larger views
// take the desktop entry's theme icon.
QIcon SmallProgramIcon();

// While it lives, the application's icon is the small one. The X11 platform
// hands every new native window the application's icon before the window's
// own: without this, each of hundreds of notes shown at once would first
// send the server every size up to 256 (a third of a megabyte, and a fifth
// of the start-up's work) only to replace it at once.
class SmallApplicationIcon {
 public:
  SmallApplicationIcon();
  ~SmallApplicationIcon();
  SmallApplicationIcon(const SmallApplicationIcon&) = delete;
  SmallApplicationIcon& operator=(const SmallApplicationIcon&) = delete;

 private:
  QIcon applicationIcon_;
};

}  // namespace pw

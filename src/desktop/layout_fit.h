// The smallest size at which a window's Qt layout holds all it shows,
// word-wrapped labels included: their height at the layout's smallest width
// is the most they need at any width.
#pragma once

#include <QSize>

class QWidget;

namespace pw {

// At least `smallest`; `window` must have a layout.
QSize SmallestSizeHoldingLayout(QWidget& window, QSize smallest);

}  // namespace pw

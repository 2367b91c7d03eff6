#include "desktop/layout_fit.h"

#include <QLayout>
#include <QWidget>
#include <algorithm>

namespace pw {

QSize SmallestSizeHoldingLayout(QWidget& window, QSize smallest) {
  QLayout& layout = *window.layout();
  layout.activate();
  const int width = std::max(smallest.width(), layout.minimumSize().width());
  const int height = std::max(layout.minimumSize().height(), layout.minimumHeightForWidth(width));
  return smallest.expandedTo(QSize(width, height));
}

}  // namespace pw

// What the settings sheets share: colour wells drawn as push buttons filled with their colour
// (its description as tool tip), the colour chooser they open, and opening a sheet window-modal
// on the window it belongs to.
#pragma once

#include "attributes/Color.h"

#include <optional>

class QDialog;
class QPushButton;
class QWidget;

namespace velloran {

// The well shows the colour; none shows as no colour.
void showSheetSwatch(QPushButton *well, const std::optional<Color> &color);
// The colour chosen in the colour dialog, starting from the well's; none when cancelled.
[[nodiscard]] std::optional<Color> chooseSheetColor(QWidget *parent, QPushButton *well);
// The sheet becomes a window-modal child of the window (application-modal without one) and opens.
void openSheetOn(QDialog &sheet, QWidget *window);

} // namespace velloran

// Enabling one item of a hatch palette pop-up: the pop-ups decide their items' states themselves.
#pragma once

class QComboBox;

namespace velloran {

// Nothing for an item the pop-up does not have.
void enableHatchPopupItem(QComboBox *popup, int item, bool enabled);
[[nodiscard]] bool hatchPopupItemEnabled(const QComboBox *popup, int item);

} // namespace velloran

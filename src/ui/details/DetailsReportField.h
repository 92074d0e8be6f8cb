// A display details report shown in a line edit of the details drawer: its text, its tool tip in
// the help-tip form and its alignment (0 left, 1 right, 2 centre, 3 justified, 4 natural).
#pragma once

#include "model/properties/CLVDisplayDetails.h"

class QLineEdit;

namespace velloran {

void showReportField(QLineEdit *field, const DisplayReportField &report);
// The field's alignment for a stored alignment code; natural and unknown codes are left.
[[nodiscard]] Qt::Alignment reportFieldAlignment(std::int64_t alignment);

} // namespace velloran

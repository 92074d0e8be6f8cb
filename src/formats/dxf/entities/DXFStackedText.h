#pragma once
// A stacked MTEXT code ("\S1/2;", "\S+0.1^-0.2;", "\S3#4;") as runs of one line of text. CAD
// programs stack the upper part over the lower one; a text area holds its glyphs on one baseline
// per line, so the parts stand side by side there, smaller than the text around them: the upper
// part raised to the capitals' top, the lower on the baseline after a slash (a fraction, "/" or
// "#"), or lowered below it with no slash (a tolerance, "^"). Their text is kept either way.
#include "formats/dxf/entities/DXFAttributedString.h"

#include <QString>
#include <QStringView>

#include <utility>
#include <vector>

namespace velloran {

// Of the parts' height to the text around them, as CAD programs size stacked text by default.
inline constexpr double kDXFStackedShare = 0.7;

// The runs of the stack whose value (between "\S" and its ";") is given, in the attributes of the
// text around it; one run in those attributes when the value names no stacking.
[[nodiscard]] std::vector<std::pair<QString, DXFCodedAttributes>> dxfStackedRuns(QStringView value,
                                                                               const DXFCodedAttributes &around);

} // namespace velloran

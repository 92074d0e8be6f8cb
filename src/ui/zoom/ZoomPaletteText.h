// What the zoom palette's percent field shows for a zoom. A zoom between 50 and 250 % that lies
// within half a percent of the calibrated zoom is shown with two decimals, a space before the
// percent sign, in blue; any other zoom with one decimal when it is more than 0.01 from a whole
// number, else none.
#pragma once

#include <QString>

namespace velloran {

struct ZoomPaletteText {
    QString text;
    bool calibrated = false;
};

[[nodiscard]] ZoomPaletteText zoomPaletteText(double zoomPercent, double calibratedZoom);

// The zoom a typed text asks for: only digits, signs and the locale's decimal separator count;
// a text without a number reads 0.
[[nodiscard]] double zoomPercentFromTypedText(const QString &text);

} // namespace velloran

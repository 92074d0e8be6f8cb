/*
 * Formats a zoom for the palette's field and parses what is typed there, both in the default
 * locale, so the field can read back its own text.
 */
#include "ui/zoom/ZoomPaletteText.h"

#include "foundation/NumericEntry.h"

#include <QLocale>

#include <cmath>

namespace velloran {

namespace {

constexpr double kCalibratedShownFrom = 50;
constexpr double kCalibratedShownTo = 250;

QString zoomPaletteNumber(double value, int decimals)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', decimals);
}

} // namespace

ZoomPaletteText zoomPaletteText(double zoomPercent, double calibratedZoom)
{
    const QString percent = QLocale().percent();
    // Example: with 141.11 calibrated the tolerance is about 0.71, so 141.5 shows as "141.50 %"
    // where the decimal sign is a point. A calibrated zoom of 0 means there is none.
    if (zoomPercent > kCalibratedShownFrom && zoomPercent < kCalibratedShownTo && calibratedZoom > 0
        && std::fabs(zoomPercent - calibratedZoom) < calibratedZoom / 200)
        return {zoomPaletteNumber(zoomPercent, 2) + QLatin1Char(' ') + percent, true};
    // Keeps tiny remainders out of the field: 100.005 shows no decimals, while 33.333 shows one.
    const bool fraction = std::fabs(zoomPercent - std::round(zoomPercent)) > 0.01;
    return {zoomPaletteNumber(zoomPercent, fraction ? 1 : 0) + percent, false};
}

// Dropping the other characters removes the percent sign and the space that zoomPaletteText adds.
// The 0 for unreadable text is not a valid zoom; setZoomPercent raises it to the minimum.
double zoomPercentFromTypedText(const QString &text)
{
    bool ok = false;
    const double value = QLocale().toDouble(keepSignedDecimalCharacters(text), &ok);
    return ok && std::isfinite(value) ? value : 0;
}

} // namespace velloran

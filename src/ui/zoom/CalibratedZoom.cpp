/*
 * Derives a display's pixel density from its reported pixel and physical sizes and expresses it as
 * a zoom relative to 72 points per inch, with 100 as the answer for unusable data.
 */
#include "ui/zoom/CalibratedZoom.h"

#include "model/document/ZoomLimits.h"

#include <QScreen>
#include <QWidget>

#include <cmath>

namespace velloran {

namespace {

constexpr double kMillimetresPerInch = 25.4;
constexpr double kPointsPerInch = 72;
constexpr double kUncalibratedZoom = 100;

} // namespace

double calibratedZoomPercent(const std::optional<ScreenInfo> &display)
{
    if (!display)
        return kUncalibratedZoom;
    const Size millimetres = display->physicalSizeMillimetres;
    // The negated comparisons also catch NaN, for which a plain "<= 0" would be false.
    if (!(millimetres.width > 0) || !(millimetres.height > 0) || !std::isfinite(millimetres.width)
        || !std::isfinite(millimetres.height))
        return kUncalibratedZoom;
    // Example: 1920 by 1080 pixels on 480 by 270 mm give 101.6 pixels per inch both ways, and
    // 101.6 / 72 * 100 is about 141.1 %.
    const double horizontal = display->pixelSize.width / (millimetres.width / kMillimetresPerInch);
    const double vertical = display->pixelSize.height / (millimetres.height / kMillimetresPerInch);
    const double zoom = (horizontal + vertical) / 2 / kPointsPerInch * 100;
    // Sizes can be positive and still absurd: the same pixels on 1 by 1 mm would give about 52917
    // %.
    if (!std::isfinite(zoom) || zoom < kMinimumZoomPercent || zoom > kMaximumZoomPercent)
        return kUncalibratedZoom;
    return zoom;
}

double calibratedZoomPercentForWindow(const QWidget *window)
{
    if (!window || !window->screen())
        return kUncalibratedZoom;
    return calibratedZoomPercent(screenInfoFrom(*window->screen()));
}

} // namespace velloran

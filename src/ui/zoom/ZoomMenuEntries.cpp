/*
 * Turns the fixed list of zoom names into pop-up entries for one zoom. Each name is mapped back to
 * its code and percent, and the walk over the list either tags a listed percent as selected or
 * inserts a Current entry at its sorted place.
 */
#include "ui/zoom/ZoomMenuEntries.h"

#include "ui/zoom/ZoomSelections.h"

#include <QLocale>

#include <cmath>

namespace velloran {

namespace {

constexpr double kZoomCheckLimit = 2;

ZoomMenuEntry currentZoomEntry(double zoomPercent, std::optional<double> calibratedZoom)
{
    return {int(ZoomSelection::Current), currentZoomTitle(zoomPercent), zoomPercent, kPopupSelectedTag,
            zoomCalibrationMark(zoomPercent, calibratedZoom)};
}

ZoomMenuEntry zoomSelectionEntry(int code, double zoomPercent, std::optional<double> calibratedZoom)
{
    ZoomMenuEntry entry;
    entry.code = code;
    entry.title = code == int(ZoomSelection::Divider) ? QString() : zoomSelectionName(code, true);
    entry.percent = percentZoomSelection(code);
    // Commands have percent 0, which would otherwise lie within 2 of a very small zoom and be
    // tagged as selected.
    if (entry.percent > 0) {
        entry.calibrationMark = zoomCalibrationMark(entry.percent, calibratedZoom);
        if (std::fabs(entry.percent - zoomPercent) <= kZoomCheckLimit)
            entry.tag = kPopupSelectedTag;
    }
    return entry;
}

} // namespace

bool ZoomMenuEntry::isSeparator() const
{
    return code == int(ZoomSelection::Divider);
}

QString currentZoomTitle(double zoomPercent)
{
    // Without group separators 1200 reads as plain digits; 133.4 is rounded to 133.
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(qint64(std::llround(zoomPercent))) + locale.percent();
}

// The distance must be strictly smaller than a hundredth: calibrated at 141, an entry at 142 is
// marked (1 < 1.41) and one at 150 is not. A calibrated zoom of 0 marks nothing.
bool zoomCalibrationMark(double percent, std::optional<double> calibratedZoom)
{
    return calibratedZoom && *calibratedZoom / 100 > std::fabs(percent - *calibratedZoom);
}

std::vector<ZoomMenuEntry> buildZoomMenuEntries(double zoomPercent, std::optional<double> calibratedZoom)
{
    std::vector<ZoomMenuEntry> entries;
    // Set by a Current entry or by a selected listed percent, so the zoom appears as selected at
    // most through one of the two ways.
    bool placed = false;
    double previous = 0;
    for (const QString &name : zoomSelectionStrings()) {
        const int code = zoomSelectionFromName(name, true);
        const double percent = percentZoomSelection(code);
        // Skips the commands at the head of the list, where this percent and the previous one are
        // both 0.
        if (!placed && !(percent <= kZoomCheckLimit && previous <= kZoomCheckLimit) && zoomPercent > previous) {
            // Before the first entry past the listed percents, or between the neighbours.
            const bool here = percent < kZoomCheckLimit
                || (std::fabs(zoomPercent - percent) > kZoomCheckLimit
                    && std::fabs(zoomPercent - previous) > kZoomCheckLimit && percent > zoomPercent);
            if (here) {
                entries.push_back(currentZoomEntry(zoomPercent, calibratedZoom));
                placed = true;
            }
        }
        entries.push_back(zoomSelectionEntry(code, zoomPercent, calibratedZoom));
        if (entries.back().tag == kPopupSelectedTag)
            placed = true;
        previous = percent;
    }
    return entries;
}

} // namespace velloran

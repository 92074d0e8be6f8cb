// The zoom pop-up's entries for a zoom, as values: which entries, in which order, which one is
// shown as selected (tag 29; the others 30) and which carry the calibration mark. A zoom within
// 2 of a listed percent selects that entry; any other zoom above 2 % gets a Current entry between
// its neighbours in the list; 2 % or less gets none, and then nothing is selected.
#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace velloran {

inline constexpr int kPopupSelectedTag = 29;
inline constexpr int kPopupOtherTag = 30;
inline constexpr int kPopupLayersItemTag = 31;

struct ZoomMenuEntry {
    int code = 0;
    QString title;
    // The listed percent, or the zoom itself for the Current entry; 0 for commands.
    double percent = 0;
    int tag = kPopupOtherTag;
    bool calibrationMark = false;
    [[nodiscard]] bool isSeparator() const;
};

// The pop-up's Current entry title: the zoom as a whole percent in the locale's form.
[[nodiscard]] QString currentZoomTitle(double zoomPercent);

// Whether an entry at `percent` carries the calibration mark: the window was calibrated at
// `calibratedZoom` and the entry lies within a hundredth of it.
[[nodiscard]] bool zoomCalibrationMark(double percent, std::optional<double> calibratedZoom);

[[nodiscard]] std::vector<ZoomMenuEntry> buildZoomMenuEntries(double zoomPercent, std::optional<double> calibratedZoom);

} // namespace velloran

// The entries of a drawing window's zoom pop-up, by code: 1116 to 1125 the listed percents
// (25 % to 800 %), then the commands Calibrate (1126), Drawing (1127), Selection (1128), Drag
// (1129) and Zoom Tools (1130), the Current entry (1131) and the divider (1132).
#pragma once

#include <QString>
#include <QStringList>

namespace velloran {

enum class ZoomSelection : int {
    Percent25 = 1116,
    Percent800 = 1125,
    Calibrate = 1126,
    Document = 1127,
    Selection = 1128,
    Drag = 1129,
    ZoomTools = 1130,
    Current = 1131,
    Divider = 1132,
};

// The name of a code ("25%", "Calibrate", "Document", ...), localised when asked (the commands
// 1126 to 1130 only; 1127 is shown as "Drawing"); empty outside 1116 to 1132.
[[nodiscard]] QString zoomSelectionName(int code, bool localize);
// The code of a name; 1119 (100 %) when the name is none of them.
[[nodiscard]] int zoomSelectionFromName(const QString &name, bool localize);
// The percent of a listed entry; 0 for every other code.
[[nodiscard]] double percentZoomSelection(int code);
// The pop-up's entry names in menu order (17 of them), localised.
[[nodiscard]] const QStringList &zoomSelectionStrings();

} // namespace velloran

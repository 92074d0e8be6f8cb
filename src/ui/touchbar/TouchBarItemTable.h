// The touch bar's item catalogue: for each identifier (after "com.velloran.") its kind, image,
// target, action, label and members. States are filled in by CLVTouchBar when an item is asked
// for. Private to the touch bar.
#pragma once

#include "ui/touchbar/TouchBarRecords.h"

namespace velloran {

struct TouchBarItemRow {
    const char *rest;
    TouchBarItemKind kind;
    const char *image; // none for items without one
    TouchBarTargetKind target;
    const char *action;
    const char *label;
    const char *members[3];
};

// The row of an identifier's rest; none for an unknown one.
[[nodiscard]] const TouchBarItemRow *touchBarItemRow(QStringView rest);

} // namespace velloran

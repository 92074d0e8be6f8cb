// The touch bar as records. A touch bar has no Linux counterpart: the drawing window builds the
// bar it would offer as data that shows nothing, so that its choice of items, their states and
// their actions on the drawing stay whole and tested.
//
// A bar: its customisation identifier, the items it shows by default and the items the user may
// add. An item: identifier, kind, image name, target and action, label, enabled flag, state
// (on/off, or the selected segment), slider range and value, a colour picker's colour, and a
// group's or popover's members.
#pragma once

#include "attributes/Color.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace velloran {

// Every identifier of the bar and its items begins with this.
inline constexpr char kTouchBarIdentifierPrefix[] = "com.velloran.";

enum class TouchBarItemKind { Button, OnOffButton, SegmentedControl, Popover, Slider, Group, ColorPicker };
// Who receives an item's action.
enum class TouchBarTargetKind { TouchBar, AppDelegate, Document, WindowController };

struct CLVTouchBarItem {
    QString identifier;
    TouchBarItemKind kind = TouchBarItemKind::Button;
    QString imageName;
    TouchBarTargetKind target = TouchBarTargetKind::TouchBar;
    QString action;
    QString label;
    bool enabled = true;
    int state = 0;
    double sliderMinimum = 0;
    double sliderMaximum = 0;
    double sliderValue = 0;
    std::optional<Color> color;
    // A group's members, or a popover's two items (close button, slider).
    QStringList members;
};

struct CLVTouchBarBar {
    QString customizationIdentifier;
    QStringList defaultItems;
    QStringList allowedItems;
};

// The identifier with the prefix.
[[nodiscard]] inline QString touchBarIdentifier(const char *rest)
{
    return QString::fromLatin1(kTouchBarIdentifierPrefix) + QString::fromLatin1(rest);
}

} // namespace velloran

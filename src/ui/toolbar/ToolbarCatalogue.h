// The catalogue of the system's 207 toolbar items: one row per identifier with the name of its
// builder, the kind of item it makes, its target, texts, action, tag and, for a pop-down, its
// members in menu order. The toolbar delegate builds every item from its row.
//
// Texts are keys that pass through the localisation tables when an item is built.
#pragma once

#include <QString>
#include <QStringList>

#include <span>

namespace velloran {

enum class ToolbarItemKind {
    Plain,         // a plain item; one per toolbar
    Duplicable,    // a drawing tool that may stand in one toolbar more than once
    Popdown,       // a pop-down of members (CLVToolbarMenuItem)
    ZoomPopdown,   // the zoom pop-down (CLVZoomToolbarMenuItem)
    ToolMenu,      // a whole tool palette on one button (CLVToolToolbarMenuItem)
    ColorPickLight,
    ColorPickDark,
    ColorPickDarkNoNothing, // without the pick of no colour
    GradientPick,
    PatternPick,
    TexturePick,
    Space,
    Customize,
};

enum class ToolbarTargetKind {
    None,          // the pop-downs send their members' actions
    Canvas,        // the window's canvas
    SharedPalette, // a shared palette, by name
    AppDelegate,   // the application's delegate
    Controller,    // the window's document controller
    Delegate,      // the toolbar delegate itself
    Toolbar,       // the window's toolbar
};

struct ToolbarCatalogueRow {
    const char *identifier;
    const char *builder;
    ToolbarItemKind kind;
    ToolbarTargetKind targetKind;
    const char *label;
    const char *paletteLabel; // none: the label
    bool paragraphLabel;      // the label is the pilcrow, a blank and the localised word
    const char *action;
    int tag;
    const char *toolTip;      // none: no tool tip
    const char *paletteName;  // the shared palette of a SharedPalette or ToolMenu row
    const char *members = nullptr; // a pop-down's member identifiers, separated by blanks
};

// Every row, in the order of the allowed identifiers.
[[nodiscard]] std::span<const ToolbarCatalogueRow> toolbarCatalogueRows();
// The row of an identifier; none for any other string.
[[nodiscard]] const ToolbarCatalogueRow *toolbarCatalogueRow(const QString &identifier);
// A pop-down row's member identifiers; empty for other rows.
[[nodiscard]] QStringList toolbarCatalogueMembers(const ToolbarCatalogueRow &row);

// The tag every pop-down and pick item carries.
inline constexpr int kToolbarMenuItemTag = 810099;
// Canvas commands at or above this tag need a selection.
inline constexpr int kSelectionRequiredTagBase = 7000000;

} // namespace velloran

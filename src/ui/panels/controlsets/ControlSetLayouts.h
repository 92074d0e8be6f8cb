// What the compact palettes share about their control sets: the names under which stored layouts
// refer to palettes and control sets, the stored form of a set and of a palette's divider slots,
// loading a stored arrangement, and laying the rows out in slot order.
//
// The stored arrangement (the application's saved control-set and divider-slot dictionaries)
// comes from a source the application installs; without one the palettes keep their own order.
#pragma once

#include "platform/PropertyList.h"
#include "ui/panels/CLVControlSet.h"

#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class QGridLayout;

namespace velloran {

class CLVWindowController;

inline constexpr char kControlSetPasteboardType[] = "com.calvorn.controlSetPasteBoardType";
// Keys of a control set's stored form and of a palette's divider slots.
inline constexpr char kControlSetIncludeKey[] = "IncludeParameter";
inline constexpr char kControlSetSlotKey[] = "PanelSlot";
inline constexpr char kControlSetPaletteKey[] = "PalettName";
inline constexpr char kControlSetNameKey[] = "ParameterName";
inline constexpr char kDividerPaletteKey[] = "PaletteIndentifier";
inline constexpr char kDividerCurrentKey[] = "CurrentDividerSlot";
inline constexpr char kDividerFurlKey[] = "FurlDividerSlot";
inline constexpr char kDividerRollupKey[] = "RollupDividerSlot";
inline constexpr char kDividerShortenKey[] = "ShortenDividerSlot";

// The names of the palettes and control sets built so far; kNoPaletteTag and 0 for a name not
// known, an empty text for a tag not known.
[[nodiscard]] std::int64_t paletteTagWithName(const QString &name);
[[nodiscard]] QString nameWithPaletteTag(std::int64_t tag);
[[nodiscard]] std::int64_t controlSetTagWithName(const QString &name);
[[nodiscard]] QString nameWithControlSetTag(std::int64_t tag);

// The set's stored form: the include flag, its slot and the two names.
[[nodiscard]] PlistDictionary controlSetPropertyList(const CLVControlSet &set);
// The first set with the stored palette and set tags takes the stored include flag and slot.
void loadControlSetWithDictionary(std::vector<CLVControlSet> &sets, const PlistDictionary &dictionary);
void loadControlSetArrayWithDictionaries(std::vector<CLVControlSet> &sets, const PlistArray &dictionaries);
// The first dictionary that names the palette sets its divider slots, and no other.
void loadDividerSlotsWithArray(CLVWindowController &palette, std::int64_t paletteTag, const PlistArray &dictionaries);

// The application's stored control-set dictionaries and divider-slot dictionaries: handed over
// as the palette states are restored (PaletteStatesCapture's setPanelStates), and read by each
// compact palette as it lays out its rows. None until then: the factory arrangement.
struct StoredControlSetArrangement {
    PlistArray controlSetDicts;
    PlistArray panelSlotDicts;
};
void restoreControlSetArrangement(StoredControlSetArrangement arrangement);
[[nodiscard]] StoredControlSetArrangement storedControlSetArrangement();

// Puts each included set's label and controls on a row of the grid, in slot order; excluded sets
// are hidden. The grid is emptied first.
void layOutControlSetRows(QGridLayout &grid, std::vector<CLVControlSet> sets);

// The rectangle a row's label and controls cover, in the coordinates of `in` (an ancestor of
// them); empty for a row with no widgets.
[[nodiscard]] QRect controlSetRowRect(const CLVControlSet &set, const QWidget *in);

// A compact palette's row as a control set: the localised title labels the row (a new label on
// the window), names its context-menu entry and is its label's tool tip.
[[nodiscard]] CLVControlSet labelledControlSet(std::int64_t paletteTag, std::int64_t controlSetTag, std::int64_t slot,
                                               bool included, const char *title, const std::vector<QWidget *> &controls,
                                               QWidget *window);

} // namespace velloran

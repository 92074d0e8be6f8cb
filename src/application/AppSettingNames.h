// The stored names of the enumerated application-wide settings: what the application state keeps
// under "ArcReport", "LineReport", "DistributeAlongOrder" and "DistributeAlongOrient", and reads
// back at launch. Names are the unlocalised words; with localize the word goes through the
// localised-string lookup. A name that is in no table reads back as the table's fallback, so a
// damaged or foreign settings file never leaves a setting undetermined.
#pragma once

#include "model/shapes/ShapeApplicationSettings.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace velloran {

enum class CLVArcReport : std::int32_t { Radius = 0, Length = 1, Angle = 2, Median = 3, Chord = 4 };
enum class CLVLineReport : std::int32_t { Polar = 0, Center = 1, Delta = 2 };
enum class CLVDistributeAlongOrder : std::int32_t {
    Nearest = 2478,
    LeftRight = 2479,
    RightLeft = 2480,
    UpDown = 2481,
    DownUp = 2482,
};
enum class CLVDistributeAlongOrient : std::int32_t {
    None = 2378,
    Parallel = 2379,
    AntiParallel = 2380,
    PerpendicularCCW = 2381,
    PerpendicularCW = 2382,
};

// Empty for a code outside the table.
[[nodiscard]] QString nameFromArcReport(std::int32_t code, bool localize);
// 0 (Radius) for an unknown name.
[[nodiscard]] std::int32_t arcReportFromName(const QString &name, bool localize);
// The localised names in code order, built once.
[[nodiscard]] const QStringList &arcReportNames();

[[nodiscard]] QString nameFromLineReport(std::int32_t code, bool localize);
[[nodiscard]] std::int32_t lineReportFromName(const QString &name, bool localize);
[[nodiscard]] const QStringList &lineReportNames();

// "Nearest" for 2478 and for any code outside the table.
[[nodiscard]] QString nameFromDistrubuteAlongOrder(std::int32_t code, bool localize);
// 2478 for an unknown name.
[[nodiscard]] std::int32_t distributeAlongOrderFromName(const QString &name, bool localize);
// The localised "None" for 2378 and for any code outside the table.
[[nodiscard]] QString nameFromDistrubuteAlongOrient(std::int32_t code, bool localize);
// 2378 for an unknown name.
[[nodiscard]] std::int32_t distributeAlongOrientFromName(const QString &name, bool localize);

// The creation modes of circles, squares, rectangles and lines: dragged from a corner or grown
// from the centre. The codes are the shapes' own (CircleAndSquareCreate), which read the mode.
inline constexpr std::int32_t kCircleAndSquareBoxCreate = std::int32_t(CircleAndSquareCreate::BoxCreate);
inline constexpr std::int32_t kCircleAndSquareCenterOutCreate = std::int32_t(CircleAndSquareCreate::CenterOutCreate);
// "Box Create", "Center Out Create"; empty for any other mode.
[[nodiscard]] QString nameFromCircleAndSquareCreate(std::int32_t mode, bool localize);
// 9835 or 9836 when the name is that mode's name (localised when asked); 0 for any other name.
[[nodiscard]] std::int32_t circleAndSquareCreateFromName(const QString &name, bool localize);
// The two localised names, 9835's first; built on first use and kept.
[[nodiscard]] const QStringList &allNamesCircleAndSquareCreate();

// The window tabbing modes 0 "Automatic", 1 "Preferred", 2 "Disallowed"; empty for other modes.
[[nodiscard]] QString nameFromWindowTabbingMode(std::int64_t mode, bool localize);
// 0 for an unknown name.
[[nodiscard]] std::int64_t windowTabbingModeFromString(const QString &name, bool localize);
// The three localised names in mode order; built on first use and kept.
[[nodiscard]] const QStringList &windowTabbingModeNameStrings();

// The text-table separator: a bit set of comma (1), tab (2) and space (4).
inline constexpr std::int32_t kTextTableSeparatorComma = 1;
inline constexpr std::int32_t kTextTableSeparatorTab = 2;
inline constexpr std::int32_t kTextTableSeparatorSpace = 4;
// The characters the set stands for: the single character of a single bit; with the space bit,
// a tab and a space when the tab bit is set, else a comma and a space; otherwise a comma and a
// tab.
[[nodiscard]] QString textTableSeparatorString(std::int32_t separator);

// The drag-select mode as the canvas should use it: inverted (0 becomes 1, anything else 0)
// while the alternate mode is held.
[[nodiscard]] std::int32_t returnDragSelect(std::int32_t dragSelect, bool alternateDragSelect);

} // namespace velloran

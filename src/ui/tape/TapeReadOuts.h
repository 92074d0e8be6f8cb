// The texts the measuring tape shows: the cursor read-out for each kind of place a search or a
// tool found, the edge read-outs of the extended cursor and the tape's statistics. Pure: the
// windows that show them are CLVTape's and CLVMeasuringTape's.
#pragma once

#include "model/graphic/CLVGraphic.h"
#include "platform/Geometry.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace velloran {

class CLVDisplayDetails;
class CLVLayer;

// Which text attributes a read-out uses: the free cursor's or the snapped one's.
enum class TapeReadOutStyle { Cursor, Snapped };

struct TapeReadOut {
    QString text;
    // The named colour behind the text; none keeps the previous read-out's.
    std::optional<QString> backgroundColorName;
    TapeReadOutStyle style = TapeReadOutStyle::Cursor;
    // The angle, in radians, of the states that show one.
    std::optional<double> angle;
};

// The cursor read-out of the state at the canvas point P with the mark, in the layer's units.
[[nodiscard]] TapeReadOut tapeReadOut(std::int64_t state, Point point, const TapeMarkInfo &markInfo,
                                      CLVDisplayDetails &details, const CLVLayer &layer);

// The Control modifier flag, which turns the tape's statistics into the x and y differences.
inline constexpr std::uint64_t kTapeDeltasFlag = 0x40000;

// The tape's statistics from start to end (canvas points): its length and its direction on the
// screen, counter-clockwise from the x axis; with Control the x and y differences.
[[nodiscard]] QString tapeStatisticsText(Point start, Point end, std::uint64_t modifierFlags, const CLVLayer &layer);

} // namespace velloran

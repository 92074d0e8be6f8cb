// The copy-special commands: the selected paths' geometry as plain text on the clipboard, as a
// coordinate list, a table, SVG path data or points interpolated along curves. Each graphic that
// exports text adds its own text; consecutive graphics' texts are separated by one line feed.
#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QClipboard;

namespace velloran {

class CLVGraphic;

enum class CopySpecialForm { CoordinateList, Table, SvgPathData, InterpolatedPoints };

struct CopySpecialSettings {
    // The user's choice of table separator (bits 1 comma, 2 tab, 4 space).
    std::int32_t textTableSeparator = 2;
    // The precision of SVG path data for this copy (digits after the point): the document's length display
    // precision; none keeps the precision in force.
    std::optional<int> svgDigits;
};

// Empty when no graphic exports text.
[[nodiscard]] QString copySpecialText(const std::vector<std::shared_ptr<CLVGraphic>> &graphics, CopySpecialForm form,
                                      const CopySpecialSettings &settings);
// Puts the text on the clipboard as plain text; false, with the clipboard untouched, when there
// is none.
bool copySpecialToClipboard(const std::vector<std::shared_ptr<CLVGraphic>> &graphics, CopySpecialForm form,
                            const CopySpecialSettings &settings, QClipboard &clipboard);

} // namespace velloran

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

class CLVDocument;
class CanvasContext;
class CLVGraphic;
class PathTextExportHost;

enum class CopySpecialForm { CoordinateList, Table, SvgPathData, InterpolatedPoints };

struct CopySpecialSettings {
    // The user's choice of table separator (bits 1 comma, 2 tab, 4 space).
    std::int32_t textTableSeparator = 2;
    // The precision of SVG path data for this copy (digits after the point): the document's length display
    // precision; none keeps the precision of the positions' host.
    std::optional<int> svgDigits;
    // The texts of the positions the copy writes. Null: the built-in host, the drawing's display
    // details; tests hand their own.
    const PathTextExportHost *positions = nullptr;
};

// Empty when no graphic exports text.
[[nodiscard]] QString copySpecialText(const std::vector<std::shared_ptr<CLVGraphic>> &graphics, CopySpecialForm form,
                                      const CopySpecialSettings &settings);
// Puts the text on the clipboard as plain text; false, with the clipboard untouched, when there
// is none.
bool copySpecialToClipboard(const std::vector<std::shared_ptr<CLVGraphic>> &graphics, CopySpecialForm form,
                            const CopySpecialSettings &settings, QClipboard &clipboard);

// The canvas's Copy Text As commands: the selection in painting order, groups giving their members,
// copied in the form with the user's separator and, for SVG path data, the drawing's length
// display precision. False, with the clipboard untouched, when nothing selected exports text.
bool copySpecialSelectionToClipboard(CanvasContext &canvas, CopySpecialForm form, std::int32_t textTableSeparator,
                                     QClipboard &clipboard);

// The decimals the drawing's display details show lengths with, 0 to 14; none for a fraction
// form, whose precision counts no decimals.
[[nodiscard]] std::optional<int> lengthsDisplayPrecision(const CLVDocument &document);

// The separator after its comma (1), tab (2) or space (4) item is chosen: a set of only that
// separator switches to the tab, or to the comma for the tab's own item; otherwise the bit
// toggles. Never empty, since the one separator left cannot be turned off.
[[nodiscard]] std::int32_t switchedTextTableSeparator(std::int32_t separator, std::int32_t chosen);

} // namespace velloran

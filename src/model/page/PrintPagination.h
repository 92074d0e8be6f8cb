// How one page of printed output meets the paper. The page comes at a size in points; the
// paper offers its printable area (the paper less its margins). Each axis has a pagination mode:
// automatic splits a page wider (or taller) than the area over several sheets, fit shrinks it to
// the area (both axes by the same factor, so the drawing keeps its proportions), clip prints
// what fits and cuts the rest. A centred axis places a page smaller than the area in its middle.
//
// Pure geometry, so that every mode is tested without a printer.
#pragma once

#include "platform/Geometry.h"

#include <cstdint>
#include <vector>

namespace velloran {

enum class PrintPaginationMode : std::uint64_t { Automatic = 0, Fit = 1, Clip = 2 };

// A sheet per axis at most this many times: a huge page on a tiny paper is refused rather than
// printed on millions of sheets.
inline constexpr std::int64_t kMaximumSheetsPerAxis = 1000;

struct PrintSheet {
    // The part of the page this sheet shows, in points of the page after the fit factor.
    Rect source;
    // Where that part's top-left corner goes in the printable area, in points.
    Point origin;
    // What the page is scaled by to fit (1 unless an axis fits).
    double fitScale = 1;
};

struct PrintPaginationRules {
    PrintPaginationMode horizontal = PrintPaginationMode::Automatic;
    PrintPaginationMode vertical = PrintPaginationMode::Automatic;
    bool horizontallyCentered = false;
    bool verticallyCentered = false;
};

// A stored mode that is none of the three counts as automatic.
[[nodiscard]] PrintPaginationMode printPaginationMode(std::uint64_t stored);

// The sheets of one page, across first then down; none for a page or an area that is empty or
// not finite, and none beyond kMaximumSheetsPerAxis sheets on an axis.
[[nodiscard]] std::vector<PrintSheet> printSheetsForPage(Size page, Size printable, const PrintPaginationRules &rules);

} // namespace velloran

/*
 * Spreads one page over sheets of paper by solving each axis separately and then pairing the
 * results. printSheetsForPage turns away unusable sizes, settles one scale factor, and has
 * printAxisSpans cut the scaled width into columns and the scaled height into rows. Every row is
 * paired with every column, so an axis without spans leaves the page without sheets.
 */
#include "model/page/PrintPagination.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

bool printPaginationUsable(Size size)
{
    return std::isfinite(size.width) && std::isfinite(size.height) && size.width > 0 && size.height > 0;
}

// The start and length of each sheet's share of one axis of the page.
struct PrintAxisSpan {
    double start = 0;
    double length = 0;
    double offset = 0;
};

std::vector<PrintAxisSpan> printAxisSpans(double page, double area, PrintPaginationMode mode, bool centered)
{
    std::vector<PrintAxisSpan> spans;
    // A page that overshoots the area by a rounding error still fits.
    constexpr double kPrintAxisSlack = 1e-6;
    if (mode != PrintPaginationMode::Automatic || page <= area * (1 + kPrintAxisSlack)) {
        const double length = std::min(page, area);
        // Clip keeps 700 of a 900 point page on a 700 point area; a centred page of 500 gets the
        // offset (700 - 500) / 2 = 100.
        spans.push_back({0, length, centered && length < area ? (area - length) / 2 : 0});
        return spans;
    }
    // A page of 1500 on an area of 700 gives ceil(2.14) = 3 sheets, starting at 0, 700 and 1400,
    // the last one 100 long.
    const double count = std::ceil(page / area - kPrintAxisSlack);
    if (!(count <= double(kMaximumSheetsPerAxis)))
        return spans;
    for (std::int64_t i = 0; i < std::int64_t(count); ++i) {
        const double start = double(i) * area;
        spans.push_back({start, std::min(area, page - start), 0});
    }
    return spans;
}

} // namespace

PrintPaginationMode printPaginationMode(std::uint64_t stored)
{
    switch (stored) {
    case std::uint64_t(PrintPaginationMode::Fit):
        return PrintPaginationMode::Fit;
    case std::uint64_t(PrintPaginationMode::Clip):
        return PrintPaginationMode::Clip;
    default:
        return PrintPaginationMode::Automatic;
    }
}

std::vector<PrintSheet> printSheetsForPage(Size page, Size printable, const PrintPaginationRules &rules)
{
    std::vector<PrintSheet> sheets;
    if (!printPaginationUsable(page) || !printPaginationUsable(printable))
        return sheets;
    double fit = 1;
    if (rules.horizontal == PrintPaginationMode::Fit && page.width > printable.width)
        fit = std::min(fit, printable.width / page.width);
    if (rules.vertical == PrintPaginationMode::Fit && page.height > printable.height)
        fit = std::min(fit, printable.height / page.height);
    // Scaling comes before splitting: 1400 x 1600 on 700 x 800 with only the vertical axis on Fit
    // is halved, so its width needs just one column.
    const Size fitted{page.width * fit, page.height * fit};
    const std::vector<PrintAxisSpan> columns =
        printAxisSpans(fitted.width, printable.width, rules.horizontal, rules.horizontallyCentered);
    const std::vector<PrintAxisSpan> rows =
        printAxisSpans(fitted.height, printable.height, rules.vertical, rules.verticallyCentered);
    for (const PrintAxisSpan &row : rows) {
        for (const PrintAxisSpan &column : columns)
            sheets.push_back({{column.start, row.start, column.length, row.length}, {column.offset, row.offset}, fit});
    }
    return sheets;
}

} // namespace velloran

// A placed PDF page drawn in pixels clips to an upright rectangle as poppler's rasteriser clips:
// the rows the clip touches whole and, across, a column it holds two or three quarters of
// showing 35 % or 65 % of what is painted there, where Qt would round each side to a whole pixel.
// A curved clip inside the rectangle clips those columns too; past the runs a page may hold, a
// clip's sides are its whole pixels.
#include "platform/PdfClipEdges.h"
#include "platform/PdfImageRep.h"

#include "support/HandWrittenPdf.h"
#include "support/ImageProbes.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <string>
#include <vector>

namespace velloran {
namespace {

// Shares of 255, as the rasteriser's gamma of 1.5 gives them.
const int kTwoQuarters = int(std::lround(255 * std::pow(0.5, 1.5)));
const int kThreeQuarters = int(std::lround(255 * std::pow(0.75, 1.5)));
constexpr int kNearly = 3;

struct Probe {
    int x, y, alpha;
};

TEST(PdfClipEdges, aRectangleClipHoldsTheRowsItTouchesAndSmoothsItsSides)
{
    // Pages of 200 x 100 points, their y up: a PDF y of 10.6 is the device row 89.4.
    const QByteArray circle = "10.5 70 m 21.55 70 30.5 61.05 30.5 50 c 30.5 38.95 21.55 30 10.5 30 c "
                              "-0.55 30 -9.5 38.95 -9.5 50 c -9.5 61.05 -0.55 70 10.5 70 c h W n ";
    const struct {
        const char *name;
        QByteArray content;
        std::vector<Probe> probes;
    } rows[] = {
        {"a fill larger than the clip",
         "q 10.25 10.6 40.5 29.7 re W n 1 0 0 rg 0 0 200 100 re f Q",
         {{10, 70, kThreeQuarters}, {11, 70, 255}, {50, 70, 255}, {51, 70, 0}, {9, 70, 0},
          {30, 58, 0}, {30, 59, 255}, {30, 89, 255}, {30, 90, 0}}},
        {"a picture larger than the clip",
         "q 60.5 10 30 30 re W n 100 0 0 100 50 0 cm BI /W 1 /H 1 /BPC 8 /CS /RGB /F /AHx ID FF0000> EI Q",
         {{60, 70, kTwoQuarters}, {61, 70, 255}, {89, 70, 255}, {90, 70, kThreeQuarters}, {91, 70, 0}}},
        {"a clip within one column", "q 120.3 10 0.3 30 re W n 0 0 1 rg 100 0 50 50 re f Q",
         {{120, 70, kTwoQuarters}, {119, 70, 0}, {121, 70, 0}}},
        {"two clips intersected", "q 130.4 10 20.3 30 re W n 135.2 5.5 30 30.2 re W n 0 0.6 0 rg 100 0 80 80 re f Q",
         {{135, 70, 255}, {134, 70, 0}, {149, 70, 255}, {150, 70, kThreeQuarters}, {150, 64, kThreeQuarters}, {150, 63, 0}}},
        // The circle reaches from row 30 to 70 across the column its rectangle holds half of.
        {"a circle inside the rectangle clips its sides", "q 10.5 5 80 90 re W n " + circle + "0 0 1 rg 0 0 200 100 re f Q",
         {{10, 50, kTwoQuarters}, {11, 50, 255}, {10, 15, 0}, {10, 85, 0}}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const std::shared_ptr<const PdfImageRep> rep = PdfImageRep::imageRepWithData(test::handWrittenPdf({row.content}, 200, 100));
        ASSERT_TRUE(rep);
        const QImage page = rep->imageOfPage(0, 1.0);
        ASSERT_EQ(page.size(), QSize(200, 100));
        for (const Probe &probe : row.probes) {
            SCOPED_TRACE(std::to_string(probe.x) + ", " + std::to_string(probe.y));
            EXPECT_NEAR(test::alphaAt(page, probe.x, probe.y), probe.alpha, kNearly);
        }
    }
}

TEST(PdfClipEdges, pastTheRunsAPageHoldsAClipsSidesAreItsWholePixels)
{
    // A picture of 1,000 rows alternately black and white under clips whose sides fall inside
    // pixels: each side a column of 1,000 runs, so that the first clips use up what a page holds.
    QByteArray rows;
    for (int row = 0; row < 1000; ++row)
        rows += row % 2 ? "FF" : "00";
    const int clips = int(PdfClipEdges::kMostRuns / 2000) + 5;
    QByteArray content;
    for (int clip = 0; clip < clips; ++clip) {
        content += "q " + QByteArray::number(2 + 6 * clip) + ".5 0 4 1000 re W n 200 0 0 1000 0 0 cm BI /W 1 /H 1000 /BPC 8 "
                                                              "/CS /G /F /AHx ID " + rows + "> EI Q\n";
    }
    const std::shared_ptr<const PdfImageRep> rep = PdfImageRep::imageRepWithData(test::handWrittenPdf({content}, 200, 1000));
    ASSERT_TRUE(rep);
    const QImage page = rep->imageOfPage(0, 1.0);
    ASSERT_EQ(page.size(), QSize(200, 1000));
    EXPECT_EQ(rep->pageFailure(0), PdfPagesWorker::Outcome::Done);
    const int last = 2 + 6 * (clips - 1);
    for (const int y : {0, 1, 500, 999}) {
        SCOPED_TRACE(y);
        EXPECT_NEAR(test::alphaAt(page, 2, y), kTwoQuarters, kNearly) << "the first clip's near side, smoothed";
        EXPECT_EQ(test::alphaAt(page, 3, y), 255);
        EXPECT_EQ(test::alphaAt(page, last, y), 0) << "the last clip's near side, past what the page holds";
        EXPECT_EQ(test::alphaAt(page, last + 1, y), 255);
    }
}

} // namespace
} // namespace velloran

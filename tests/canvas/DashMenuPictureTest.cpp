// The picture beside a named dash pattern in the tab leader menu, checked by its pixels.
#include "canvas/editing/DashMenuPicture.h"

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

bool inked(const QImage &picture, int x) { return qAlpha(picture.pixel(x, 3)) > 128; }

TEST(DashMenuPicture, theLineRepeatsItsDashesAcrossTheMiddleAndIsSolidWithoutLengths)
{
    const QImage dashed = dashMenuPicture({10, 10}, Qt::black);
    ASSERT_EQ(dashed.size(), QSize(40, 8));
    // Dashes over 0-10 and 20-30, gaps between (round caps reach half a pixel past the ends).
    for (const int x : {2, 5, 8, 22, 25, 28})
        EXPECT_TRUE(inked(dashed, x)) << x;
    for (const int x : {13, 15, 17, 33, 35, 37})
        EXPECT_FALSE(inked(dashed, x)) << x;
    EXPECT_EQ(qAlpha(dashed.pixel(5, 0)), 0) << "only the middle row is drawn";

    struct Row {
        const char *name;
        std::vector<double> lengths;
    } rows[] = {{"none", {}}, {"zero lengths", {0, 0}}, {"negative lengths of a damaged pattern", {-5, -5}}};
    for (const Row &row : rows) {
        const QImage solid = dashMenuPicture(row.lengths, Qt::black);
        for (const int x : {1, 15, 38})
            EXPECT_TRUE(inked(solid, x)) << row.name << " " << x;
    }
}

} // namespace
} // namespace velloran::test

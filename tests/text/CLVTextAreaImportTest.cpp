// What an importer asks of a text area it places: the bounds its text needs laid out on its own,
// and how far the first baseline lies below the box's top.
#include "text/area/CLVTextArea.h"
#include "text/layout/TextLayoutManager.h"

#include "TextAttributeFixtures.h"

#include <QFontMetricsF>

#include <gtest/gtest.h>

namespace velloran {
namespace {

using test::dejaVuRuns;
using test::dejaVuSans;

TEST(CLVTextAreaImport, TheTextNeedsItsLaidOutSizeWithPaddingAroundIt)
{
    CLVTextArea area;
    area.setHiddenBounds(Rect(100, 50, 20, 10));
    EXPECT_EQ(area.importDetermineBoundsWithPaddingMultiple(3), Rect(100, 50, 20, 10)) << "no text, no change";
    EXPECT_EQ(area.dxfGlyphOrigin(), (Point{0, 0}));

    area.setCLVContents(dejaVuRuns({{"Wide enough", 20, {}}}));
    // Measured as the layout measures, in points.
    const QFontMetricsF metrics(TextLayoutManager::layoutFont(dejaVuSans(20)));
    const double padding = area.lineFragmentPadding();
    const Rect needed = area.importDetermineBoundsWithPaddingMultiple(3);
    EXPECT_DOUBLE_EQ(needed.origin.x, 100 - padding);
    EXPECT_DOUBLE_EQ(needed.origin.y, 50 + metrics.descent());
    // A box narrower than the text wraps it within the box's width plus three paddings.
    EXPECT_LE(needed.size.width, 20 + 3 * padding + 2 * padding + metrics.maxWidth());
    EXPECT_GT(needed.size.height, metrics.height() * 1.5) << "the words wrap onto lines of their own";
    area.setHiddenBounds(Rect(100, 50, 1000, 10));
    const Rect wide = area.importDetermineBoundsWithPaddingMultiple(0);
    EXPECT_NEAR(wide.size.width, metrics.horizontalAdvance(QStringLiteral("Wide enough")) + 4 * padding, 1);
    EXPECT_NEAR(wide.size.height, metrics.height(), 2);
    EXPECT_EQ(area.dxfGlyphOrigin(), (Point{0, metrics.ascent()}));
}

} // namespace
} // namespace velloran

// Filters that are drop shadows become the graphic's shadow; every other filter is left out and
// noted, the graphic keeping its plain paint.
#include "attributes/CLVShadow.h"
#include "formats/svg/in/SvgImport.h"
#include "model/graphic/CLVGraphic.h"
#include "model/layer/CLVLayer.h"
#include "SvgTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace velloran {
namespace {

// Wraps the body in a 200 by 200 SVG root and imports it. At one point per pixel the lengths in
// the markup come back unscaled, so the table's numbers compare directly.
SvgImportOutcome svgFilterImport(const QByteArray &body)
{
    SvgImportSettings settings;
    settings.pointsPerPixel = 1;
    const QByteArray data = "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='200'>" + body + "</svg>";
    return importSvgDrawing(data, settings);
}

TEST(SvgFilters, dropShadowsBecomeTheGraphicsShadowOthersAreNoted)
{
    // One import per row; `what` names the row in failure messages.
    struct Row {
        const char *what;
        QByteArray filter;  // the filter element, id "f", or empty for the property alone
        // Value of the rectangle's CSS filter property: a reference to the element above, or a
        // filter function.
        QByteArray property;
        bool shadow;
        // Expected values, read only where `shadow` is true; the other rows fill them with zeros.
        double dx, dy, blur, alpha;
    };
    // Stops at result 'o' without a merge, so that rows can append either order of nodes. feMerge
    // paints later nodes on top: 'o' before SourceGraphic lays the shadow beneath the graphic, and
    // the reverse order is no drop shadow.
    const QByteArray blurOffsetMerge = "<feGaussianBlur in='SourceAlpha' stdDeviation='3' result='b'/>"
                                       "<feOffset in='b' dx='10' dy='-4' result='o'/>";
    const Row rows[] = {
        {"the chain the program writes", "<filter id='f'>" + blurOffsetMerge +
             "<feMerge><feMergeNode in='o'/><feMergeNode in='SourceGraphic'/></feMerge></filter>",
         "url(#f)", true, 10, -4, 6, 1},
        {"tinted by a colour matrix", "<filter id='f'><feGaussianBlur in='SourceAlpha' stdDeviation='1'/>"
             "<feColorMatrix type='matrix' values='0 0 0 0 1  0 0 0 0 0  0 0 0 0 0  0 0 0 0.5 0'/>"
             "<feOffset dx='3' dy='4' result='o'/><feMerge><feMergeNode in='o'/><feMergeNode in='SourceGraphic'/></feMerge></filter>",
         "url(#f)", true, 3, 4, 2, 0.5},
        {"feDropShadow", "<filter id='f'><feDropShadow dx='5' dy='5' stdDeviation='2' flood-opacity='0.25'/></filter>",
         "url(#f)", true, 5, 5, 4, 0.25},
        {"the drop-shadow() function", "", "drop-shadow(6px 8px 4px rgba(0,0,0,0.5))", true, 6, 8, 4, 0.5},
        {"the shadow merged over the graphic", "<filter id='f'>" + blurOffsetMerge +
             "<feMerge><feMergeNode in='SourceGraphic'/><feMergeNode in='o'/></feMerge></filter>",
         "url(#f)", false, 0, 0, 0, 0},
        {"a blur alone", "<filter id='f'><feGaussianBlur stdDeviation='4'/></filter>", "url(#f)", false, 0, 0, 0, 0},
        {"a colour matrix that changes colours", "<filter id='f'><feColorMatrix type='saturate' values='0'/></filter>",
         "url(#f)", false, 0, 0, 0, 0},
        {"a reference to nothing", "", "url(#missing)", false, 0, 0, 0, 0},
        {"another filter function", "", "blur(3px)", false, 0, 0, 0, 0},
    };
    for (const Row &row : rows) {
        // A row with an empty filter leaves the defs empty, so url(#missing) has nothing to
        // resolve to.
        const SvgImportOutcome outcome = svgFilterImport("<defs>" + row.filter + "</defs><rect x='20' y='20' width='50' "
                                                         "height='50' fill='#2050d0' style='filter: " + row.property + "'/>");
        // The assertions down to the graphics count guard the front() calls below; a failure ends
        // the whole test, not just this row.
        ASSERT_TRUE(outcome.ok) << row.what << " " << test::svgErrorCode(outcome.error);
        ASSERT_EQ(outcome.layers.size(), 1u);
        ASSERT_EQ(outcome.layers.front()->graphics().size(), 1u) << row.what;
        // Not owned here: `outcome` keeps the graphic alive until the end of this pass.
        const CLVShadow *shadow = outcome.layers.front()->graphics().front()->graphicShadow().get();
        const bool noted = std::find(outcome.droppedFeatures.begin(), outcome.droppedFeatures.end(), "filter")
            != outcome.droppedFeatures.end();
        if (!row.shadow) {
            // No shadow object and one switched off both count as no shadow.
            EXPECT_TRUE(!shadow || !shadow->shadowOn()) << row.what;
            EXPECT_TRUE(noted) << row.what;
            // Leaves before the checks below, which dereference the shadow.
            continue;
        }
        ASSERT_TRUE(shadow && shadow->shadowOn()) << row.what;
        EXPECT_FALSE(noted) << row.what;
        EXPECT_EQ(shadow->shadowMethod(), ShadowMethod::Bitmap) << row.what;
        // The shift on a page whose y axis points down, the blur radius twice the deviation.
        EXPECT_NEAR(shadow->shadowShift().x, row.dx, 1e-6) << row.what;
        // The sign is kept: dy='-4' in the first row is expected as -4.
        EXPECT_NEAR(shadow->shadowShift().y, row.dy, 1e-6) << row.what;
        // For example, stdDeviation 3 gives 6.
        EXPECT_NEAR(shadow->shadowBlurRadius(), row.blur, 1e-6) << row.what;
        ASSERT_TRUE(shadow->shadowColor()) << row.what;
        // The alpha comes from the matrix's last row (0.5), flood-opacity (0.25) or rgba(); the
        // first chain has no colour step and stays at 1.
        EXPECT_NEAR(shadow->shadowColor()->alpha, row.alpha, 1e-6) << row.what;
    }
}

} // namespace
} // namespace velloran

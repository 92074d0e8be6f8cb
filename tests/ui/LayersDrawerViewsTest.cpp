/*
 * These tests check the layers drawer by what ends up on screen or in the model, not by which
 * calls were made. Check boxes are painted into an offscreen image and sampled at chosen pixels,
 * and the table's outline is read from a grab of its container. Real mouse clicks drive the lock
 * column, and the inspector highlight is compared as plain rectangles. Colours are picked far
 * apart, so a sampled pixel shows which palette role or theme entry painted it.
 */
#include "LayersDrawerFixture.h"

#include "model/hosts/UserInterfaceThemeHost.h"
#include "platform/GraphicsContextColor.h"
#include "support/FakeUserInterfaceTheme.h"
#include "ui/layers/CLVCheckboxOverride.h"
#include "ui/layers/CLVLayerContainerView.h"
#include "ui/layers/LayersDrawerColors.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

// Opaque magenta has no green, so red minus green shows how much of the background comes through a
// pixel.
constexpr QRgb kBehind = 0xffff00ff;

// Each role gets its own colour, so using the wrong role shifts a sampled channel by far more than
// the tolerance of 24.
QPalette checkBoxPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(0, 200, 0));
    palette.setColor(QPalette::Base, QColor(255, 255, 255));
    palette.setColor(QPalette::PlaceholderText, QColor(200, 0, 0));
    return palette;
}

// A box drawn centred in a 24-point square over magenta.
QImage drawnCheckBox(const FakeUserInterfaceTheme &theme, bool checked, bool main)
{
    QImage image(24, 24, QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels, so the fill must come before any painting that may
    // leave or blend with them.
    image.fill(kBehind);
    QPainter painter(&image);
    CLVCheckboxOverride::drawCheckBox(painter, theme.handle(), QRectF(0, 0, 24, 24), checked, main, checkBoxPalette());
    return image;
}

TEST(LayersCheckBox, drawsItsBoxesForMainAndOtherWindows)
{
    FakeUserInterfaceTheme theme;
    // Components run from 0 to 1, so 0.8 becomes a blue of about 204.
    theme.accent = GraphicsColor{0, 0, 0.8, 1};
    const QColor accent = toQColor(theme.accent);
    // The checked box's square runs from 6 to 18; the tick's stroke crosses (12, 11); (16, 16)
    // is the box's fill beside it.
    const struct {
        const char *name;
        bool checked;
        bool main;
        QPoint at;
        QColor expected;
    } rows[] = {
        {"checked, main: accent fill", true, true, {16, 16}, accent},
        {"checked, main: white tick", true, true, {12, 11}, Qt::white},
        {"checked, other: window fill", true, false, {16, 16}, QColor(0, 200, 0)},
        {"checked, other: dim tick", true, false, {12, 11}, QColor(200, 0, 0)},
        {"unchecked: text background", false, true, {12, 12}, Qt::white},
        {"outside the box", true, true, {2, 2}, QColor(kBehind)},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const QColor pixel = drawnCheckBox(theme, row.checked, row.main).pixelColor(row.at);
        EXPECT_NEAR(pixel.red(), row.expected.red(), 24);
        EXPECT_NEAR(pixel.green(), row.expected.green(), 24);
        EXPECT_NEAR(pixel.blue(), row.expected.blue(), 24);
    }
    // In a window that is not main the unchecked box is outlined: its top edge takes the inactive
    // outline's grey rather than the half-covered fill's blend with what lies behind.
    const QColor outlined = drawnCheckBox(theme, false, false).pixelColor(12, 6);
    // Half-covering white over magenta gives roughly (255, 128, 255), a red-green gap near 127,
    // while a grey outline would leave a gap near 0.
    const QColor plain = drawnCheckBox(theme, false, true).pixelColor(12, 6);
    EXPECT_NEAR(outlined.green(), 153, 24);
    EXPECT_GT(plain.red() - plain.green(), 60);
}

TEST(LayersCheckBox, aClickInTheCellFlipsTheLayersBox)
{
    LayersDrawerFixture fixture({"Paper", "Plan"});
    CLVLayersTableView &table = fixture.table();
    const QModelIndex lock = fixture.source().index(1, CLVLayersDataSource::LockColumn);
    // visualRect answers in viewport coordinates, which is why the clicks go to the viewport and
    // not to the table itself.
    const QPoint centre = table.visualRect(lock).center();
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, centre);
    fixture.settle();
    EXPECT_TRUE(fixture.layer(1).layerLock());
    // The second click at the same point shows that the cell toggles the lock rather than only
    // setting it.
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, centre);
    fixture.settle();
    EXPECT_FALSE(fixture.layer(1).layerLock());
}

TEST(LayersContainer, outlinesTheTableUnlessItHasTheFocus)
{
    FakeUserInterfaceTheme theme;
    // Pure red against pure green puts outlineRed near +204 for the separator and near -204 for
    // the background, well either side of the 120 threshold.
    theme.colors[kThemeSeparatorColor] = GraphicsColor{0.8, 0, 0, 1};
    theme.colors[kThemeLayersBackgroundColor] = GraphicsColor{0, 0.8, 0, 1};
    LayersDrawerFixture fixture({"Paper", "Plan"}, DrawerEdge::Left, theme.handle());
    CLVLayerContainerView &container = *fixture.drawer().layersContainerView();
    const QRect table = fixture.table().geometry();
    // How much redder than green the column just left of the table is.
    auto outlineRed = [&] {
        // The grab is taken anew on each call, so the result reflects the focus at that moment.
        const QColor pixel(container.grab().toImage().pixel(table.left() - 1, table.center().y()));
        return pixel.red() - pixel.green();
    };
    // Focus is first given to another view, so the outlined case doesn't depend on where focus
    // starts.
    fixture.window.view->setFocus();
    QApplication::processEvents();
    EXPECT_GT(outlineRed(), 120);
    fixture.table().setFocus();
    QApplication::processEvents();
    // Without focus on the table the next check would prove nothing, so the test stops here.
    ASSERT_TRUE(fixture.table().isFirstResponder());
    EXPECT_LT(outlineRed(), 120);
}

TEST(LayersTable, theInspectorsHighlightStaysWithinTheVisibleRowsAtItsFullHeight)
{
    QStringList names;
    for (int i = 0; i < 40; ++i)
        names << QStringLiteral("L%1").arg(i);
    LayersDrawerFixture fixture(names);
    CLVLayersTableView &table = fixture.table();
    const QRect visible = table.viewport()->rect();
    // The height is measured, not assumed, so the expectations follow the table's own metrics.
    const int rowHeight = table.visualRect(fixture.source().index(0, 0)).height();
    // The highlight reaches 2 points past the row above and below, hence the height plus 4. Row 0
    // would start at -2 and is shifted to 0, not cropped. QRect's bottom() is the last row of
    // pixels inside, hence the + 1: with a 200-point viewport and 20-point rows, 199 - 24 + 1 =
    // 176, covering 176 to 199.
    const struct {
        const char *name;
        int row;
        int expectedTop;
    } rows[] = {
        {"the first row, moved down to the top", 0, visible.top()},
        {"a row in sight", 2, table.visualRect(fixture.source().index(2, 0)).y() - 2},
        {"a row below sight, moved up to the bottom", 39, visible.bottom() - (rowHeight + 4) + 1},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const QRect highlight = table.highlightRectWithRow(row.row);
        EXPECT_EQ(highlight.top(), row.expectedTop);
        EXPECT_EQ(highlight.height(), rowHeight + 4);
        EXPECT_EQ(highlight.left(), visible.left() + 4);
        // An inset of 4 on the left and 8 in total leaves 4 on the right.
        EXPECT_EQ(highlight.width(), visible.width() - 8);
    }
    // The request goes through the drawer, so this also covers its link to the table's highlight
    // state.
    fixture.drawer().requestGInspectHighlightWithLayerIndex(2);
    EXPECT_TRUE(table.rowHighlightOn());
    fixture.drawer().clearGInspectHighlight();
    EXPECT_FALSE(table.rowHighlightOn());
}

} // namespace
} // namespace velloran::test

/*
 * Checks how a pick menu turns points into colour keys, paints its grid, its nothing box and its
 * frame, and keeps palette frames inside a window. GridPickTestView supplies a small fixed
 * geometry and a list name, while the behaviour under test stays in CLVPickMenuView. The fixture
 * registers the lists those names refer to before a test makes its view. The drawing tests paint
 * into a QImage as large as the view and read pixels back or compare whole images. Grid points
 * count y upwards from the bottom, so the top row has the largest y.
 */
#include "ui/toolbar/picks/CLVPickMenuView.h"

#include "ui/panels/picks/PickPaletteColors.h"

#include "ColorPickTestSupport.h"
#include "support/FreshColorListsOfTheRun.h"
#include "support/FakeUserInterfaceTheme.h"
#include "ui/WidgetTheme.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace velloran {
namespace {

// A grid of 4 × 3 boxes of 10 × 10 at the view's origin, reading the named list.
class GridPickTestView : public CLVPickMenuView {
public:
    explicit GridPickTestView(QString listName) : CLVPickMenuView(nullptr), listName_(std::move(listName))
    {
        // Called from this body, the two init calls reach this class's overrides with listName_
        // already set; during the base constructor neither would hold.
        resize(60, 50);
        initPickPaletteButton();
        initNothingPickRect();
    }
    Index nColorsAcross() const override { return 4; }
    Index numberColorBoxesAcross() const override { return 4; }
    Index numberColorBoxesDown() const override { return 3; }
    // Four columns and three rows of 10 × 10 boxes, so this size has to change together with the
    // counts above.
    Size colorPickImageSize() const override { return {40, 30}; }
    QString colorListName() const override { return listName_; }

    void placeNothingBox(Rect rect) { nothingPickRect_ = rect; }

private:
    QString listName_;
};

const Rect kGridTestRect(0, 0, 40, 30);

class PickMenuViewTest : public ::testing::Test {
protected:
    // A member is constructed before SetUp runs, so the lists are registered after it exists, and
    // each test gets a new one.
    test::FreshColorListsOfTheRun colorLists;
    void SetUp() override
    {
        // Keys K0 to K4 fill the first row of four and one cell of the second, which leaves empty
        // cells and a whole empty row to test.
        test::registerNumberedColorList(QStringLiteral("Five"), 5);
        test::registerNumberedColorList(QStringLiteral("Empty"), 0);
    }
};

TEST_F(PickMenuViewTest, PointsPickKeysByRowFromTheTopAndPastTheEndPickTheFirst)
{
    GridPickTestView view(QStringLiteral("Five"));
    struct Case {
        const char *name;
        Point point;
        const char *key;
    };
    // Rows count down from the top edge at y = 30. For {5, 15} that is (30 - 15) / 10, row 1, so
    // index 1 * 4 + 0 gives K4. {15, 15} is index 5, past the last colour, and {5, 0} lands in row
    // 3, below the grid; both fall back to K0.
    const Case cases[] = {
        {"top left box", {1, 29}, "K0"},
        {"top row, fourth box", {35, 25}, "K3"},
        {"second row, first box", {5, 15}, "K4"},
        {"an empty cell of the second row", {15, 15}, "K0"},
        {"the bottom edge: a row past the grid", {5, 0}, "K0"},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(view.pickColorWithPoint(row.point, kGridTestRect), QString::fromLatin1(row.key));
    }
    // With no first colour to fall back on, an empty list and an unknown name both give an empty
    // key.
    GridPickTestView empty(QStringLiteral("Empty"));
    EXPECT_TRUE(empty.pickColorWithPoint({1, 29}, kGridTestRect).isEmpty());
    GridPickTestView unknown(QStringLiteral("No such list"));
    EXPECT_TRUE(unknown.pickColorWithPoint({1, 29}, kGridTestRect).isEmpty());
}

TEST_F(PickMenuViewTest, GridDrawsTheListsColoursLeavesTrailingCellsEmptyAndOutlinesOnlyAKeyItHolds)
{
    test::FakeUserInterfaceTheme theme;
    // The accent and the handle outline differ, so a red pixel beside a box can only be the accent
    // ring.
    theme.accent = {1, 0, 0, 1};
    theme.named[QStringLiteral("CLV_Handle_Outline")] = {0, 0, 1, 1};
    GridPickTestView view(QStringLiteral("Five"));
    setWidgetTheme(view, theme.handle());
    auto drawGrid = [&view](const QString &matchKey) {
        QImage image(60, 50, QImage::Format_ARGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        painter.translate(0, 50);
        painter.scale(1, -1);
        // The top-left box's lower-left corner at (10, 35): the grid spans y 15 to 45.
        view.drawPickColorsAtPoint(painter, {10, 35}, QStringLiteral("Five"), matchKey);
        return image;
    };
    const QImage plain = drawGrid(QStringLiteral("not in the list"));
    const std::shared_ptr<const CLVColorList> list = savedColorListNamed(QStringLiteral("Five"));
    for (int index = 0; index < 5; ++index) {
        SCOPED_TRACE(index);
        // Index 4 gives x = 10 + 0 + 5 = 15 and y = 35 - 10 + 5 = 30, the middle of the first box
        // in the second row.
        const Point centre{10 + (index % 4) * 10 + 5.0, 35 - (index / 4) * 10 + 5.0};
        // Here expected is the colour painted and wanted the one in the list. The tolerance of
        // 0.01 covers the rounding to 8 bits a channel, where one step is about 0.004.
        const QColor expected = test::pickImageColorAt(plain, centre);
        const QColor wanted = pickQColor(*list->colorWithKey(QStringLiteral("K%1").arg(index)));
        EXPECT_NEAR(expected.redF(), wanted.redF(), 0.01);
        EXPECT_NEAR(expected.blueF(), wanted.blueF(), 0.01);
    }
    // The sixth cell and the third row stay white (the shadow box), holding no colour.
    EXPECT_EQ(test::pickImageColorAt(plain, {25, 30}), QColor(Qt::white));
    EXPECT_EQ(test::pickImageColorAt(plain, {25, 20}), QColor(Qt::white));
    // No outline for a key the list does not hold; the accent ring around K1 when it does.
    // K1's box spans x 20 to 30; its outline's accent ring runs along x = 18, over K0's box.
    EXPECT_NE(test::pickImageColorAt(plain, {18, 40}), QColor(Qt::red));
    const QImage matched = drawGrid(QStringLiteral("K1"));
    EXPECT_EQ(test::pickImageColorAt(matched, {18, 40}), QColor(Qt::red));
}

TEST_F(PickMenuViewTest, NothingBoxIsDrawnOnlyRightOfTheOrigin)
{
    GridPickTestView view(QStringLiteral("Five"));
    ASSERT_TRUE(view.nothingPick_allow());
    // The box is allowed from the start but has no place yet, and that alone keeps it from being
    // drawn.
    EXPECT_EQ(view.nothingPickRect().origin.x, CLVPickMenuView::kNoNothingPickX);
    auto drawBox = [&view] {
        QImage image(60, 50, QImage::Format_ARGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        painter.translate(0, 50);
        painter.scale(1, -1);
        view.drawNothingPickBox(painter);
        return image;
    };
    QImage untouched(60, 50, QImage::Format_ARGB32);
    untouched.fill(Qt::black);
    EXPECT_EQ(drawBox(), untouched);
    view.placeNothingBox({20, 20, 15, 15});
    EXPECT_NE(drawBox(), untouched);
    // The box keeps its place from the step before, so only the flag can make it vanish.
    view.setNothingPick_allow(false);
    EXPECT_EQ(drawBox(), untouched);
}

TEST_F(PickMenuViewTest, PaletteFramesStayInsideTheWindowsContentArea)
{
    const QRectF content(100, 50, 400, 300);
    struct Case {
        const char *name;
        QRectF proposed;
        double x;
    };
    // The area spans x 100 to 500. A frame at 450 and 100 wide would end at 550, so it moves to
    // 500 - 100 = 400. One 500 wide would move to 0 by the same rule, left of the area, so the
    // left edge decides and gives 101.
    const Case cases[] = {
        {"inside: unchanged", {150, 60, 100, 80}, 150},
        {"past the right edge: ends there", {450, 60, 100, 80}, 400},
        {"touching the right edge: ends there", {400, 60, 100, 80}, 400},
        {"left of the area: one point in", {80, 60, 100, 80}, 101},
        {"wider than the area: one point right of its left edge", {300, 60, 500, 80}, 101},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        const QRectF adjusted = CLVPickMenuView::adjustPositionForContentArea(content, row.proposed);
        EXPECT_EQ(adjusted.x(), row.x);
        EXPECT_EQ(adjusted.y(), row.proposed.y());
        EXPECT_EQ(adjusted.size(), row.proposed.size());
    }
}

TEST_F(PickMenuViewTest, FrameIsDarkGreyForIconThemeOneAndTheAccentOtherwise)
{
    test::FakeUserInterfaceTheme theme;
    theme.accent = {1, 0, 0, 1};
    GridPickTestView view(QStringLiteral("Five"));
    setWidgetTheme(view, theme.handle());
    auto frameColour = [&view] {
        QImage image(60, 50, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        view.menuBackgroundDraw(painter);
        painter.end();
        // The middle of the left edge lies under the 2.5-point stroke.
        return image.pixelColor(1, 25);
    };
    // The icon theme changes after the view was given its theme, so the frame colour has to be
    // looked up at each drawing.
    theme.pickIconTheme = 1;
    const QColor dark = frameColour();
    theme.pickIconTheme = 0;
    const QColor accent = frameColour();
    EXPECT_EQ(dark.red(), dark.blue());
    EXPECT_LT(dark.red(), 128);
    EXPECT_EQ(accent, QColor(Qt::red));
}

} // namespace
} // namespace velloran

/*
 * Tests the pattern and texture palettes as widgets: their geometry, how they answer mouse events,
 * and what they paint. The tests build a palette from a colour list and a specifier, hand it
 * events one by one and read the specifier it has arrived at. The result of an event tells whether
 * the palette should close. Positions are in view coordinates, with y growing upwards, while
 * grabbed images are read through helpers that convert. The buttons of the palettes report to a
 * recording delegate instead of opening another palette.
 */
#include "ui/toolbar/picks/CLVPatternPickView.h"

#include "ColorPickTestSupport.h"
#include "PatternPickTestSupport.h"
#include "support/FreshColorListsOfTheRun.h"
#include "support/FakeUserInterfaceTheme.h"
#include "ui/WidgetTheme.h"
#include "ui/panels/picks/PickPaletteColors.h"
#include "ui/panels/toolbar/SharedToolbarPalettes.h"
#include "ui/toolbar/picks/CLVTexturePickView.h"
#include "ui/toolbar/picks/ToolbarColorListSetting.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

// Ninety patterns and fourteen textures both leave the last row of their grid partly empty, which
// the tests of clicks on empty cells need.
class PatternPickViewTest : public ::testing::Test {
protected:
    test::FreshColorListsOfTheRun colorLists;
    void SetUp() override
    {
        // This setting is reached through a function and is not a member, so its value can outlive
        // a test. It is set here and again in TearDown, so that no test depends on the one before.
        toolbarColorListSettingOf(nullptr).setToolbarColorList(QStringLiteral("Velloran"));
        (void)velloranHSBToolbarColorList();
        test::registerNumberedColorList(QStringLiteral("Twenty"), 20);
        test::registerNumberedPatternList(90);
        test::registerNumberedTextureList(14);
        appDelegate.clearRecord();
    }
    void TearDown() override
    {
        toolbarColorListSettingOf(nullptr).setToolbarColorList(QStringLiteral("Velloran"));
    }

    std::unique_ptr<CLVPatternPickView> patterns(const QStringList &specifier, const QString &colors = QStringLiteral("Velloran"))
    {
        // The palette gets the delegate by address. The delegate is a fixture member, so it
        // outlives the palettes that the tests hold as locals.
        return std::make_unique<CLVPatternPickView>(QPointF(200, 100), nullptr, colors, specifier, &appDelegate);
    }
    // The centre of a cell of the pattern grid, rows from the top.
    static Point patternCell(const CLVPatternPickView &view, Index index)
    {
        // For 90 patterns the grid is 288 × 192 with 12 × 8 cells, so a cell is 24 × 24. Index 89
        // is column 5 of row 7: x is 26 + 5.5 × 24 = 158 and y is 449 − 7.5 × 24 = 269. It works
        // for the texture palette too, as row length and box size are asked of the view.
        const Rect rect = view.patternRect();
        const Size box = view.individualPatternBoxSize();
        return {rect.origin.x + (double(index % view.patternsAcross()) + 0.5) * box.width,
                rect.maxY() - (double(index / view.patternsAcross()) + 0.5) * box.height};
    }
    static Point colorCell(const Rect &grid, Index index)
    {
        // Colour grids have 16 cells of 8 points in a row. Index 40 is column 8 of row 2, so in
        // the black grid x is 26 + 64 + 4 = 94 and y is 156 − 16 − 4 = 136.
        return {grid.origin.x + double(index % 16) * 8 + 4, grid.maxY() - double(index / 16) * 8 - 4};
    }

    RecordingToolbarPalette appDelegate;
};

TEST_F(PatternPickViewTest, GeometryOfBothPalettes)
{
    auto view = patterns({"P3"});
    // Row counts round up: 90 patterns at 12 across need 8 rows, the last with 6, and below 14
    // textures at 5 across need 3, the last with 4.
    EXPECT_EQ(view->patternRows(), 8);
    EXPECT_EQ(view->patternsAcross(), 12);
    EXPECT_EQ(view->colorRows(), 16);
    EXPECT_EQ(view->size(), QSize(340, 469));
    // The widget opens 4 points left of and above the point it was given, so that point lies just
    // inside it.
    EXPECT_EQ(view->pos(), QPoint(196, 96));
    EXPECT_EQ(view->blackColorRect(), Rect(26, 28, 128, 128));
    EXPECT_EQ(view->whiteColorRect(), Rect(176, 28, 128, 128));
    EXPECT_EQ(view->currentSelectedPatternDrawPoint(), Point(101, 188));
    EXPECT_EQ(view->patternRect(), Rect(26, 257, 288, 192));
    EXPECT_EQ(view->nothingPickRect(), Rect(70, 218, 15, 15));
    EXPECT_EQ(view->pickPaletteButtonRect().origin, Point(260, 200));

    CLVTexturePickView textures(QPointF(200, 100), nullptr, QStringLiteral("Velloran"), {"T1"}, &appDelegate);
    EXPECT_EQ(textures.patternRows(), 3);
    EXPECT_EQ(textures.patternsAcross(), 5);
    EXPECT_EQ(textures.size(), QSize(360, 221));
    EXPECT_EQ(textures.currentSelectedPatternDrawPoint(), Point(52, 26));
    EXPECT_EQ(textures.patternRect(), Rect(20, 93, 320, 102));
    EXPECT_EQ(textures.nothingPickRect(), Rect(21, 56, 15, 15));
    EXPECT_EQ(textures.pickPaletteButtonRect().origin, Point(280, 40));
}

TEST_F(PatternPickViewTest, ClicksPickPatternsAndColoursAndADoubleClickCloses)
{
    auto view = patterns({"P3", "HSB_000020", "HSB_0000FF"});
    // The current specifier stays empty until something is picked, which tells a palette closed
    // without a choice from one where the old choice was picked again.
    EXPECT_TRUE(view->currentPatternSpecifier().isEmpty());
    // The last row holds 6 patterns: its seventh cell is empty.
    EXPECT_FALSE(view->updatePatternPickWithEvent(test::pickMouseDown(patternCell(*view, 90))));
    EXPECT_TRUE(view->currentPatternSpecifier().isEmpty());
    // A single click picks but returns false, so the palette stays open for a colour to be chosen
    // next. Keys that the click does not concern are kept.
    EXPECT_FALSE(view->updatePatternPickWithEvent(test::pickMouseDown(patternCell(*view, 89))));
    EXPECT_EQ(view->currentPatternSpecifier(), (QStringList{"P89", "HSB_000020", "HSB_0000FF"}));

    // The keys are looked up by position in the list itself, so the test relies only on the grid
    // showing the colours in list order.
    const std::shared_ptr<const CLVColorList> hsb = savedColorListNamed(QStringLiteral("Velloran"));
    EXPECT_FALSE(view->updatePatternPickWithEvent(test::pickMouseDown(colorCell(view->blackColorRect(), 40))));
    EXPECT_EQ(view->currentPatternSpecifier(), (QStringList{"P89", hsb->allKeys()[40], "HSB_0000FF"}));
    EXPECT_FALSE(view->updatePatternPickWithEvent(test::pickMouseDown(colorCell(view->whiteColorRect(), 41))));
    EXPECT_EQ(view->currentPatternSpecifier(), (QStringList{"P89", hsb->allKeys()[40], hsb->allKeys()[41]}));

    // The second argument is the click count: a double click picks and closes at once.
    EXPECT_TRUE(view->updatePatternPickWithEvent(test::pickMouseDown(patternCell(*view, 12), 2)));
    EXPECT_EQ(view->currentPatternSpecifier().value(0), QStringLiteral("P12"));
    // A release does not close the palette even far outside it, whereas a press outside does.
    EXPECT_FALSE(view->updatePatternPickWithEvent({PickPaletteEventType::LeftMouseUp, {900, 900}, 0}));
    EXPECT_TRUE(view->updatePatternPickWithEvent(test::pickMouseDown({2, 2})));

    // A colour list shorter than its grid: a click past the last colour picks the first.
    auto shortList = patterns({"P3"}, QStringLiteral("Twenty"));
    EXPECT_EQ(shortList->colorRows(), 2);
    // Twenty colours fill two rows of 16, the second only up to column 3. Index 26 falls on column
    // 10 of that row, where there is no colour.
    shortList->updatePatternPickWithEvent(test::pickMouseDown(colorCell(shortList->blackColorRect(), 26)));
    EXPECT_EQ(shortList->currentPatternSpecifier().value(1), QStringLiteral("K0"));
}

TEST_F(PatternPickViewTest, PointerMayStrayThirtyAboveButSixBeside)
{
    auto view = patterns({"P3"});
    const Rect active = view->activeRect();
    struct Case {
        const char *name;
        Point point;
        bool closes;
    };
    // The points lie one unit on either side of the limits, 30 above and 6 elsewhere. One view
    // serves all the rows, and 5 left must still return false after 31 above has returned true, so
    // a closing move may not change how later moves are judged.
    const Case cases[] = {
        {"29 above", {active.midX(), active.maxY() + 29}, false},
        {"31 above", {active.midX(), active.maxY() + 31}, true},
        {"5 left", {active.minX() - 5, active.midY()}, false},
        {"7 left", {active.minX() - 7, active.midY()}, true},
        {"7 right", {active.maxX() + 7, active.midY()}, true},
        {"7 below", {active.midX(), active.minY() - 7}, true},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(view->updatePatternPickWithEvent(test::pickMouseMoved(row.point)), row.closes);
    }
}

TEST_F(PatternPickViewTest, NothingBoxTogglesTheMarkerAndShowsTheCheckerboard)
{
    test::FakeUserInterfaceTheme theme;
    theme.named[QStringLiteral("CLV_Tool_Button_Checker_A")] = {1, 0, 0, 1};
    theme.named[QStringLiteral("CLV_Tool_Button_Checker_B")] = {0, 0, 1, 1};
    auto view = patterns({"P3"});
    setWidgetTheme(*view, theme.handle());
    // The box is 45 high and its origin is the lower left corner, so the top edge is at box.y +
    // 45. At 8.5 across and 8.5 down the tile has started again, at column 0 of its first row,
    // which is ink. At 13.5 across it is column 5, past the four ink pixels.
    const Point box = view->currentSelectedPatternDrawPoint();
    // The tile's first row (4 ink pixels) repeats every 8 pixels down from the box's top edge.
    QImage image = test::grabPickView(*view);
    EXPECT_EQ(test::pickImageColorAt(image, {box.x + 8.5, box.y + 45 - 8.5}), QColor(Qt::black));
    EXPECT_EQ(test::pickImageColorAt(image, {box.x + 13.5, box.y + 45 - 8.5}), QColor(Qt::white));

    const Point none = view->nothingPickRect().center();
    // Here the marker goes straight after the pattern, as the palette was given no colours. The
    // menu form, in contrast, writes the two default colours in as well.
    EXPECT_FALSE(view->updatePatternPickWithEvent(test::pickMouseDown(none)));
    EXPECT_TRUE(view->nothingPick());
    EXPECT_EQ(view->currentPatternSpecifier(), (QStringList{"P3", test::kPatternNothingMarker}));
    image = test::grabPickView(*view);
    // Squares of 7.5: the bottom row starts with A, the row above with B.
    EXPECT_EQ(test::pickImageColorAt(image, {box.x + 4, box.y + 4}), QColor(Qt::red));
    EXPECT_EQ(test::pickImageColorAt(image, {box.x + 11, box.y + 4}), QColor(Qt::blue));
    EXPECT_EQ(test::pickImageColorAt(image, {box.x + 4, box.y + 11}), QColor(Qt::blue));

    view->updatePatternPickWithEvent(test::pickMouseDown(none));
    EXPECT_FALSE(view->nothingPick());
    EXPECT_EQ(view->currentPatternSpecifier(), QStringList{"P3"});
}

TEST_F(PatternPickViewTest, OnlyAPatternOfTheListIsHighlighted)
{
    test::FakeUserInterfaceTheme theme;
    // Magenta is used because the tiles are black and white, so a magenta pixel inside the grid
    // can only come from the highlight.
    theme.accent = {1, 0, 1, 1};
    auto accentPixels = [this, &theme](const QStringList &specifier) {
        auto view = patterns(specifier);
        setWidgetTheme(*view, theme.handle());
        const QImage image = test::grabPickView(*view);
        // The grid is known in view coordinates and the image is read in widget coordinates, so
        // the rectangle is converted before its pixels are counted.
        const QRectF grid = view->widgetRectFromView(view->patternRect());
        int count = 0;
        for (int y = int(grid.top()); y < int(grid.bottom()); ++y) {
            for (int x = int(grid.left()); x < int(grid.right()); ++x)
                count += image.pixelColor(x, y) == QColor(Qt::magenta) ? 1 : 0;
        }
        return count;
    };
    // The bound of 40 only asks for a clearly visible mark and does not fix its shape. P99 is past
    // the ninety patterns, so no cell may be marked.
    EXPECT_GT(accentPixels({"P5"}), 40);
    EXPECT_EQ(accentPixels({"P99"}), 0);
}

TEST_F(PatternPickViewTest, TexturePaletteGivesTheKeyAloneAndItsButtonTogglesThePatternPalette)
{
    // The marker sets the nothing state at the start, but a picked texture is reported as its key
    // alone, without the marker.
    CLVTexturePickView view(QPointF(200, 100), nullptr, QStringLiteral("Velloran"), {"T1", test::kPatternNothingMarker}, &appDelegate);
    EXPECT_TRUE(view.nothingPick());
    // Index 13 is the last texture, column 3 of row 2. The cell after it is empty, and a click
    // there must leave T13 chosen.
    EXPECT_FALSE(view.updatePatternPickWithEvent(test::pickMouseDown(patternCell(view, 13))));
    EXPECT_EQ(view.currentPatternSpecifier(), QStringList{"T13"});
    // An empty cell of the last row.
    view.updatePatternPickWithEvent(test::pickMouseDown(patternCell(view, 14)));
    EXPECT_EQ(view.currentPatternSpecifier(), QStringList{"T13"});
    EXPECT_FALSE(view.updatePatternPickWithEvent(test::pickMouseDown(view.pickPaletteButtonRect().center())));
    ASSERT_EQ(appDelegate.sent().size(), 1u);
    EXPECT_EQ(appDelegate.sent()[0].action, QStringLiteral("showCLVPatternAction:"));

    // The record runs on across both palettes, hence the count of two. The same button asks for a
    // different action here, as the pattern palette is already the one showing.
    auto patternView = patterns({"P1"});
    patternView->updatePatternPickWithEvent(test::pickMouseDown(patternView->pickPaletteButtonRect().center()));
    ASSERT_EQ(appDelegate.sent().size(), 2u);
    EXPECT_EQ(appDelegate.sent()[1].action, QStringLiteral("focusCLVPatternAction:"));
}

} // namespace
} // namespace velloran

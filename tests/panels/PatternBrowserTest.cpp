// The pattern palette's browser: swatches tiled or scaled by the size rule, rows set flush left,
// the slider resizing items live and redrawing on release, and a click applying the pattern.
#include "ui/palettes/pattern/CLVPatternBrowser.h"
#include "ui/palettes/pattern/CLVPatternPanel.h"
#include "ui/palettes/pattern/PatternSwatchLayout.h"

#include "model/colorlists/CLVColorList.h"
#include "platform/UserDefaults.h"
#include "support/FreshColorListsOfTheRun.h"
#include "support/ScopedEnvironmentVariable.h"
#include "text/TextGraphicClasses.h"

#include "GraphicPanelTestDrawing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListView>
#include <QSlider>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace velloran;

namespace {

// A tile whose left half is red and right half blue, so that placement shows.
QImage browserTestTile(int width, int height)
{
    QImage tile(width, height, QImage::Format_ARGB32);
    tile.fill(Qt::red);
    for (int y = 0; y < height; ++y) {
        // Integer division sets the border: a tile 16 wide is red in columns 0 to 7 and blue in 8
        // to 15.
        for (int x = width / 2; x < width; ++x)
            tile.setPixelColor(x, y, Qt::blue);
    }
    return tile;
}

TEST(PatternBrowserSwatch, SmallTilesRepeatAndLargeOnesAreScaledOnceAndCentred)
{
    // 16 × 16 at 64 (limit 51.2): the tile repeats every 16 pixels.
    const QImage tiled = patternBrowserSwatch(browserTestTile(16, 16), 64);
    ASSERT_EQ(tiled.size(), QSize(64, 64));
    // The red samples are 2 plus multiples of 16 and the blue ones 10 plus multiples of 16, so
    // each falls in the same place of a different repeat.
    for (int x : {2, 18, 34, 50})
        EXPECT_EQ(tiled.pixelColor(x, 20), QColor(Qt::red)) << x;
    for (int x : {10, 26, 42})
        EXPECT_EQ(tiled.pixelColor(x, 20), QColor(Qt::blue)) << x;

    // 60 × 20 at 64: drawn once, scaled by 64/60 to 64 × 21.3, centred vertically on white.
    const QImage scaled = patternBrowserSwatch(browserTestTile(60, 20), 64);
    // The scaled tile covers about rows 21.3 to 42.7, so rows 10 and 53 lie in the white bands and
    // row 32 in the tile.
    EXPECT_EQ(scaled.pixelColor(32, 10), QColor(Qt::white));
    EXPECT_EQ(scaled.pixelColor(32, 53), QColor(Qt::white));
    // Scaled to the full 64 across, the tile changes colour at 32; the samples at 10 and 54 lie on
    // either side.
    EXPECT_EQ(scaled.pixelColor(10, 32), QColor(Qt::red));
    EXPECT_EQ(scaled.pixelColor(54, 32), QColor(Qt::blue));
    // The frame goes round the square.
    EXPECT_NE(scaled.pixelColor(0, 32), QColor(Qt::red));

    // 52 × 10 is above 0.8 of the cell across: scaled, not tiled.
    const QImage wide = patternBrowserSwatch(browserTestTile(52, 10), 64);
    // One side over the limit is enough: 52 exceeds 51.2 although the height is only 10. Scaled by
    // 64/52 the tile is about 12.3 high and covers rows 25.8 to 38.2, so row 10 is white, where
    // tiling would have coloured it.
    EXPECT_EQ(wide.pixelColor(20, 32), QColor(Qt::red));
    EXPECT_EQ(wide.pixelColor(20, 10), QColor(Qt::white));
}

TEST(PatternBrowserRows, ItemsWithinHalfAPointOfARowsTopStayInIt)
{
    struct Case {
        qreal secondTop;
        qreal secondX;
    };
    // Rows start at the inset (8); the next x is the right edge plus the spacing (8).
    for (const Case &test : {Case{10.4, 80}, Case{10.5, 80}, Case{10.6, 8}, Case{9.0, 80}}) {
        const std::vector<QRectF> frames{{30, 10, 64, 64}, {200, test.secondTop, 64, 64}};
        const std::vector<QRectF> aligned = leftAlignedSwatchFrames(frames, 8, 8);
        ASSERT_EQ(aligned.size(), 2u);
        EXPECT_EQ(aligned[0].topLeft(), QPointF(8, 10));
        EXPECT_EQ(aligned[1].x(), test.secondX) << test.secondTop;
        // Alignment changes x alone; the top and the size come through as given.
        EXPECT_EQ(aligned[1].y(), test.secondTop);
        EXPECT_EQ(aligned[1].size(), QSizeF(64, 64));
    }
    // The flow wraps when the next item would pass the right inset, one item a row at least.
    const std::vector<QRectF> flowed = flowedSwatchFrames(5, {64, 64}, 220, 8, 8);
    // A third item in the row would end at 216, past 220 - 8 = 212, so it wraps. At a width of 230
    // the limit is 222 and it fits at x = 152. At a width of 30 not even one item fits, yet each
    // still gets a row, 72 below the one before.
    ASSERT_EQ(flowed.size(), 5u);
    EXPECT_EQ(flowed[1].topLeft(), QPointF(80, 8));
    EXPECT_EQ(flowed[2].topLeft(), QPointF(8, 80));
    EXPECT_EQ(flowed[4].topLeft(), QPointF(8, 152));
    EXPECT_EQ(flowedSwatchFrames(3, {64, 64}, 230, 8, 8)[2].topLeft(), QPointF(152, 8));
    EXPECT_EQ(flowedSwatchFrames(2, {64, 64}, 30, 8, 8)[1].topLeft(), QPointF(8, 80));
}

class PatternBrowserPaletteTest : public ::testing::Test, protected test::GraphicPanelTestDrawing {
protected:
    test::FreshColorListsOfTheRun colorLists;
    static void SetUpTestSuite() { registerTextGraphicClasses(); }
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // The entries appear in the grid in the order they are added here: Small is row 0, Plain
        // row 1 and Wide row 2. The tests choose by these numbers.
        CLVColorList list(QStringLiteral("Browsed"));
        list.setPatternImageForKey(QStringLiteral("Small"), browserTestTile(16, 16));
        list.setColorForKey(QStringLiteral("Plain"), Color::gray(0.5));
        list.setPatternImageForKey(QStringLiteral("Wide"), browserTestTile(60, 20));
        ASSERT_TRUE(registerAndSaveColorList(list));
        palette = std::make_unique<CLVPatternPanel>();
        palette->window()->resize(420, 700);
        palette->window()->show();
        palette->setMainWindowDocument(document);
        syncManager().flush();
        browser = palette->patternBrowser();
        ASSERT_NE(browser, nullptr);
        // The popup is refilled before the new list is looked up in it by name.
        browser->reloadPatternBrowseLists();
        QComboBox *lists = browser->listPopup();
        const int item = lists->findText(QStringLiteral("Browsed"));
        ASSERT_GE(item, 0);
        lists->setCurrentIndex(item);
        // Qt emits activated only when the user picks an item, not from setCurrentIndex, so the
        // test emits it itself.
        Q_EMIT lists->activated(item);
        ASSERT_EQ(browser->shownList()->name(), QStringLiteral("Browsed"));
    }
    void TearDown() override
    {
        palette.reset();
        // The default pattern is put back so that a choice made in one test does not carry over
        // into the next.
        setUserDefault<CLVPattern>(CLVPattern::sharedDefaultDefault());
    }
    void choose(int row)
    {
        userStep([this, row] { browser->grid()->setCurrentIndex(browser->grid()->model()->index(row, 0)); });
    }

    QTemporaryDir folder;
    // Must stay declared after folder: members are initialised in order of declaration, and this
    // one reads the folder's path. Destruction runs in reverse, so the variable is let go before
    // the folder is removed.
    test::ScopedEnvironmentVariable dataHome{"XDG_DATA_HOME", folder.path()};
    std::unique_ptr<CLVPatternPanel> palette;
    // Borrowed from the palette, so it must not be used once TearDown has reset that.
    CLVPatternBrowser *browser = nullptr;
};

TEST_F(PatternBrowserPaletteTest, AClickAppliesTheTileKeepingOverlayAndPhaseAndPlainColoursDoNothing)
{
    CLVMutablePattern overlay;
    // The starting tile is 4 × 4, a size no entry of the list has, so the pattern on the rectangle
    // can be told by its size.
    overlay.setImagePattern(browserTestTile(4, 4));
    overlay.setPatternOverlay(true);
    overlay.setXPhaseStart(2);
    auto rectangle = addRectangle();
    rectangle->setGraphicPattern(std::make_shared<const CLVPattern>(overlay));
    select({rectangle});
    palette->syncPanel();

    QAbstractItemModel *items = browser->grid()->model();
    ASSERT_EQ(items->rowCount(), 3);
    EXPECT_EQ(items->index(1, 0).data(Qt::ToolTipRole).toString(), QStringLiteral("Plain"));
    // A plain colour keeps its row and its name but has no swatch image.
    EXPECT_TRUE(items->index(1, 0).data(Qt::DecorationRole).value<QImage>().isNull());

    choose(2);
    const std::shared_ptr<const CLVPattern> chosen = rectangle->graphicPattern();
    // The graphic gets the tile at its own 60 × 20, not the swatch scaled to the cell.
    EXPECT_EQ(chosen->imageSizePattern(), Size(60, 20));
    EXPECT_EQ(chosen->patternColorList(), QStringLiteral("Browsed"));
    EXPECT_EQ(chosen->patternColorName(), QStringLiteral("Wide"));
    EXPECT_TRUE(chosen->patternOverlay());
    EXPECT_EQ(chosen->xPhaseStart(), 2u);
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Change Pattern"));

    choose(1);
    // The pointers are compared, so even an equal copy set by the plain colour would fail here.
    EXPECT_EQ(rectangle->graphicPattern(), chosen);
    undo().undo();
    // One undo reaches the 4 × 4 tile, so the choice of the plain colour added no undo step of its
    // own.
    EXPECT_EQ(rectangle->graphicPattern()->imageSizePattern(), Size(4, 4));
}

TEST_F(PatternBrowserPaletteTest, ASwatchChosenForAGraphicWithoutAPatternFillsItAndTicksFill)
{
    auto rectangle = addRectangle();
    select({rectangle});
    palette->syncPanel();
    ASSERT_FALSE(palette->fillPatternCheckbox()->isChecked());

    choose(0);
    const std::shared_ptr<const CLVPattern> chosen = rectangle->graphicPattern();
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->patternColorName(), QStringLiteral("Small"));
    // With no earlier pattern to take settings from, fill is switched on and overlay stays off.
    EXPECT_TRUE(chosen->patternFill());
    EXPECT_FALSE(chosen->patternOverlay());
    EXPECT_TRUE(rectangle->patternIsOn());
    // The pending updates are flushed and the palette is synced before the checkbox is read.
    syncManager().flush();
    palette->syncPanel();
    EXPECT_TRUE(palette->fillPatternCheckbox()->isChecked());
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Change Pattern"));
}

TEST_F(PatternBrowserPaletteTest, DraggingTheSliderResizesItemsAndTheSwatchesAreRedrawnOnRelease)
{
    QSlider *slider = browser->sizeSlider();
    EXPECT_EQ(slider->minimum(), 40);
    EXPECT_EQ(slider->maximum(), 112);
    EXPECT_EQ(browser->browseSwatchForKey(QStringLiteral("Small")).size(), QSize(64, 64));
    QListView *grid = browser->grid();
    EXPECT_EQ(grid->visualRect(grid->model()->index(0, 0)).size(), QSize(64, 64));

    // With the slider marked as down, setValue counts as a step of a drag and not as a finished
    // change.
    slider->setSliderDown(true);
    slider->setValue(100);
    EXPECT_EQ(browser->cellSize(), 100);
    EXPECT_EQ(grid->visualRect(grid->model()->index(0, 0)).size(), QSize(100, 100));
    // Still dragging: the swatch drawn at 64 serves, scaled.
    EXPECT_EQ(browser->browseSwatchForKey(QStringLiteral("Small")).size(), QSize(64, 64));
    // The release alone causes the redraw; the value stays at 100.
    slider->setSliderDown(false);
    EXPECT_EQ(browser->browseSwatchForKey(QStringLiteral("Small")).size(), QSize(100, 100));
    // The rows stay flush left at the inset.
    const QRect first = grid->visualRect(grid->model()->index(0, 0));
    const QRect second = grid->visualRect(grid->model()->index(1, 0));
    EXPECT_EQ(second.top(), first.top());
    // QRect::right() is left + width - 1, hence the added 1 before the spacing.
    EXPECT_EQ(second.left(), first.right() + 1 + kPatternSwatchSpacing);
}

} // namespace

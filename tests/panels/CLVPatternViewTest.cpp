// The pattern palette's pixel editor: when it draws cells and when one scaled image, the cell
// borders, what a grab shows (a transparent cell's grey, the focus mark, the CMYK corner mark),
// the tool tips, drops and the drag out, and each tool on a 4 x 4 RGBA tile and on a CMYK tile as
// one undo step.
#include "ui/palettes/pattern/CLVPatternPanel.h"

#include "attributes/CmykBitmap.h"
#include "attributes/PatternPixelEditing.h"
#include "canvas/clipboard/PasteboardTypes.h"
#include "platform/GraphicsContext.h"
#include "platform/PropertyList.h"
#include "platform/UserDefaults.h"
#include "support/widgets/PanelServicesFakes.h"
#include "text/TextGraphicClasses.h"
#include "ui/palettes/pattern/CLVPatternView.h"
#include "ui/palettes/pattern/PatternEditorBitmap.h"
#include "ui/palettes/pattern/PatternEditorDrawing.h"
#include "ui/palettes/pattern/PatternEditorGeometry.h"
#include "ui/palettes/pattern/PatternTileRolling.h"
#include "ui/panels/CLVColorWell.h"

#include "GraphicPanelTestDrawing.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFile>
#include <QKeyEvent>
#include <QDrag>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

using namespace velloran;

namespace {

// Columns red, green, blue and transparent black; rows alike.
QImage patternViewColumnsTile()
{
    // Unpremultiplied ARGB keeps each pixel exactly as set, so tests can compare pixels by value.
    // The last column has zero alpha and zero colour, which makes it differ from opaque black by
    // alpha alone.
    QImage tile(4, 4, QImage::Format_ARGB32);
    const QRgb columns[] = {qRgba(255, 0, 0, 255), qRgba(0, 255, 0, 255), qRgba(0, 0, 255, 255), qRgba(0, 0, 0, 0)};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            tile.setPixel(x, y, columns[x]);
    return tile;
}

// A 4 x 4 CMYK tile without alpha: columns cyan, magenta, yellow and no ink; rows alike.
CmykBitmap patternViewCmykColumnsTile()
{
    // Samples go in row by row, four bytes a pixel and no alpha byte, so a 4 x 4 tile takes 64
    // bytes. The '\xff' literals are there because a plain 255 would be a narrowing error in a
    // braced list of signed chars.
    QByteArray samples;
    const char columns[4][4] = {{'\xff', 0, 0, 0}, {0, '\xff', 0, 0}, {0, 0, '\xff', 0}, {0, 0, 0, 0}};
    for (int y = 0; y < 4; ++y)
        for (const auto &column : columns)
            samples.append(column, 4);
    return *CmykBitmap::fromSamples(4, 4, false, samples);
}

// The tile and the fill flag are set on the mutable class, then copied into a shared constant
// pattern. Nobody can edit through that pointer, so one pattern may be given to a rectangle again
// and again, as the CMYK test does with its start pattern.
std::shared_ptr<const CLVPattern> patternViewPattern(const QImage &tile)
{
    CLVMutablePattern pattern;
    pattern.setImagePattern(tile);
    pattern.setPatternFill(true);
    return std::make_shared<const CLVPattern>(pattern);
}

// The editor drawn into a white image of the size.
QImage patternViewDrawn(const PatternEditorBitmap &bitmap, const QImage &tile, QSize size, PatternPixel marked)
{
    // White paper differs from the editor's own grey, so a test can tell a drawn background from a
    // place that was left untouched.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        // The context lives in its own block and is finished there, so that drawing has ended
        // before the image is returned and read.
        GraphicsContext context(image, 1);
        // The picture's size is given in pixels of the bitmap, not in points. The drawing gets the
        // cell size from the two: a 4 x 4 bitmap in 128 points has cells of 32.
        const PatternEditorPicture picture{bitmap, tile, {double(bitmap.width()), double(bitmap.height())}, marked};
        drawPatternEditor(context, {double(size.width()), double(size.height())}, &picture);
        context.finish();
    }
    return image;
}

// Compares channel by channel and ignores alpha. With the tolerance of 6, (250, 5, 0) still counts
// as red while (248, 0, 0) does not.
bool patternViewNear(QRgb pixel, QColor expected, int tolerance = 6)
{
    return std::abs(qRed(pixel) - expected.red()) <= tolerance && std::abs(qGreen(pixel) - expected.green()) <= tolerance
           && std::abs(qBlue(pixel) - expected.blue()) <= tolerance;
}

// Pins the limits on both sides: 31 x 33 is 1023 pixels and gets cells even at 1 point, 32 x 32 is
// 1024 and needs more than 6 points, and 64 x 64 is one image even at 100 points. The later checks
// cover border width and the mapping from points to pixels.
TEST(PatternEditorGeometry, CellsOrOneScaledImageAtThePixelAndCellLimits)
{
    const struct {
        int width, height;
        double cell;
        bool cells;
    } rows[] = {
        {31, 33, 1, true},   // 1023 pixels: cells whatever the size
        {32, 32, 6.5, true}, // 1024 pixels: cells only above 6 points
        {32, 32, 6, false},
        {40, 40, 7, true},
        {40, 40, 6, false},
        {64, 64, 100, false}, // 4096 pixels: always one image
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message() << row.width << " x " << row.height << " at " << row.cell);
        // The one cell value serves as width and height, so the table covers square cells.
        EXPECT_EQ(patternEditorDrawsCells(row.width, row.height, {row.cell, row.cell}), row.cells);
    }
    EXPECT_DOUBLE_EQ(patternEditorWideLineWidth({100, 200}, {10, 40}), 1);
    EXPECT_DOUBLE_EQ(patternEditorWideLineWidth({200, 200}, {10, 10}), 3);
    // A cell width of zero is a degenerate input that must still give a finite line width, here 4.
    EXPECT_DOUBLE_EQ(patternEditorWideLineWidth({200, 200}, {0, 10}), 4);
    // A point on the bottom or right edge names the last row or column once clamped; the hand
    // clamps one further.
    const PatternPixel edge = patternPixelAtPoint({128, 128}, {128, 128}, {4, 4});
    EXPECT_EQ(edge, (PatternPixel{4, 4}));
    // In 128 points a cell is 32, so point 128 maps to 128 / 32 = 4, one past the last index 3.
    // Clamping brings it back to 3.
    EXPECT_EQ(clampedPatternPixel(edge, {4, 4}), (PatternPixel{3, 3}));
    // With the extra argument the upper limit is 4 instead of 3, so 9 becomes 4. The lower limit
    // stays 0, so -2 becomes 0.
    EXPECT_EQ(clampedPatternPixel({9, -2}, {4, 4}, true), (PatternPixel{4, 0}));
}

// Samples the middle of cells in the bottom row, y = 112, because the focus mark sits in row 1 and
// would disturb the colours there. Cell (2, 1) starts at x = 64 and spans y from 32 to 64, which
// is why the mark is looked for at (66, 48).
TEST(PatternEditorDrawing, AGrabShowsCellsTheTransparentGreyTheFocusMarkAndNoBordersAtTwoPoints)
{
    const QImage tile = patternViewColumnsTile();
    const PatternEditorBitmap bitmap(tile);
    ASSERT_EQ(bitmap.samplesPerPixel(), 4);
    // 4 x 4 in 128 points: cells of 32, focus on (2, 1).
    const QImage drawn = patternViewDrawn(bitmap, tile, {128, 128}, {2, 1});
    // A second image holds the editor drawn with no picture. The transparent cell is compared with
    // it at the same point, so the test needs no fixed grey value.
    QImage background(128, 128, QImage::Format_ARGB32_Premultiplied);
    background.fill(Qt::white);
    {
        GraphicsContext context(background, 1);
        drawPatternEditor(context, {128, 128}, nullptr);
        context.finish();
    }
    EXPECT_TRUE(patternViewNear(drawn.pixel(16, 112), Qt::red));
    EXPECT_TRUE(patternViewNear(drawn.pixel(48, 112), Qt::green));
    // The transparent column shows the light background grey, as the empty editor does there.
    EXPECT_EQ(drawn.pixel(112, 112), background.pixel(112, 112));
    // Without this check the comparison above would also pass if neither drawing had touched the
    // white paper.
    EXPECT_NE(drawn.pixel(112, 112), qRgb(255, 255, 255));
    // The purple mark on the left edge of cell (2, 1), over the border between the cells.
    EXPECT_TRUE(patternViewNear(drawn.pixel(66, 48), QColor(175, 82, 222), 10));
    // A dark border line between the first two cells of a row without the mark.
    EXPECT_LT(qGray(drawn.pixel(33, 112)), 150);

    // 64 x 64 in 128 points: cells of 2 points: one scaled image, no borders; the mark stays.
    QImage big(64, 64, QImage::Format_RGB32);
    // One flat blue means that a border line at a sampled point would show up as a pixel that is
    // not blue.
    big.fill(Qt::blue);
    const PatternEditorBitmap bigBitmap(big);
    const QImage scaled = patternViewDrawn(bigBitmap, big, {128, 128}, {20, 20});
    for (const QPoint at : {QPoint(9, 9), QPoint(33, 101), QPoint(120, 7)})
        EXPECT_TRUE(patternViewNear(scaled.pixel(at), Qt::blue)) << at.x() << "," << at.y();
    // Pixel (20, 20) starts at 20 * 2 = 40 points, so this point lies on the focus mark.
    EXPECT_FALSE(patternViewNear(scaled.pixel(40, 40), Qt::blue));
}

// The two pixels take 2 x 5 = 10 bytes: four inks and alpha each. The last check claims three
// pixels, which would need 15 bytes, and expects an empty bitmap in place of a read past the end.
TEST(PatternEditorDrawing, CMYKCellsShowTheConvertedColourAndACornerMark)
{
    // 2 x 1: cyan, then black at half alpha.
    const QByteArray samples("\xff\x00\x00\x00\xff\x00\x00\x00\xff\x80", 10);
    // The byte array above is built with an explicit length because it contains zero bytes, and a
    // plain C string would end at the first of them.
    const PatternEditorBitmap bitmap(samples, 2, 1, true);
    ASSERT_EQ(bitmap.model(), PatternBitmapModel::CMYK);
    EXPECT_EQ(bitmap.samplesPerPixel(), 5);
    // The tile image passed here is null, so the colours can come from the bitmap's own samples
    // and nowhere else. Cells are 50 points wide, and the focus is on the second one to keep its
    // mark off the cyan cell.
    const QImage drawn = patternViewDrawn(bitmap, QImage(), {100, 50}, {1, 0});
    // The expected colour goes through the library's own conversion, so the test holds whatever
    // RGB value that conversion gives for full cyan.
    const QColor cyan = toQColor(graphicsColorFromColor(Color::cmyk(1, 0, 0, 0)));
    EXPECT_TRUE(patternViewNear(drawn.pixel(20, 30), cyan));
    // The orange mark in the cell's top right corner.
    EXPECT_TRUE(patternViewNear(drawn.pixel(47, 4), QColor(255, 140, 0), 40)) << std::hex << drawn.pixel(47, 4);
    // Too few samples give an empty bitmap.
    EXPECT_TRUE(PatternEditorBitmap(samples, 3, 1, true).isEmpty());
}

// A roll by one to the right moves column 0 to column 1, and column 3 comes round to column 0.
// Positive values go right and down.
TEST(PatternTileRolling, RollsColourTilesRoundBothEdgesAndLeavesGreyAlone)
{
    const QImage tile = patternViewColumnsTile();
    const QImage right = rolledTileImage(tile, 1, 0);
    EXPECT_EQ(right.pixel(0, 0), tile.pixel(3, 0));
    EXPECT_EQ(right.pixel(1, 2), tile.pixel(0, 2));
    // The rows of the tile are alike, so a vertical roll would not show. One marked pixel in row 3
    // makes it visible: rolled down by one, it wraps to row 0.
    QImage rows = tile;
    rows.setPixel(0, 3, qRgba(9, 9, 9, 255));
    EXPECT_EQ(rolledTileImage(rows, 0, 1).pixel(0, 0), qRgba(9, 9, 9, 255));
    // -4 and 8 are whole multiples of the tile's size, so the result equals the input. This also
    // covers negative offsets.
    EXPECT_EQ(rolledTileImage(rows, -4, 8), rows);
    QImage grey(4, 4, QImage::Format_Grayscale8);
    grey.fill(0);
    // One white pixel on black would move if the grey tile were rolled, so equality shows that it
    // was left alone.
    grey.setPixel(0, 0, qRgb(255, 255, 255));
    EXPECT_EQ(rolledTileImage(grey, 1, 1), grey);
}

// Gives each test a shown palette whose document has one selected rectangle, filled with the 4 x 4
// columns tile, and a yellow paint colour. Tests act through drag() and useTool(), then read the
// result from the rectangle's pattern and the undo manager.
class PatternViewTest : public ::testing::Test, protected test::GraphicPanelTestDrawing {
protected:
    static void SetUpTestSuite() { registerTextGraphicClasses(); }
    void SetUp() override
    {
        // User defaults outlive a single test, so the stored pattern is removed and the shared
        // default put back before the palette is built.
        UserDefaults::standard().removeValue(QString::fromLatin1(kGraphicPatternDefaultsKey));
        setUserDefault<CLVPattern>(CLVPattern::sharedDefaultDefault());
        // A test assigns drags after this point, so the palette has to call through the member and
        // not through a copy taken now.
        palette = std::make_unique<CLVPatternPanel>(test::forwardingDrags(drags, Qt::CopyAction, test::countingBeeps(beeps)));
        palette->window()->show();
        palette->setMainWindowDocument(document);
        rectangle = addRectangle();
        rectangle->setGraphicPattern(patternViewPattern(patternViewColumnsTile()));
        select({rectangle});
        // The rectangle gets its pattern and is selected first. This sync then brings the palette
        // up to date with it before the view is used.
        palette->syncPanel();
        view = palette->patternView();
        ASSERT_TRUE(view);
        // cell() relies on this size: 128 points over 4 pixels makes 32 points a cell.
        ASSERT_EQ(view->size(), QSize(128, 128));
        // None of the tile's columns is yellow, so a painted pixel differs from what was there
        // before.
        palette->paintPatternColorWell()->setColor(Color::srgb(1, 1, 0));
    }
    void TearDown() override
    {
        // The palette goes before the default pattern is restored. The view pointer must not be
        // used after this.
        palette.reset();
        setUserDefault<CLVPattern>(CLVPattern::sharedDefaultDefault());
    }
    // Reads the rectangle's current pattern on each call. The reference belongs to that pattern,
    // which an edit may replace, so a test that compares before and after takes a copy of the
    // image first.
    const QImage &tile() const { return rectangle->graphicPattern()->imagePattern().image; }
    // The centre of a cell of the 4 x 4 tile.
    static QPoint cell(int across, int down) { return {across * 32 + 16, down * 32 + 16}; }
    // A press, moves through the points and a release, as one user step.
    void drag(std::vector<QPoint> points, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The whole gesture runs inside one user step, so everything it changes is grouped for
        // undo. That is why the tests can expect a count of 1 even for several moves.
        userStep([&] {
            QTest::mousePress(view, Qt::LeftButton, modifiers, points.front());
            // Starts at the second point because the press used the first. With a single point
            // there are no moves and the gesture is a plain click.
            for (std::size_t i = 1; i < points.size(); ++i) {
                // The move is built by hand since QTest::mouseMove takes no modifiers. It names no
                // button as its cause but reports the left one as held, as a real drag does.
                QMouseEvent move(QEvent::MouseMove, points[i], view->mapToGlobal(points[i]), Qt::NoButton,
                                 Qt::LeftButton, modifiers);
                QApplication::sendEvent(view, &move);
            }
            QTest::mouseRelease(view, Qt::LeftButton, modifiers, points.back());
        });
        // Brings the palette up to date with the edited pattern, so a test can read it or start
        // the next gesture straight away.
        palette->syncPanel();
    }
    // Row 0 holds the arrow and the hand, row 1 the pencil and the rectangle. Alt turns the pencil
    // into the fill, and Control turns the rectangle into the colour change.
    void useTool(int row, int column) { palette->selectPatternToolCell(row, column); }
    // Counts by undoing everything, so afterwards the drawing is back at its first undoable state.
    // Read the undo action name and the edited tile before calling this.
    int undoSteps()
    {
        int steps = 0;
        while (undo().canUndo()) {
            undo().undo();
            ++steps;
        }
        // The undone changes are flushed through before the palette is synced, so the next gesture
        // starts from the restored tile.
        syncManager().flush();
        palette->syncPanel();
        return steps;
    }

    // The palette's drags, while a test takes them over.
    std::function<PaletteDragOutcome(QDrag &drag)> drags;
    // Declared after drags, so it is destroyed before the function it calls through.
    std::unique_ptr<CLVPatternPanel> palette;
    std::shared_ptr<CLVRectangle> rectangle;
    CLVPatternView *view = nullptr;
    int beeps = 0;
};

// Each row runs one gesture on the same start tile, checks the result and the step's name, then
// undoes it, which gives the next row a fresh tile.
TEST_F(PatternViewTest, EachToolChangesTheTileAsOneNamedUndoStep)
{
    const QImage before = tile();
    const QRgb yellow = qRgba(255, 255, 0, 255);
    // The count of unchanged pixels catches painting outside the target. The rectangle from (0, 0)
    // to (2, 1) covers 3 x 2 = 6 pixels and leaves 10 of 16; the fill and the colour change each
    // take one column of 4 and leave 12.
    const struct {
        const char *name;
        int row, column;
        std::vector<QPoint> points;
        Qt::KeyboardModifiers modifiers;
        const char *step;
        std::vector<QPoint> yellowPixels;
        int unchangedCount;
    } rows[] = {
        {"pencil click", 1, 0, {cell(1, 2)}, Qt::NoModifier, "Pencil Pixel Color", {{1, 2}}, 15},
        {"rectangle drag", 1, 1, {cell(0, 0), cell(2, 1)}, Qt::NoModifier, "Rectangle Pixel Color",
         {{0, 0}, {2, 1}, {1, 1}}, 10},
        {"fill: the touching column", 1, 0, {cell(2, 3)}, Qt::AltModifier, "Focus Pattern Pixel", {{2, 0}, {2, 3}}, 12},
        {"colour change: every red pixel", 1, 1, {cell(0, 1)}, Qt::ControlModifier, "Focus Pattern Pixel",
         {{0, 0}, {0, 3}}, 12},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        useTool(row.row, row.column);
        drag(row.points, row.modifiers);
        for (const QPoint &pixel : row.yellowPixels)
            EXPECT_EQ(tile().pixel(pixel), yellow) << pixel.x() << "," << pixel.y();
        int unchanged = 0;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                unchanged += tile().pixel(x, y) == before.pixel(x, y);
        EXPECT_EQ(unchanged, row.unchangedCount);
        // The name has to be read here, because undoSteps() on the next line empties the undo
        // list.
        EXPECT_EQ(undo().undoActionName(), QString::fromLatin1(row.step));
        EXPECT_EQ(undoSteps(), 1);
        EXPECT_EQ(tile(), before);
        // The tool served one press: the arrow is chosen again.
        EXPECT_EQ(palette->patternToolRow() * 2 + palette->patternToolColumn(), 0);
    }
}

// All four gestures reach pixel (1, 1): the pencil hits it, the rectangle covers it, and the fill
// and the colour change started at (2, 2) spread to it because the tile is one flat grey. So a
// single pixel can be checked for every row.
TEST_F(PatternViewTest, GreyTilesStayGreyThroughThePaintingTools)
{
    QImage grey(4, 4, QImage::Format_Grayscale8);
    grey.fill(200);
    const struct {
        int row, column;
        std::vector<QPoint> points;
        Qt::KeyboardModifiers modifiers;
    } rows[] = {
        {1, 0, {cell(1, 1)}, Qt::NoModifier},
        {1, 1, {cell(0, 0), cell(1, 1)}, Qt::NoModifier},
        {1, 0, {cell(2, 2)}, Qt::AltModifier},
        {1, 1, {cell(2, 2)}, Qt::ControlModifier},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message() << row.row << ", " << row.column << " with " << int(row.modifiers));
        // The tile is set anew for each row, since this test does not undo its edits.
        rectangle->setGraphicPattern(patternViewPattern(grey));
        palette->syncPanel();
        useTool(row.row, row.column);
        drag(row.points, row.modifiers);
        // By qGray's weights yellow comes to 215, clear of the tile's 200. The check after this
        // asks just that the value changed, not for an exact grey.
        EXPECT_EQ(tile().format(), QImage::Format_Grayscale8);
        // The yellow paint as its grey.
        EXPECT_NE(qGray(tile().pixel(1, 1)), 200);
    }
}

// Runs the tools on CMYK samples and checks after each that the pattern still holds a CMYK tile
// without alpha. The second half looks at what the editor shows and what the eyedropper takes.
TEST_F(PatternViewTest, CmykTilesAreEditedInTheirSamplesShownConvertedAndKeptCmykByEveryTool)
{
    const CmykBitmap before = patternViewCmykColumnsTile();
    CLVMutablePattern cmykPattern;
    cmykPattern.setImagePattern(before);
    cmykPattern.setPatternFill(true);
    const auto startPattern = std::make_shared<const CLVPattern>(cmykPattern);
    palette->paintPatternColorWell()->setColor(Color::cmyk(0, 0, 0, 1));
    // The fifth value is alpha. Pixels of a tile without alpha are read as fully opaque, so it is
    // 255 here.
    const CmykSamples black{0, 0, 0, 255, 255};
    const struct {
        const char *name;
        int row, column;
        std::vector<QPoint> points;
        Qt::KeyboardModifiers modifiers;
        const char *step; // none: the tool leaves the tile as it is
        // No column of the start tile has black ink, so the count is exactly the number of painted
        // pixels: 3 x 2 = 6 for the rectangle, 4 for a whole column.
        int blackCount;
    } rows[] = {
        {"pencil click", 1, 0, {cell(1, 2)}, Qt::NoModifier, "Pencil Pixel Color", 1},
        {"rectangle drag", 1, 1, {cell(0, 0), cell(2, 1)}, Qt::NoModifier, "Rectangle Pixel Color", 6},
        {"fill: the touching column", 1, 0, {cell(2, 3)}, Qt::AltModifier, "Focus Pattern Pixel", 4},
        {"colour change: every cyan pixel", 1, 1, {cell(0, 1)}, Qt::ControlModifier, "Focus Pattern Pixel", 4},
        {"hand", 0, 1, {cell(0, 0), cell(2, 1)}, Qt::NoModifier, nullptr, 0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        rectangle->setGraphicPattern(startPattern);
        palette->syncPanel();
        useTool(row.row, row.column);
        drag(row.points, row.modifiers);
        const CmykBitmap *edited = rectangle->graphicPattern()->cmykTile();
        // Stops the test here, as the checks below read through the pointer.
        ASSERT_NE(edited, nullptr) << "the tile left its CMYK layout";
        EXPECT_FALSE(edited->hasAlpha());
        int blacks = 0;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                blacks += edited->pixel(x, y) == black;
        EXPECT_EQ(blacks, row.blackCount);
        // The hand does not roll a CMYK tile, so the tile must equal the start and there must be
        // nothing to undo.
        if (!row.step) {
            EXPECT_EQ(*edited, before);
            EXPECT_FALSE(undo().canUndo());
            continue;
        }
        EXPECT_EQ(undo().undoActionName(), QString::fromLatin1(row.step));
        EXPECT_EQ(undoSteps(), 1);
        // Undo has put another pattern in place, so its tile is fetched and checked again instead
        // of reusing the edited pointer.
        ASSERT_NE(rectangle->graphicPattern()->cmykTile(), nullptr);
        EXPECT_EQ(*rectangle->graphicPattern()->cmykTile(), before);
    }

    // The editor shows the samples converted, the painted pixel black ink; the eyedropper picks CMYK.
    rectangle->setGraphicPattern(startPattern);
    palette->syncPanel();
    useTool(1, 0);
    // Paints one pixel of the column without ink. Its neighbour below stays blank and shows that
    // ink-free samples come out white.
    drag({cell(3, 0)});
    view->repaint();
    // Cell centres are used directly as image coordinates, which fits a grab at a device pixel
    // ratio of 1.
    const QImage grab = view->grab().toImage();
    EXPECT_TRUE(patternViewNear(grab.pixel(cell(0, 1)), toQColor(graphicsColorFromColor(Color::cmyk(1, 0, 0, 0)))));
    EXPECT_TRUE(patternViewNear(grab.pixel(cell(3, 0)), toQColor(graphicsColorFromColor(Color::cmyk(0, 0, 0, 1)))));
    EXPECT_TRUE(patternViewNear(grab.pixel(cell(3, 1)), Qt::white));
    EXPECT_NE(view->toolTipAtPoint(cell(0, 0)), view->toolTipAtPoint(cell(1, 0)));
    // The pencil served its one press, so the arrow is active again and Control makes it an
    // eyedropper. The colour must come back as pure magenta ink, not as a converted RGB value.
    drag({cell(1, 0)}, Qt::ControlModifier);
    ASSERT_TRUE(palette->paintPatternColorWell()->color());
    EXPECT_TRUE(colorsAreEqual(*palette->paintPatternColorWell()->color(), Color::cmyk(0, 1, 0, 0)));
}

TEST_F(PatternViewTest, TheFillReachesPixelsTouchingOnlyDiagonally)
{
    // The default tile: a one-pixel grey line from the bottom left to the top right.
    rectangle->setGraphicPattern(patternViewPattern(CLVPattern::defaultImage().image));
    palette->syncPanel();
    useTool(1, 0);
    // The default tile is 8 x 8, so cells are 16 points and (4, 124) lies in pixel (0, 7), the
    // bottom left end of the line.
    drag({QPoint(4, 124)}, Qt::AltModifier);
    // Neighbours on this line share just a corner: (0, 7), (1, 6), (2, 5) and so on. A fill that
    // looked at the four sides alone would stop after the first pixel.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(tile().pixel(i, 7 - i), qRgb(255, 255, 0)) << i;
    EXPECT_EQ(tile().pixel(0, 0), qRgb(255, 255, 255));
}

TEST_F(PatternViewTest, TheHandRollsOneStepAPixelAndGivesTheTileBackAtTheStart)
{
    const QImage before = tile();
    useTool(0, 1);
    // One cell to the right rolls the tile by one pixel, so the transparent last column arrives at
    // column 0.
    drag({cell(1, 1), cell(2, 1)});
    EXPECT_EQ(tile().pixel(0, 0), before.pixel(3, 0));
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Drop Pattern Image "));
    EXPECT_EQ(undoSteps(), 1);
    useTool(0, 1);
    // The way out and back adds up to no offset, so the pixels equal the start, although the
    // gesture still counts as a step.
    drag({cell(1, 1), cell(2, 2), cell(1, 1)});
    EXPECT_EQ(tile(), before);
    // A grey tile keeps its layout: the hand makes no step.
    // Both moves of that one press and release were one user step here.
    EXPECT_EQ(undoSteps(), 1);
    QImage grey(4, 4, QImage::Format_Grayscale8);
    grey.fill(40);
    rectangle->setGraphicPattern(patternViewPattern(grey));
    palette->syncPanel();
    useTool(0, 1);
    drag({cell(0, 0), cell(2, 0)});
    EXPECT_EQ(tile(), grey);
    EXPECT_FALSE(undo().canUndo());
}

TEST_F(PatternViewTest, TheRectangleKeepsTheUnionAndAClickPaintsNothing)
{
    useTool(1, 1);
    // A press and release in one cell spans no rectangle. It moves the focus to that pixel and
    // leaves the tile and the undo list as they were.
    drag({cell(1, 1)});
    EXPECT_FALSE(undo().canUndo());
    EXPECT_EQ(view->markedPixel(), palette->focusPixels().pixelOf(rectangle->graphicPattern().get()));
    useTool(1, 1);
    // The pointer goes out to (3, 3) and returns to (2, 2). The painted area keeps its largest
    // extent, so 3 x 3 pixels turn yellow and not the 2 x 2 between press and release.
    drag({cell(1, 1), cell(3, 3), cell(2, 2)});
    for (int y = 1; y <= 3; ++y)
        for (int x = 1; x <= 3; ++x)
            EXPECT_EQ(tile().pixel(x, y), qRgba(255, 255, 0, 255)) << x << "," << y;
    EXPECT_NE(tile().pixel(0, 0), qRgba(255, 255, 0, 255));
    // Painting a pattern colour is refused with a beep.
    QImage stripes(2, 2, QImage::Format_RGB32);
    stripes.fill(Qt::black);
    palette->paintPatternColorWell()->setColor(Color::pattern(stripes));
    // Copied before the refused stroke, so that the tile can be shown to be unchanged after it.
    const QImage painted = tile();
    useTool(1, 0);
    drag({cell(0, 0)});
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(tile(), painted);
}

TEST_F(PatternViewTest, TheArrowPicksTheFocusEyedropsWithAModifierAndDragsOutPast16Points)
{
    // A pencil stroke, then arrow clicks: choosing the focus pixel leaves the stroke's undo name.
    useTool(1, 0);
    // Leaves a named step on the undo list and returns the palette to the arrow, which the
    // gestures below use.
    drag({cell(3, 3)});
    std::vector<std::unique_ptr<QMimeData>> dragged;
    drags = [&dragged](QDrag &drag) {
        // The drag keeps its data: a copy is looked at once it ends.
        auto copy = std::make_unique<QMimeData>();
        for (const QString &format : drag.mimeData()->formats())
            copy->setData(format, drag.mimeData()->data(format));
        dragged.push_back(std::move(copy));
        return PaletteDragOutcome{};
    };
    // A move of exactly 16 points is still a click and starts no drag. It ends at x = 96, already
    // inside cell (3, 0), yet focus and colour come from the pressed cell (2, 0), which is blue.
    drag({cell(2, 0), cell(2, 0) + QPoint(16, 0)}, Qt::ControlModifier);
    EXPECT_EQ(palette->focusPixels().pixelOf(rectangle->graphicPattern().get()), (PatternPixel{2, 0}));
    ASSERT_TRUE(palette->paintPatternColorWell()->color());
    EXPECT_TRUE(colorsAreEqual(*palette->paintPatternColorWell()->color(), Color::srgb(0, 0, 1)));
    EXPECT_TRUE(dragged.empty());
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Pencil Pixel Color"));
    // 17 points is one past the limit, so this gesture drags the pattern out.
    drag({cell(1, 1), cell(1, 1) + QPoint(0, 17)});
    ASSERT_EQ(dragged.size(), 1u);
    const QMimeData &data = *dragged.front();
    const QByteArray stored = data.data(mimeTypeForPasteboardType(QString::fromLatin1(kPatternPasteboardType)));
    ASSERT_FALSE(stored.isEmpty());
    const PlistValue tree = plistFromData(stored);
    ASSERT_TRUE(tree.isDictionary());
    // The pattern is rebuilt from the dragged property list. It is an overlay without fill,
    // although the rectangle's own pattern had its fill on.
    const CLVPattern out(tree.toDictionary());
    EXPECT_TRUE(out.patternOverlay());
    EXPECT_FALSE(out.patternFill());
    EXPECT_TRUE(data.hasFormat(QStringLiteral("image/png")));
}

TEST_F(PatternViewTest, ToolsStickAfterADoubleClickAndCursorsFollowTheModifierKeys)
{
    useTool(1, 0);
    // Without this the pencil would give way to the arrow after the first drag, and the second one
    // would paint nothing.
    palette->setStickPatternTool(true);
    drag({cell(0, 0)});
    drag({cell(1, 0)});
    EXPECT_EQ(palette->patternToolRow(), 1);
    EXPECT_TRUE(view->isTrackingPatternView());
    // The pencil's cursor, and the paint bucket while Alt is down.
    EXPECT_EQ(view->cursor().hotSpot(), QPoint(3, 21));
    // The event carries no modifiers, so the cursor change has to come from the key itself.
    // Cursors are told apart by their hot spots. The event goes to the palette's window, not to
    // the view.
    QKeyEvent alt(QEvent::KeyPress, Qt::Key_Alt, Qt::NoModifier);
    QApplication::sendEvent(palette->window(), &alt);
    EXPECT_EQ(view->cursor().hotSpot(), QPoint(23, 23));
    QKeyEvent altUp(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    QApplication::sendEvent(palette->window(), &altUp);
    EXPECT_EQ(view->cursor().hotSpot(), QPoint(3, 21));
    useTool(1, 1);
    EXPECT_EQ(view->cursor().hotSpot(), QPoint(4, 4));
    palette->resetPatternTools();
    EXPECT_FALSE(view->isTrackingPatternView());
    EXPECT_EQ(view->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(PatternViewTest, DropsTakeImagesFilesAndColoursButRefuseGraphicsAndOtherFiles)
{
    QMimeData graphics;
    // The graphics data is offered under both its MIME name and its plain pasteboard name, and the
    // view must refuse the drag.
    graphics.setData(mimeTypeForPasteboardType(QString::fromLatin1(kCopyPasteboardType)), "x");
    graphics.setData(QString::fromLatin1(kCopyPasteboardType), "x");
    EXPECT_FALSE(view->acceptsDrag(graphics, nullptr, Qt::CopyAction));

    QTemporaryDir folder;
    const QString text = folder.filePath(QStringLiteral("notes.txt"));
    {
        // The block closes the file, so its text is on disk before the drop reads it.
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
    }
    QMimeData textDrop;
    textDrop.setUrls({QUrl::fromLocalFile(text)});
    // A file URL is accepted while dragging even if the file is no picture. The load then leaves
    // the pattern alone and makes no undo step.
    ASSERT_TRUE(view->acceptsDrag(textDrop, nullptr, Qt::CopyAction));
    userStep([&] { view->loadDrop(textDrop, cell(0, 0), nullptr); });
    EXPECT_FALSE(undo().canUndo());

    // The size of 3 x 2 differs from the 4 x 4 tile, so a replaced tile shows by its size alone.
    QImage replacement(3, 2, QImage::Format_RGB32);
    replacement.fill(Qt::darkCyan);
    const QString png = folder.filePath(QStringLiteral("tile.png"));
    ASSERT_TRUE(replacement.save(png));
    QMimeData pngDrop;
    pngDrop.setUrls({QUrl::fromLocalFile(png)});
    // The view as the drag's own source is refused, although the same data is taken from
    // elsewhere.
    EXPECT_FALSE(view->acceptsDrag(pngDrop, view, Qt::CopyAction));
    userStep([&] { view->loadDrop(pngDrop, cell(0, 0), nullptr); });
    EXPECT_EQ(tile().size(), QSize(3, 2));
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Drop Pattern Image "));
    // The same picture again adds no step.
    userStep([&] { view->loadDrop(pngDrop, cell(0, 0), nullptr); });
    // Two drops, one step. Undoing it also brings back the 4 x 4 tile, which the colour drop below
    // needs for cell(2, 0) to name pixel (2, 0).
    EXPECT_EQ(undoSteps(), 1);

    QMimeData red;
    red.setColorData(QColor(Qt::red));
    userStep([&] { view->loadDrop(red, cell(2, 0), nullptr); });
    EXPECT_EQ(tile().pixel(2, 0), qRgba(255, 0, 0, 255));
    EXPECT_EQ(palette->focusPixels().pixelOf(rectangle->graphicPattern().get()), (PatternPixel{2, 0}));
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Drop Pixel Color"));
}

TEST_F(PatternViewTest, ToolTipsArePerPixelUpTo1024PixelsElseOneForTheView)
{
    EXPECT_TRUE(view->toolTipAtPoint(cell(0, 0)).startsWith(QStringLiteral("Image: sRGB\n")));
    EXPECT_NE(view->toolTipAtPoint(cell(0, 0)), view->toolTipAtPoint(cell(1, 0)));
    // A point outside the tile names no pixel and gets the fallback text.
    EXPECT_EQ(view->toolTipAtPoint(QPointF(-5, 3)), QStringLiteral("No tip."));
    // 32 x 32 is 1024 pixels, the largest count with a tip per pixel; 32 x 33 is 1056 and gets one
    // tip for the whole view.
    const struct {
        int width, height;
        bool perPixel;
    } rows[] = {{32, 32, true}, {32, 33, false}};
    for (const auto &row : rows) {
        QImage big(row.width, row.height, QImage::Format_RGB32);
        big.fill(Qt::white);
        // The black corner gives two pixels of different colour to compare. At 4 points a cell,
        // (1, 1) falls on it and (120, 120) on a white one.
        big.setPixel(0, 0, qRgb(0, 0, 0));
        rectangle->setGraphicPattern(patternViewPattern(big));
        palette->syncPanel();
        EXPECT_EQ(view->toolTipAtPoint({1, 1}) != view->toolTipAtPoint({120, 120}), row.perPixel) << row.height;
    }
}

} // namespace

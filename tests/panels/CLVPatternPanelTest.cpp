// The pattern palette: the defaults flow, fill and overlay, the tile's size, focus pixel and
// phase, its colour space, the focus pixel's colour, and image files read and written.
#include "ui/palettes/pattern/CLVPatternPanel.h"

#include "attributes/CmykBitmap.h"
#include "attributes/PatternPixelEditing.h"
#include "model/connectors/CLVConnector.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "support/widgets/PanelServicesFakes.h"
#include "text/TextGraphicClasses.h"
#include "ui/panels/CLVColorWell.h"

#include "GraphicPanelTestDrawing.h"

#include <QCheckBox>
#include <QColorSpace>
#include <QComboBox>
#include <QFile>
#include <QMessageBox>
#include <QSpinBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace velloran;

namespace {

// A tile of the size, every pixel the colour, with or without alpha.
QImage patternTestTile(int width, int height, bool alpha, QColor color = Qt::red)
{
    // The format alone decides whether the tile has an alpha channel. An ARGB32 tile filled with
    // opaque red still counts as one with alpha, which is what the overlay switch depends on.
    QImage tile(width, height, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    tile.fill(color);
    return tile;
}

// Assembles a mutable pattern and hands out a constant copy. Because a graphic's pattern is
// constant and shared, a change shows as another object, and tests compare the pointers to prove
// that nothing was applied.
std::shared_ptr<const CLVPattern> patternTestPattern(const QImage &tile, bool fill, bool overlay = false)
{
    CLVMutablePattern pattern;
    pattern.setImagePattern(tile);
    pattern.setPatternFill(fill);
    pattern.setPatternOverlay(overlay);
    return std::make_shared<const CLVPattern>(pattern);
}

// Starts each test with the factory pattern as default, nothing stored, and a palette whose beeps
// are counted. Its helpers bring the palette up to date after each step, so tests can read the
// controls at once.
class PatternPanelTest : public ::testing::Test, protected test::GraphicPanelTestDrawing {
protected:
    static void SetUpTestSuite() { registerTextGraphicClasses(); }
    void SetUp() override
    {
        // The stored entry and the running default are separate, so both are reset. Tests check
        // that changing one leaves the other alone.
        UserDefaults::standard().removeValue(QString::fromLatin1(kGraphicPatternDefaultsKey));
        setUserDefault<CLVPattern>(CLVPattern::sharedDefaultDefault());
        // The palette gets a beep that counts in the member instead of sounding, which lets a test
        // assert a refusal.
        palette = std::make_unique<CLVPatternPanel>(test::countingBeeps(beeps));
        palette->window()->show();
        palette->setMainWindowDocument(document);
        syncManager().flush();
    }
    void TearDown() override
    {
        palette.reset();
        setUserDefault<CLVPattern>(CLVPattern::sharedDefaultDefault());
    }
    // The pattern is set on the graphic directly, not through the palette. The focus test relies
    // on this leaving nothing to undo.
    std::shared_ptr<CLVRectangle> addPatterned(std::shared_ptr<const CLVPattern> pattern)
    {
        auto rectangle = addRectangle();
        rectangle->setGraphicPattern(std::move(pattern));
        return rectangle;
    }
    // Hides the drawing's own select() and adds the sync, so that the controls already show the
    // new lead when it returns.
    void select(std::vector<std::shared_ptr<CLVGraphic>> graphics)
    {
        GraphicPanelTestDrawing::select(std::move(graphics));
        palette->syncPanel();
    }
    // click() does nothing on a disabled box, so a test that depends on a box being enabled
    // asserts that separately.
    void click(QCheckBox *box)
    {
        userStep([box] { box->click(); });
        palette->syncPanel();
    }
    // setValue() keeps to the field's range and signals only a real change, so entering the number
    // already shown would send no valueChanged.
    void enter(QSpinBox *field, int value)
    {
        userStep([field, value] { field->setValue(value); });
        palette->syncPanel();
    }

    std::unique_ptr<CLVPatternPanel> palette;
    int beeps = 0;
};

TEST_F(PatternPanelTest, WithNothingSelectedTheDefaultChangesWithoutUndoAndIsStoredOnlyWithCommand)
{
    palette->syncPanel();
    // The click below toggles, so it turns the fill on only if it starts off.
    ASSERT_FALSE(userDefaultPattern()->patternFill());
    click(palette->fillPatternCheckbox());
    EXPECT_TRUE(userDefaultPattern()->patternFill());
    EXPECT_FALSE(undo().canUndo());
    const QString key = QString::fromLatin1(kGraphicPatternDefaultsKey);
    EXPECT_TRUE(UserDefaults::standard().value(key).isNone());

    // The next new graphic carries it; a plain "use current" keeps it in the running program only.
    auto rectangle = addPatterned(patternTestPattern(patternTestTile(4, 4, true), false, true));
    select({rectangle});
    // Without a modifier the rectangle's overlay pattern becomes the default of the running
    // program, and the user defaults stay empty. The same call with the Command mask then writes
    // them.
    palette->useCurrentForNewItemsButtonAction(std::uint64_t(0));
    EXPECT_TRUE(userDefaultPattern()->patternOverlay());
    EXPECT_TRUE(UserDefaults::standard().value(key).isNone());
    palette->useCurrentForNewItemsButtonAction(kPanelCommandKeyMask);
    EXPECT_TRUE(UserDefaults::standard().value(key).isDictionary());
    palette->restoreFactoryDefaults();
    EXPECT_TRUE(UserDefaults::standard().value(key).isNone());
}

TEST_F(PatternPanelTest, TheLeadIsTheFirstSelectedGraphicWhosePatternIsOn)
{
    // Select All can put a connector first: it accepts a pattern but shows none.
    auto connector = std::make_shared<CLVConnector>();
    // Gives the connector a real path, a single line, before it enters the layer.
    connector->bezPath().moveTo({0, 0});
    connector->bezPath().lineTo({50, 50});
    document->layers().front()->insertGraphic(connector, kNotFound);
    const auto pattern = patternTestPattern(patternTestTile(4, 4, false, Qt::green), true);
    auto rectangle = addPatterned(pattern);
    select({connector, rectangle});
    // Compares pointers: the target has to be the rectangle's own pattern object, although the
    // connector comes first in the selection.
    EXPECT_EQ(palette->panelTarget(), pattern);
    EXPECT_TRUE(palette->fillPatternCheckbox()->isChecked());
    // With no pattern on anywhere, the first graphic the palette accepts is the lead again.
    rectangle->setGraphicPattern(CLVPattern::sharedDefaultDefault());
    auto plain = addRectangle();
    // This pattern has a tile but neither fill nor overlay, so it counts as off. The graphic leads
    // only because it is first in the selection.
    plain->setGraphicPattern(patternTestPattern(patternTestTile(4, 4, false), false));
    select({plain, connector});
    EXPECT_EQ(palette->panelTarget(), plain->graphicPattern());
}

TEST_F(PatternPanelTest, FillAndOverlayExcludeEachOtherInOneUndoableStepEach)
{
    auto rectangle = addPatterned(patternTestPattern(patternTestTile(4, 4, true), true));
    select({rectangle});
    ASSERT_TRUE(palette->overlayPatternCheckbox()->isEnabled());
    // Turning the overlay on has to turn the fill off in the same step, because the rectangle
    // began as a fill.
    click(palette->overlayPatternCheckbox());
    EXPECT_TRUE(rectangle->graphicPattern()->patternOverlay());
    EXPECT_FALSE(rectangle->graphicPattern()->patternFill());
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Change Pattern Overlay"));
    click(palette->fillPatternCheckbox());
    EXPECT_TRUE(rectangle->graphicPattern()->patternFill());
    EXPECT_FALSE(rectangle->graphicPattern()->patternOverlay());
    // Takes back only the last click. The overlay returning shows that the switch from overlay to
    // fill was recorded as one step.
    undo().undo();
    EXPECT_TRUE(rectangle->graphicPattern()->patternOverlay());

    // A tile without alpha cannot overlay.
    auto opaque = addPatterned(patternTestPattern(patternTestTile(4, 4, false), true));
    select({opaque});
    EXPECT_FALSE(palette->overlayPatternCheckbox()->isEnabled());
}

TEST_F(PatternPanelTest, TheFocusPixelStepsRoundTheTileAndPhasesStayInsideIt)
{
    auto rectangle = addPatterned(patternTestPattern(patternTestTile(6, 4, true), true));
    select({rectangle});
    // Focus pixels are remembered under the pattern's address. The pointer is good only while the
    // rectangle holds this pattern; the phase steps below replace it, so it is not used after
    // them.
    const CLVPattern *shown = rectangle->graphicPattern().get();
    palette->focusPixels().remember(shown, {5, 1});
    // The tile is 6 wide, so column 6 is one past the last. From {5, 1} the focus goes on to the
    // start of the next row, {0, 2}.
    palette->xFocusDisplayPatternAction(6);
    EXPECT_EQ(palette->focusPixels().pixelOf(shown), (PatternPixel{0, 2}));
    palette->focusPixels().remember(shown, {0, 0});
    // One before the first pixel leads to the last one: {0, 0} becomes {5, 3} in the 6 by 4 tile.
    palette->xFocusDisplayPatternAction(-1);
    EXPECT_EQ(palette->focusPixels().pixelOf(shown), (PatternPixel{5, 3}));
    // The row action keeps the column: -1 entered at {5, 3} lands on {5, 0}.
    palette->yFocusDisplayPatternAction(-1);
    EXPECT_EQ(palette->focusPixels().pixelOf(shown), (PatternPixel{5, 0}));
    EXPECT_FALSE(undo().canUndo()) << "moving the focus is no change to the drawing";

    int colorSpaceChanges = 0;
    const auto token = NotificationCenter::defaultCenter().addObserver(
        [&colorSpaceChanges](const Notification &) { ++colorSpaceChanges; }, QString::fromLatin1(kColorSpaceChangeNotification));
    // A phase is limited to the tile and does not wrap like the focus. With 6 columns 10 is stored
    // as 5, -3 as 0, and 2 as it is.
    struct PhaseRow {
        const char *name;
        int entered;
        std::uint64_t stored;
    } rows[] = {{"past the tile", 10, 5}, {"below 0", -3, 0}, {"inside", 2, 2}};
    for (const PhaseRow &row : rows) {
        SCOPED_TRACE(row.name);
        userStep([&] { palette->xPhaseStartPatternAction(row.entered); });
        EXPECT_EQ(rectangle->graphicPattern()->xPhaseStart(), row.stored);
    }
    // The current phase again applies nothing, and still tells the drawing.
    const std::shared_ptr<const CLVPattern> before = rectangle->graphicPattern();
    // Clears the steps of the three rows above, so that canUndo() speaks for the repeated entry
    // alone.
    undo().removeAllActions();
    userStep([&] { palette->xPhaseStartPatternAction(2); });
    EXPECT_EQ(rectangle->graphicPattern(), before);
    EXPECT_FALSE(undo().canUndo());
    // Three entries from the table and the repeated one make four notifications, although the last
    // changed no pattern.
    EXPECT_EQ(colorSpaceChanges, 4);
    // The observer refers to a local counter and has to go before the test returns. The checks in
    // between are EXPECTs for that reason to hold: a failing ASSERT would return early and skip
    // this line.
    NotificationCenter::defaultCenter().removeObserver(token);
}

TEST_F(PatternPanelTest, TheTileSizeHasAFloorOfOneAndACeilingThatIsRefusedWithABeep)
{
    auto rectangle = addPatterned(patternTestPattern(patternTestTile(8, 8, true), true));
    select({rectangle});
    // The column will fall outside once the tile is narrowed.
    palette->focusPixels().remember(rectangle->graphicPattern().get(), {5, 3});
    // A width of 0 becomes 1, giving a tile of 1 by 8. The focus moves from {5, 3} to {0, 3} and
    // is looked up under the new pattern, so it has to be carried over from the old one.
    enter(palette->pixelsWidePatternField(), 0);
    EXPECT_EQ(rectangle->graphicPattern()->imagePattern().image.size(), QSize(1, 8));
    EXPECT_EQ(palette->focusPixels().pixelOf(rectangle->graphicPattern().get()), (PatternPixel{0, 3}));
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Pattern Width"));

    const std::shared_ptr<const CLVPattern> before = rectangle->graphicPattern();
    // The height is refused whole, not cut down to the largest allowed: one beep, the same pattern
    // object, and the field back at 8.
    enter(palette->pixelsHighPatternField(), 1000000000);
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(rectangle->graphicPattern(), before);
    EXPECT_EQ(palette->pixelsHighPatternField()->value(), 8);
}

TEST_F(PatternPanelTest, ItsOwnColourSpaceAppliesNothingAndAPatternColourIsRefusedForPixels)
{
    auto rectangle = addPatterned(patternTestPattern(patternTestTile(4, 4, true), true));
    select({rectangle});
    QComboBox *spaces = palette->colorSpacePatternPopup();
    const std::shared_ptr<const CLVPattern> before = rectangle->graphicPattern();
    userStep([&] {
        // setCurrentIndex() does not emit activated() as a user's choice would, so the action is
        // called by hand. The item is found by its stored enum value, independent of its position.
        spaces->setCurrentIndex(spaces->findData(int(before->clvSupportedColorSpace())));
        palette->colorSpacePatternPopupAction();
    });
    EXPECT_EQ(rectangle->graphicPattern(), before);
    EXPECT_FALSE(undo().canUndo());

    // A colour that is itself a pattern cannot fill one pixel. The refusal leaves the pattern
    // object untouched and shows an alert.
    palette->focusPixelPatternColorWell()->setColor(Color::pattern(patternTestTile(2, 2, false)));
    userStep([&] { palette->focusPixelPatternColorWellAction(); });
    EXPECT_EQ(rectangle->graphicPattern(), before);
    // The alert is found by its object name among the window's children. It has to open without
    // blocking, or the user step above would not return.
    auto *alert = palette->window()->findChild<QMessageBox *>(QStringLiteral("invalidPatternColorAlert"));
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(alert->text().contains(QStringLiteral("it is a Pattern color")));
    alert->close();

    // A plain colour is written into the focus pixel.
    palette->focusPixels().remember(rectangle->graphicPattern().get(), {1, 2});
    palette->focusPixelPatternColorWell()->setColor(Color::srgb(0, 0, 1));
    userStep([&] { palette->focusPixelPatternColorWellAction(); });
    EXPECT_EQ(rectangle->graphicPattern()->imagePattern().image.pixelColor(1, 2), QColor(0, 0, 255));
    // Another pixel is checked as well, to show that the colour went into (1, 2) and did not fill
    // the tile.
    EXPECT_EQ(rectangle->graphicPattern()->imagePattern().image.pixelColor(0, 0), QColor(255, 0, 0));
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Pattern Pixel Color"));
}

TEST_F(PatternPanelTest, ImageFilesAreWrittenInTheChosenEncodingAndReadBackByContent)
{
    // The folder and the files written into it are removed when the test ends.
    QTemporaryDir folder;
    auto rectangle = addPatterned(patternTestPattern(patternTestTile(3, 2, true, Qt::blue), false, true));
    select({rectangle});
    struct WriteRow {
        const char *name;
        PatternImageFileType type;
        // The length is given because a signature may contain a zero byte: without it "II*\0"
        // would end after three characters.
        QByteArray signature;
    } rows[] = {{"png", PatternImageFileType::PNG, QByteArray("\x89PNG", 4)},
                {"tiff", PatternImageFileType::TIFF, QByteArray("II*\0", 4)}};
    for (const WriteRow &row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = folder.filePath(QStringLiteral("tile.") + QLatin1String(row.name));
        ASSERT_TRUE(palette->writePatternImageToFile(path, row.type));
        QFile written(path);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        // A TIFF may begin with either byte order mark, so a mismatch with the first form rewinds
        // the file and tries the other.
        EXPECT_TRUE(written.read(4) == row.signature || (row.type == PatternImageFileType::TIFF && written.seek(0)
                                                         && written.read(4) == QByteArray("MM\0*", 4)));
    }

    // An opaque picture read into an overlay pattern makes it a fill, named after the file.
    const QString opaque = folder.filePath(QStringLiteral("bricks.jpg"));
    ASSERT_TRUE(patternTestTile(5, 5, false, Qt::green).save(opaque, "PNG")); // the name misleads; the content decides
    // The tile has no alpha and so cannot overlay, which is why reading it switches the pattern to
    // fill. The pattern's name is the file's without the extension.
    userStep([&] { palette->readPatternImageFromFile(opaque); });
    EXPECT_EQ(rectangle->graphicPattern()->imagePattern().image.size(), QSize(5, 5));
    EXPECT_TRUE(rectangle->graphicPattern()->patternFill());
    EXPECT_FALSE(rectangle->graphicPattern()->patternOverlay());
    EXPECT_EQ(rectangle->graphicPattern()->patternColorName(), QStringLiteral("bricks"));
    // The space at the end is part of the expected name.
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Read Pattern From File "));

    // A file that is no picture changes nothing and says so.
    const QString broken = folder.filePath(QStringLiteral("broken.png"));
    QFile junk(broken);
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a picture");
    // Closing writes out the buffered bytes, so the palette reads the full text and not an empty
    // file.
    junk.close();
    const std::shared_ptr<const CLVPattern> before = rectangle->graphicPattern();
    userStep([&] { palette->readPatternImageFromFile(broken); });
    EXPECT_EQ(rectangle->graphicPattern(), before);
    EXPECT_NE(palette->window()->findChild<QMessageBox *>(QStringLiteral("patternFileAlert")), nullptr);

    // A write that fails reports it.
    QString error;
    // The folder "missing" does not exist, so the file cannot be created. The call has to return
    // false and fill in the message.
    EXPECT_FALSE(palette->writePatternImageToFile(folder.filePath(QStringLiteral("missing/tile.png")),
                                                  PatternImageFileType::PNG, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(PatternPanelTest, ChoosingCmykMakesACmykTileThatPixelEditsKeep)
{
    auto rectangle = addPatterned(patternTestPattern(patternTestTile(4, 4, true), true));
    select({rectangle});
    QComboBox *spaces = palette->colorSpacePatternPopup();
    userStep([&] {
        spaces->setCurrentIndex(spaces->findData(int(CLVSupportedColorSpace::CMYK)));
        palette->colorSpacePatternPopupAction();
    });
    ASSERT_NE(rectangle->graphicPattern()->cmykTile(), nullptr);
    EXPECT_EQ(rectangle->graphicPattern()->clvSupportedColorSpace(), CLVSupportedColorSpace::CMYK);
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Change Pattern Color Space"));

    // The choice of colour space gave the rectangle another pattern object, so the focus is set
    // under the address of the present one.
    palette->focusPixels().remember(rectangle->graphicPattern().get(), {1, 2});
    palette->focusPixelPatternColorWell()->setColor(Color::srgb(0, 0, 1));
    userStep([&] { palette->focusPixelPatternColorWellAction(); });
    const CmykBitmap *tile = rectangle->graphicPattern()->cmykTile();
    ASSERT_NE(tile, nullptr);
    // Blue is cyan and magenta without black.
    EXPECT_EQ(tile->pixel(1, 2), (CmykSamples{255, 255, 0, 0, 255}));
}

TEST_F(PatternPanelTest, TheTileActionsKeepACmykTileInCmyk)
{
    // No ink, cyan, black at half alpha, magenta.
    CmykBitmap bitmap(2, 2, true);
    // Pixel (0, 0) is left as constructed and serves as the one without ink.
    bitmap.setPixel(1, 0, {255, 0, 0, 0, 255});
    bitmap.setPixel(0, 1, {0, 0, 0, 255, 128});
    bitmap.setPixel(1, 1, {0, 255, 0, 0, 255});
    CLVMutablePattern cmyk;
    cmyk.setImagePattern(bitmap);
    cmyk.setPatternFill(true);
    auto rectangle = addPatterned(std::make_shared<const CLVPattern>(cmyk));
    select({rectangle});
    ASSERT_TRUE(palette->transparencyPatternCheckbox()->isChecked());

    // Opaque: over the white page, the half black becomes half ink.
    click(palette->transparencyPatternCheckbox());
    // Fetched anew after each action, since the tile belongs to the pattern and the action
    // replaces that. An older pointer could outlive its pattern.
    const CmykBitmap *tile = rectangle->graphicPattern()->cmykTile();
    ASSERT_NE(tile, nullptr);
    EXPECT_FALSE(tile->hasAlpha());
    // Black 255 at alpha 128 over a page without ink gives 255 × 128 / 255 = 128 black, now at
    // full alpha.
    EXPECT_EQ(tile->pixel(0, 1), (CmykSamples{0, 0, 0, 128, 255}));
    EXPECT_EQ(tile->pixel(1, 1), (CmykSamples{0, 255, 0, 0, 255}));

    // Transparent: the pixels drawn white go.
    click(palette->transparencyPatternCheckbox());
    tile = rectangle->graphicPattern()->cmykTile();
    ASSERT_NE(tile, nullptr);
    // No ink looks white on the page, so this pixel loses its alpha; the cyan beside it keeps all
    // its samples.
    EXPECT_EQ(tile->pixel(0, 0), (CmykSamples{0, 0, 0, 0, 0}));
    EXPECT_EQ(tile->pixel(1, 0), (CmykSamples{255, 0, 0, 0, 255}));

    enter(palette->pixelsWidePatternField(), 4);
    enter(palette->pixelsHighPatternField(), 3);
    tile = rectangle->graphicPattern()->cmykTile();
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(rectangle->graphicPattern()->clvSupportedColorSpace(), CLVSupportedColorSpace::CMYK);
    ASSERT_EQ(QSize(tile->width(), tile->height()), QSize(4, 3));
    // Extended, not scaled: the old columns and rows stay where they were, the last repeated.
    EXPECT_EQ(tile->pixel(1, 0), (CmykSamples{255, 0, 0, 0, 255}));
    EXPECT_EQ(tile->pixel(2, 0), (CmykSamples{255, 0, 0, 0, 255}));
    // Column 3 repeats old column 1 and row 2 repeats old row 1, so the new corner is the magenta
    // of (1, 1).
    EXPECT_EQ(tile->pixel(3, 2), (CmykSamples{0, 255, 0, 0, 255}));
    // The pattern's RGB image has to follow the CMYK tile in size, not stay at 2 by 2.
    EXPECT_EQ(rectangle->graphicPattern()->imagePattern().image.size(), QSize(4, 3));
}

TEST_F(PatternPanelTest, TheTransparencySwitchTakesThePagesColourWithinThreeAndKeepsTranslucentPixels)
{
    QImage image(3, 1, QImage::Format_ARGB32);
    // Three cases in one row: the first differs from white by at most 2 in a sample, the second by
    // 4 in red, and the third is white at half alpha.
    image.setPixel(0, 0, qRgba(253, 254, 255, 255));
    image.setPixel(1, 0, qRgba(251, 255, 255, 255));
    image.setPixel(2, 0, qRgba(255, 255, 255, 128));
    image.setColorSpace(QColorSpace::SRgb);
    CLVMutablePattern rgb;
    rgb.setImagePattern(image);
    rgb.setPatternFill(true);
    auto rectangle = addPatterned(std::make_shared<const CLVPattern>(rgb));
    select({rectangle});
    ASSERT_TRUE(palette->transparencyPatternCheckbox()->isChecked());
    // Opaque over the white page, then transparent again.
    click(palette->transparencyPatternCheckbox());
    // White at half alpha over a white page is still white. The comparison covers the whole pixel,
    // so it also demands full alpha.
    EXPECT_EQ(rectangle->graphicPattern()->imagePattern().image.pixel(2, 0), qRgb(255, 255, 255));
    click(palette->transparencyPatternCheckbox());
    // Converted so that the pixels read below are plain, unpremultiplied ARGB, whatever format the
    // tile is kept in.
    const QImage tile = rectangle->graphicPattern()->imagePattern().image.convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(qAlpha(tile.pixel(0, 0)), 0) << "within 3 of white in each sample";
    EXPECT_EQ(tile.pixel(1, 0), qRgba(251, 255, 255, 255)) << "four away stays";
}

} // namespace

// Gradients and colours of stored drawings, opened as File > Open opens them, shown in their
// windows and saved again: the canvas grabs show the bands and colours, the toolbar's gradient
// pick puts bands on a plain rectangle, and a drawing saved and read back holds the same colours
// and gradients.
#include "StoredDrawingWindowRig.h"

#include "application/AppLifecycle.h"
#include "application/CLVAppDelegate.h"
#include "application/CLVAppDocController.h"
#include "attributes/CLVGradientFill.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/ColorPropertyList.h"
#include "canvas/CLVDocumentController.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"
#include "model/layer/CLVLayer.h"
#include "platform/UserDefaults.h"
#include "support/FakeOneShotScheduler.h"
#include "support/TestData.h"
#include "support/TypedstreamBytes.h"
#include "support/widgets/ViewportGrab.h"
#include "ui/panels/toolbar/CLVToolbar.h"
#include "ui/toolbar/DocumentToolbarController.h"
#include "ui/toolbar/picks/CLVGradientPickToolbarMenuItem.h"
#include "ui/toolbar/picks/CLVGradientPickToolbarView.h"
#include "ui/toolbar/picks/ToolbarGradients.h"

#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velloran {
namespace {

// The windows' gradient picks offer the rig's list (the shipped one while it is empty).
struct GradientDrawingRig : test::StoredDrawingWindowRig {
    GradientDrawingRig() : StoredDrawingWindowRig(QStringLiteral("AppGradientDrawing"), pickServices()) {}
    WindowServices pickServices()
    {
        WindowServices services;
        // The list is looked up at each call, not copied when the rig is built, so a test can fill
        // toolbarGradients after its window is open. The spelled-out return type keeps the result
        // a reference; a deduced one would copy the whole vector.
        services.toolbarGradients = [this]() -> const std::vector<PlistDictionary> & {
            return toolbarGradients.empty() ? shippedToolbarGradients() : toolbarGradients;
        };
        return services;
    }
    std::vector<PlistDictionary> toolbarGradients;
};

// Compares red, green and blue one by one, with the tolerance inclusive, and ignores alpha. With
// the default of 12, a grey of 128 accepts channels from 116 to 140; a single channel outside its
// range is enough to fail.
bool gradientColourNear(QColor a, QColor b, int tolerance = 12)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// Looks at the first layer only, and gives an empty list for a drawing without layers. The result
// is a vector of shared pointers returned by value, so the graphics stay alive for as long as the
// caller holds it.
std::vector<std::shared_ptr<CLVGraphic>> gradientDrawingGraphics(const CLVDocument &drawing)
{
    return drawing.layers().empty() ? std::vector<std::shared_ptr<CLVGraphic>>{} : drawing.layers().front()->graphics();
}

// Every colour and gradient of two drawings compares equal, graphic by graphic.
void expectSameColoursAndGradients(const CLVDocument &written, const CLVDocument &read)
{
    const auto before = gradientDrawingGraphics(written);
    const auto after = gradientDrawingGraphics(read);
    // Guards the indexing of both lists below. A failed ASSERT returns from this helper only; the
    // calling test runs on.
    ASSERT_EQ(before.size(), after.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        // Adds the graphic's index to each failure message from this turn of the loop.
        SCOPED_TRACE(i);
        EXPECT_TRUE(colorsAreEqual(before[i]->graphicStyle()->fillColor(), after[i]->graphicStyle()->fillColor()));
        EXPECT_TRUE(colorsAreEqual(before[i]->graphicStyle()->lineColor(), after[i]->graphicStyle()->lineColor()));
        // Both pointers must be set before they are dereferenced below. This holds for the plain
        // rectangles too: a graphic that gives no gradient fill at all fails here.
        ASSERT_TRUE(before[i]->gradientFill() && after[i]->gradientFill());
        // The comparison is asked of a temporary copy built from the written drawing's fill, with
        // the fill read back as its target.
        EXPECT_TRUE(CLVGradientFill(*before[i]->gradientFill()).targetMatches(*after[i]->gradientFill()));
    }
}

// Samples the picture of the opened drawing at fixed points, then saves it under a new name, opens
// that copy and compares the two drawings graphic by graphic. The points and expected colours
// belong to the stored test drawing, so a change to that drawing means changing them here.
TEST(AppGradientDrawing, storedGradientsDrawTheirBandsAndComeBackFromASave)
{
    GradientDrawingRig rig;
    const std::shared_ptr<CLVDocument> drawing = rig.open(test::testDataPath(QStringLiteral("gradient-rectangles.vlodoc")));
    ASSERT_TRUE(drawing);
    ASSERT_EQ(gradientDrawingGraphics(*drawing).size(), 4u);
    const QImage image = rig.grab(QStringLiteral("gradient-rectangles"));
    // Points are given in the drawing's own coordinates, the ones its rectangles are stored in;
    // colourAt finds the matching pixel of the grab.
    const auto at = [&](double x, double y) { return rig.colourAt(image, {x, y}); };

    // Vertical, levels 3, 90 points high from y 40: the end colour (white) at the top, the middle
    // grey in the middle band, the start colour (black) below.
    EXPECT_TRUE(gradientColourNear(at(100, 45), Qt::white));
    // Halfway between 0 and 255 is 127.5, so 128 with the default tolerance leaves room for either
    // rounding. The grey is expected as early as y 65, only 25 points below the top edge, so take
    // care when moving this point.
    EXPECT_TRUE(gradientColourNear(at(100, 65), QColor(128, 128, 128)));
    EXPECT_TRUE(gradientColourNear(at(100, 120), Qt::black));
    // Shade at angle 0: red on the left, blue on the right, a mixture between.
    EXPECT_TRUE(gradientColourNear(at(203, 85), Qt::red, 20));
    // The points at x 203 and 317 lie a little inside the ends, where some of the other colour is
    // already mixed in, hence the wider tolerance of 20.
    EXPECT_TRUE(gradientColourNear(at(317, 85), Qt::blue, 20));
    // x 260 is midway between the two end samples (203 + 57 and 317 - 57), so half of each colour
    // is expected: about 128 red and 127 blue.
    EXPECT_TRUE(gradientColourNear(at(260, 85), QColor(128, 0, 127), 20));
    // Bitmap Linear at angle 0: green to white.
    EXPECT_TRUE(gradientColourNear(at(42, 215), Qt::green, 20));
    EXPECT_TRUE(gradientColourNear(at(158, 215), Qt::white, 20));
    // The plain rectangle keeps its yellow fill; the page around stays white.
    EXPECT_TRUE(gradientColourNear(at(260, 215), Qt::yellow));
    EXPECT_TRUE(gradientColourNear(at(180, 150), Qt::white));

    // The copy goes into the rig's own folder, which leaves the shared test drawing unwritten.
    const QString copy = rig.folder.filePath(QStringLiteral("gradients.vlodoc"));
    // Answers the save with this path in place of a dialog. The lambda holds copy by reference, so
    // a save has to happen while copy is in scope.
    rig.saving.setSavePathChooser([&copy](QWidget *, const QString &) { return copy; });
    ASSERT_TRUE(rig.saving.saveDocumentAs(*drawing, rig.windows.frontController()->window()));
    EXPECT_TRUE(rig.errors.isEmpty()) << rig.errors.join(u'\n').toStdString();
    const std::shared_ptr<CLVDocument> again = rig.open(copy);
    ASSERT_TRUE(again);
    expectSameColoursAndGradients(*drawing, *again);
    // The comparison above shows only that the two drawings agree; this pins the number of levels
    // itself to the 3 of the stored drawing.
    EXPECT_EQ(gradientDrawingGraphics(*again)[0]->gradientFill()->levelsOfGradient(), 3);
    rig.windows.closeDocumentWindow(*again);
    rig.windows.closeDocumentWindow(*drawing);
}

TEST(AppGradientDrawing, theToolbarGradientPickPutsBandsOnARectangle)
{
    GradientDrawingRig rig;
    const std::shared_ptr<CLVDocument> drawing = rig.open(test::testDataPath(QStringLiteral("gradient-rectangles.vlodoc")));
    ASSERT_TRUE(drawing);
    // The rectangle without a gradient is the last of the drawing's four graphics, so this index
    // depends on the order in the stored file.
    const std::shared_ptr<CLVGraphic> plain = gradientDrawingGraphics(*drawing)[3];
    // The pick is told nothing of the rectangle and works on the selection, so this must come
    // before the action below.
    canvasContextOf(*rig.view()).selection().selectGraphic(plain);

    // Only the type is set. The colours stay at the fill's defaults, which is why the expected
    // ones are read back from the rectangle further down.
    CLVMutableGradientFill horizontal;
    horizontal.setGradientFillType(GradientFillType::Horizontal);
    // Replaces the shipped list with this one entry, so index 0 below can mean nothing else.
    rig.toolbarGradients = {horizontal.propertyListRepresentation()};
    auto *toolbar = rig.windows.frontController()->window()->findChild<CLVToolbar *>();
    ASSERT_TRUE(toolbar);
    DocumentToolbarController *toolbarController = DocumentToolbarController::of(*toolbar);
    ASSERT_TRUE(toolbarController);
    CLVGradientPickToolbarMenuItem *pick = nullptr;
    // Finds the pick by its type. The loop does not stop at a match, so the last gradient pick
    // would win; with none, the pointer stays null and the assertion below ends the test.
    for (CLVToolbarItem *item : toolbarController->items()) {
        if (auto *gradientPick = dynamic_cast<CLVGradientPickToolbarMenuItem *>(item))
            pick = gradientPick;
    }
    ASSERT_TRUE(pick) << "the drawing window's toolbar has its gradient pick";
    // Calls the menu's action directly with the index of the chosen gradient, so no popup has to
    // be opened.
    pick->gradientPickToolbarView()->trapGradientMenuFormAction(0);
    ASSERT_TRUE(plain->gradientFill());
    // Checked before the grab, so that a pick which never reached the rectangle is told apart from
    // one that was drawn wrongly.
    ASSERT_EQ(plain->gradientFill()->gradientFillType(), GradientFillType::Horizontal);

    const QImage image = rig.grab(QStringLiteral("gradient-pick"));
    // Clear of the selection's knobs at the corners and the middles of the edges.
    const QColor left = rig.colourAt(image, {203, 190});
    const QColor middle = rig.colourAt(image, {260, 190});
    const QColor right = rig.colourAt(image, {317, 190});
    const QColor start = toQColor(graphicsColorFromColor(*plain->gradientFill()->startGradientColor()));
    const QColor end = toQColor(graphicsColorFromColor(*plain->gradientFill()->endGradientColor()));
    EXPECT_TRUE(gradientColourNear(left, start, 20)) << left.name().toStdString() << " " << start.name().toStdString();
    EXPECT_TRUE(gradientColourNear(right, end, 20)) << right.name().toStdString() << " " << end.name().toStdString();
    // The small tolerance makes this a mild demand: one channel more than 6 away from yellow is
    // enough. A middle of (255, 248, 0) would pass by its green, 7 below 255.
    EXPECT_FALSE(gradientColourNear(middle, Qt::yellow, 6)) << "bands, not the flat fill";
    rig.windows.closeDocumentWindow(*drawing);
}

// A drawing of an older release whose colours are archived objects: a fill colour as
// typedstream bytes under "Code", another as a keyed archive, and gradient stops archived too.
QByteArray olderColoursDrawing()
{
    // Builds one stored rectangle, 100 by 90 points with its top at y 40; for x 40 the bounds read
    // "{{40, 40}, {100, 90}}". A null gradient leaves the gradient's key out altogether.
    const auto rectangle = [](int x, const PlistDictionary &fill, const PlistDictionary *gradient) {
        PlistDictionary style;
        style.insert(QStringLiteral("DrawsFill"), PlistValue::string(QStringLiteral("YES")));
        // No outline, so samples taken 2 points inside an edge meet the fill and not a line.
        style.insert(QStringLiteral("DrawsLine"), PlistValue::string(QStringLiteral("NO")));
        style.insert(QStringLiteral("FillRGB"), fill);
        PlistDictionary graphic;
        graphic.insert(QStringLiteral("Class"), PlistValue::string(QStringLiteral("CLVRectangle")));
        graphic.insert(QStringLiteral("Bounds"), PlistValue::string(QStringLiteral("{{%1, 40}, {100, 90}}").arg(x)));
        graphic.insert(QStringLiteral("GraphicStyle"), style);
        // The key is written exactly as spelled here; the green and white expected of the third
        // rectangle depend on the reader finding the gradient under it.
        if (gradient)
            graphic.insert(QStringLiteral("GradinetFill"), *gradient);
        return PlistValue(graphic);
    };
    // The dictionary holds no plain colour components: the red (1, 0, 0, 1) is found only in the
    // archived bytes.
    PlistDictionary coded;
    coded.insert(QStringLiteral("ColorSpace"), PlistValue::string(QStringLiteral("NSNamedColorSpace")));
    coded.insert(QStringLiteral("Code"), PlistValue::data(test::archivedRGBColor(1, 0, 0, 1)));
    // References in a keyed archive are indexes into $objects: the root points at entry 1, the
    // colour, whose $class points at entry 2, with "$null" at 0. Adding or moving an entry means
    // renumbering these. The test expects blue from this colour.
    const QByteArray keyed = QByteArrayLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>$archiver</key><string>NSKeyedArchiver</string>
<key>$top</key><dict><key>root</key><dict><key>CF$UID</key><integer>1</integer></dict></dict>
<key>$objects</key><array><string>$null</string>
<dict><key>NSColorSpace</key><integer>1</integer><key>NSRGB</key><data>MCAwIDEgMQA=</data>
<key>$class</key><dict><key>CF$UID</key><integer>2</integer></dict></dict>
<dict><key>$classname</key><string>NSColor</string><key>$classes</key><array><string>NSColor</string><string>NSObject</string></array></dict>
</array></dict></plist>)");
    PlistDictionary keyedFill;
    keyedFill.insert(QStringLiteral("CLVKeyedArchivedData"), PlistValue::data(keyed));
    PlistDictionary gradient;
    gradient.insert(QStringLiteral("GradientFillClass"), PlistValue::string(QStringLiteral("CLVHorizontalGradientFill")));
    gradient.insert(QStringLiteral("StartGradientColor"), PlistValue::data(test::archivedRGBColor(0, 1, 0, 1)));
    // The end stop is archived as a grey, white 1 with alpha 1, while the start stop is RGB, so
    // both archived forms are read.
    gradient.insert(QStringLiteral("EndGradientColor"), PlistValue::data(test::archivedGrayColor(1, 1)));
    PlistArray graphics;
    graphics.append(rectangle(40, coded, nullptr));
    graphics.append(rectangle(180, keyedFill, nullptr));
    // The third rectangle has the red fill as well as a gradient, so the green and white expected
    // at its ends also show that the gradient is drawn over the flat fill. At x 40, 180 and 320
    // the rectangles leave gaps of 40 points.
    graphics.append(rectangle(320, coded, &gradient));
    PlistDictionary layer;
    layer.insert(QStringLiteral("LayerName"), PlistValue::string(QStringLiteral("Paper")));
    layer.insert(QStringLiteral("LayerState"), PlistValue::string(QStringLiteral("Active")));
    layer.insert(QStringLiteral("GraphicsList"), graphics);
    PlistArray layers;
    layers.append(layer);
    PlistDictionary document;
    document.insert(QStringLiteral("CLVLayersList"), layers);
    return plistToData(document, PlistFormat::Xml);
}

TEST(AppGradientDrawing, archivedColoursOfAnOlderDrawingShowAndAreSavedInTheCurrentForm)
{
    GradientDrawingRig rig;
    const QString older = rig.folder.filePath(QStringLiteral("older-colours.vlodoc"));
    {
        // The inner scope closes the file, and so flushes it, before the drawing is opened from
        // the same path.
        QFile file(older);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(olderColoursDrawing());
    }
    const std::shared_ptr<CLVDocument> drawing = rig.open(older);
    ASSERT_TRUE(drawing);
    ASSERT_EQ(gradientDrawingGraphics(*drawing).size(), 3u);
    // The colours are checked in the model before the picture, so a failure here points at reading
    // the archives rather than at drawing.
    EXPECT_TRUE(colorsAreEqual(gradientDrawingGraphics(*drawing)[0]->graphicStyle()->fillColor(), Color::srgb(1, 0, 0)));
    EXPECT_TRUE(colorsAreEqual(gradientDrawingGraphics(*drawing)[1]->graphicStyle()->fillColor(), Color::srgb(0, 0, 1)));
    const QImage image = rig.grab(QStringLiteral("older-colours"));
    EXPECT_TRUE(gradientColourNear(rig.colourAt(image, {90, 85}), Qt::red));
    EXPECT_TRUE(gradientColourNear(rig.colourAt(image, {230, 85}), Qt::blue));
    // x 322 and 418 lie 2 points inside the rectangle's edges at 320 and 420. An even blend over
    // 100 points would have moved about 5 of 255 there, well within 20.
    EXPECT_TRUE(gradientColourNear(rig.colourAt(image, {322, 85}), Qt::green, 20));
    EXPECT_TRUE(gradientColourNear(rig.colourAt(image, {418, 85}), Qt::white, 20));

    const QString copy = rig.folder.filePath(QStringLiteral("saved.vlodoc"));
    rig.saving.setSavePathChooser([&copy](QWidget *, const QString &) { return copy; });
    ASSERT_TRUE(rig.saving.saveDocumentAs(*drawing, rig.windows.frontController()->window()));
    const std::shared_ptr<CLVDocument> again = rig.open(copy);
    ASSERT_TRUE(again);
    expectSameColoursAndGradients(*drawing, *again);
    rig.windows.closeDocumentWindow(*again);
    rig.windows.closeDocumentWindow(*drawing);
}

} // namespace
} // namespace velloran

// The tool palettes' icons and cursors ship with the program: every image name the palettes, the
// user tools' fallbacks and the arrange tools give resolves through the icon theme to a drawn
// image, and every palette cursor has its hot spot on a drawn pixel.
#include "model/hosts/UserInterfaceThemeHost.h"
#include "platform/Bundle.h"
#include "ui/panels/toolbar/ToolbarImages.h"

#include <QCryptographicHash>
#include <QHash>
#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

#include <vector>

namespace velloran {
namespace {

// The palette label is used only in failure traces. The names point to string literals, which live
// as long as the program, so plain pointers are enough.
struct ToolImageGroup {
    const char *palette;
    std::vector<const char *> names;
};

// Built on the first call and shared by reference after that. The names are lookup keys as well as
// labels: the test below builds the path "icons/<name>@2x" from them, so a letter changed here
// without renaming the image breaks the lookup. A new palette image needs its name added to a
// group to be covered.
const std::vector<ToolImageGroup> &toolImageGroups()
{
    static const std::vector<ToolImageGroup> groups = {
        {"main",
         {"Tool-0000-Arrow", "Tool-0000-ArrowEnclose", "Tool-0101-Hand", "Tool-0100-Rotate", "Tool-0001-TapeMeasure",
          "Tool-0200-Knife", "Tool-0201-Insert", "Tool-0301-NodeEdit", "Tool-0400-Square", "Tool-0401-Rectangle",
          "Tool-1300-EquilateralPolygon", "Tool-1301-Polygon", "Tool-0500-Circle", "Tool-0501-Oval", "Tool-0600-Arc",
          "Tool-0601-Pie", "Tool-0700-Line", "Tool-0701-Path", "Tool-1400-Bezier-Quad", "Tool-1401-Quad-Cont-Bezier",
          "Tool-0800-Bezier", "Tool-0801-ContinuousBezier", "Tool-1201-RotatedRectangle", "Tool-0901-Brush",
          "Tool-0900-Pencil", "Tool-1200-RotatedOval", "Tool-0300-Text", "Tool-1101-RadiusRectangle",
          "Tool-1001-Silhouette", "Tool-1000-Spiral", "Tool-1100-Corner"}},
        {"technical",
         {"Tech-0000-OrthPath", "Tech-0001-OrthRadiusPath", "Tech-0002-Connector", "Tech-0003-OrthConnector",
          "Tech-0100-AutoLine", "Tech-0101-AutoConnector", "Tech-0102-FullDim", "Tech-0103-ExtDim",
          "Tech-0200-LeftDim", "Tech-0201-UpDim", "Tech-0202-DownDim", "Tech-0203-RightDim",
          "Tech-0300-LeftExtDim", "Tech-0301-UpExtDim", "Tech-0302-DownExtDim", "Tech-0303-RightExtDim",
          "Tech-0400-ReportDim", "Tech-0401-CenterDim", "Tech-0402-DiameterDim", "Tech-0403-AngleDim",
          "Tech-0500-RndTxtBubble", "Tech-0501-OvalTxtBubble", "Tech-0502-CloudTxtBubble", "Tech-0503-ShoutTxtBubble",
          "Tech-0600-Wall", "Tech-0601-Window", "Tech-0602-Door", "Tech-0603-BayWindow",
          "Tech-0700-FreeWall", "Tech-0701-PathPath", "Tech-0702-BezWall", "Tech-0703-SmoothWall",
          "Tech-0800-Cog", "Tech-0801-Key", "Tech-0802-FlatCircle", "Tech-0803-DoubleFlatCircle",
          "Tech-0900-Tick", "Tech-0901-Label", "Tech-0902-Grid", "Tech-0903-HexGrid"}},
        {"math",
         {"Math-0000-Parabola", "Math-0001-ParalobaRight", "Math-0002-ParabolaLeft", "Math-0003-ParabolaAdjust",
          "Math-0100-Cubic", "Math-0101-CubicMirror", "Math-0102-CubicPlus", "Math-0103-CubicMirrorPlus",
          "Math-0200-Quartic", "Math-0201-QuarticRight", "Math-0202-QuarticLeft", "Math-0203-QuarticAdjust",
          "Math-0300-OneOverX", "Math-0301-OneOverXMirror", "Math-0302-XToFifthMirror", "Math-0303-XToFifth",
          "Math-0400-Exponential", "Math-0401-ExponentialMirror", "Math-0402-Logarithm", "Math-0403-LogarithmMirror",
          "Math-0500-Tangent", "Math-0501-TangentMirror", "Math-0502-SinH", "Math-0503-SinHMirror",
          "Math-0600-TanHMirror", "Math-0601-TanH", "Math-0602-CosH", "Math-0603-OneOverXSquared",
          "Math-0700-Gaussian", "Math-0701-Lorentzian", "Math-0702-SinXOverX", "Math-0703-Football",
          "Math-0800-WaveSquare", "Math-0801-WaveSawTooth", "Math-0802-WaveTriangle", "Math-0803-WavePulse",
          "Math-0900-Sin", "Math-0901-SinAbs", "Math-0902-SinCubed", "Math-0903-SinCubedAbs"}},
        {"stellate",
         {"Stellate-0000-EqPoly", "Stellate-0001-EqPolyConvex", "Stellate-0002-EqPolyConcave",
          "Stellate-0100-EqPolyFree", "Stellate-0101-GearConvex", "Stellate-0102-GearConcave",
          "Stellate-0200-CrossStar", "Stellate-0201-EqPolySmooth", "Stellate-0202-EqPolyDualRadus",
          "Stellate-0300-Star", "Stellate-0301-StarFree", "Stellate-0302-GearAdjust",
          "Stellate-0400-StarFreeSmooth", "Stellate-0401-StarFocus", "Stellate-0402-GearStraight",
          "Stellate-0500-StarStagger", "Stellate-0501-StarFocusFree", "Stellate-0502-GearFocus",
          "Stellate-0600-StarStaggerSmooth", "Stellate-0601-StarFocusSmooth", "Stellate-0602-GearFocusRadius",
          "Stellate-0700-Spoke", "Stellate-0701-SpokeFree", "Stellate-0702-SpokeRect"}},
        {"selection",
         {"Select-0000-RectLassoTouch", "Select-0001-RectLassoInclude", "Select-0100-FreeLassoTouch",
          "Select-0101-FreeLassoInclude", "Select-0201-PickTop", "Select-0200-PickBottom"}},
        {"zoom",
         {"Zoom-0000-Drag", "Zoom-0001-Select", "Zoom-0100-In", "Zoom-0101-Out", "Zoom-0200-Doc", "Zoom-0201-100",
          "Zoom-0300-Calibrated", "Zoom-0301-Interactive"}},
        {"user tool fallbacks",
         {"Toolbar-PaintBucket", "CLVInstantAlpha", "CLVNumerateButton", "Toolbar-Combine-Union",
          "Toolbar-Combine-Difference", "Toolbar-Combine-Intersection", "Toolbar-Combine-Fillet",
          "Toolbar-Combine-Chamfer", "CLVConvert-WeldedBezierButton", "CLVConvert-JoinedBezierButton",
          "CLVConvert-UnJoinedBezierButton", "CLVConvert-FilledShapeButton", "CLVConvert-BezierButton"}},
        {"arrange",
         {"Arrange-Align-Left", "Arrange-Align-Center-Horizontal", "Arrange-Align-Right", "Arrange-Align-Top",
          "Arrange-Align-Center-Vertical", "Arrange-Align-Bottom", "Arrange-Align-Center",
          "Arrange-Distribute-Center-Horizontal", "Arrange-Distribute-Left", "Arrange-Distribute-Right",
          "Arrange-Distribute-Top", "Arrange-Distribute-Center-Vertical", "Arrange-Distribute-Bottom",
          "Arrange-Flip-Horizontal", "Arrange-Flip-Vertical", "Arrange-Flip-Mirror", "Arrange-Flip-90-Clockwise",
          "Arrange-Flip-90-CounterClockwise", "Arrange-Flip-ReversePath", "Arrange-Send-Front", "Arrange-Send-Back",
          "Arrange-Send-Forward", "Arrange-Send-Backward"}},
    };
    return groups;
}

// Pixels with any coverage; a blank or nearly blank image shows no tool.
int toolImageDrawnPixels(const QImage &image)
{
    // Faint pixels count as much as solid ones, since only an alpha of zero is left out. Soft
    // edges therefore add to the total.
    int drawn = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            drawn += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    return drawn;
}

TEST(ToolPaletteImages, EveryNamedIconResolvesThroughTheThemeToItsOwnDrawnImage)
{
    // The fallbacks share the toolbar's drawings of the same commands; every other name is a
    // drawing of its own, so a copy under a second name is a mistake.
    QHash<QByteArray, QString> nameByPixels;
    // The table of seen images is declared outside this loop, so a copy is found even when its
    // twin belongs to another group.
    for (const ToolImageGroup &group : toolImageGroups()) {
        SCOPED_TRACE(group.palette);
        for (const char *name : group.names) {
            const QString imageName = QLatin1String(name);
            SCOPED_TRACE(name);
            // A default theme is used, not one of the painted test themes, so the name must lead
            // to an image that is really supplied with the program.
            const std::optional<QIcon> icon = toolbarIconNamed(UserInterfaceTheme(), imageName, 0);
            // The icon is dereferenced on the next line, so a missing one has to end the test
            // here. The traces above tell which palette and name it was.
            ASSERT_TRUE(icon.has_value());
            // Converting to one fixed format matters for the hash below: the same picture stored
            // in two formats would have different bytes and slip through as two drawings. At four
            // bytes a pixel, a 32 by 32 image is 4096 bytes with no padding at the row ends.
            const QImage image = icon->pixmap(QSize(32, 32)).toImage().convertToFormat(QImage::Format_ARGB32);
            ASSERT_EQ(image.size(), QSize(32, 32));
            // A twentieth of the area in whole numbers: 32 x 32 / 20 = 1024 / 20 = 51, so at least
            // 52 pixels must show.
            EXPECT_GT(toolImageDrawnPixels(image), 32 * 32 / 20);

            // The sharper image beside it, for high-density screens and cells scaled up.
            const QString sharpPath = Bundle::main().pathForResource(QStringLiteral("icons/") + imageName + QStringLiteral("@2x"),
                                                                     QStringLiteral("png"));
            const QImage sharp(sharpPath);
            // A missing or unreadable file gives a null image of size 0 by 0, so this one check
            // covers absence as well as wrong dimensions. It doesn't stop the test, so the
            // remaining names are still examined.
            EXPECT_EQ(sharp.size(), QSize(64, 64));

            // The digest is a short key for the pixels, used for comparison and not for
            // protection. The view borrows the image's memory without copying it, which is fine
            // because the image outlives the call.
            const QByteArray pixels = QCryptographicHash::hash(
                QByteArrayView(image.constBits(), image.sizeInBytes()), QCryptographicHash::Sha1);
            const auto earlier = nameByPixels.constFind(pixels);
            // The message reads earlier.value(), which would be invalid at the end of the table.
            // Google Test evaluates the streamed text only when the expectation fails, and it
            // fails only when an earlier entry was found.
            EXPECT_TRUE(earlier == nameByPixels.constEnd()) << "same image as " << qPrintable(earlier.value());
            // Inserting comes last because it may invalidate the iterator used above. With a
            // duplicate the newer name replaces the older, so a third copy would be reported
            // against the second.
            nameByPixels.insert(pixels, imageName);
        }
    }
}

TEST(ToolPaletteImages, EveryPaletteCursorIsDrawnOnItsHotSpot)
{
    // Hot spots are pixel positions counted from the top left corner and must lie within 0 to 31,
    // since they are read straight from a 32 by 32 image.
    const struct {
        const char *name;
        QPoint hotSpot;
    } cursors[] = {
        {"CLVHandCursor", {8, 8}},       {"CLVBezInsertCursor", {1, 1}},   {"CLVKnifeCursor", {2, 20}},
        {"CLVRectLassoCursor", {1, 1}},  {"CLVFreeLassoCursor", {1, 1}},   {"CLVRotateCursor", {6, 15}},
        {"CLVNodeEditCursor", {7, 3}},   {"CLVTopPickCursor", {4, 7}},     {"CLVBottomPickCursor", {20, 17}},
        {"CLVReticleCursor", {11, 11}},  {"CLVCircleCursor", {12, 12}},    {"CLVSquareCursor", {12, 12}},
        {"CLVCrossCursor", {11, 11}},    {"CLVInstantAlphaCursor", {8, 8}}, {"CLVZoomCursor", {9, 9}},
        {"CLVZoomInteractiveCursor", {12, 12}},
    };
    for (const auto &cursor : cursors) {
        SCOPED_TRACE(cursor.name);
        const QString path = Bundle::main().pathForResource(QStringLiteral("cursors/") + QLatin1String(cursor.name),
                                                            QStringLiteral("png"));
        // Stops at the first cursor without a file; the trace gives its name.
        ASSERT_FALSE(path.isEmpty());
        const QImage image = QImage(path).convertToFormat(QImage::Format_ARGB32);
        // The exact size is required before any pixel is read, because QImage::pixel() needs a
        // position inside the image. A file that fails to decode ends here too, as a null image
        // has size 0 by 0.
        ASSERT_EQ(image.size(), QSize(32, 32));
        // At least half opaque (128 of 255), so a hot spot in the soft fringe of a line still
        // counts but one on an empty pixel doesn't.
        EXPECT_GE(qAlpha(image.pixel(cursor.hotSpot)), 128);
        // A white edge keeps the figure visible on a dark drawing.
        bool edged = false;
        for (int y = 0; y < 32 && !edged; ++y)
            for (int x = 0; x < 32 && !edged; ++x)
                edged = qAlpha(image.pixel(x, y)) == 255 && qGray(image.pixel(x, y)) > 240;
        EXPECT_TRUE(edged);
    }
}

} // namespace
} // namespace velloran

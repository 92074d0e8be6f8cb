// Gradient and pattern fills written as SVG elements and read back as XML: native definitions
// where SVG has them, shared stop lists, clipped bands elsewhere, and pattern tiles embedded or
// beside the exported file.
#include "attributes/CLVGradientFill.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVPattern.h"
#include "formats/svg/GradientSvg.h"
#include "formats/svg/GraphicSvg.h"
#include "formats/svg/PatternSvg.h"
#include "formats/svg/SvgDocumentWriter.h"
#include "formats/svg/SvgExportContext.h"
#include "foundation/ImageDataURI.h"
#include "formats/svg/in/SvgImport.h"
#include "model/document/CLVDocument.h"
#include "model/group/CLVGroup.h"
#include "model/layer/CLVLayer.h"
#include "platform/GraphicsContext.h"
#include "model/shapes/CLVRectangle.h"
#include "model/shapes/ovals/CLVOval.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velloran {
namespace {

// One rig stands for one export. What a graphic writes into defs is still there for the next
// graphic written through the same context, which is how the sharing tests work. The context's
// callback holds this rig's address, so a copied or moved rig would still write into the defs of
// the first; each test therefore builds its rig in place.
struct GradientSvgRig {
    CLVXMLElement defs{QStringLiteral("defs")};
    SvgExportContext context;

    explicit GradientSvgRig(SvgProfile profile = SvgProfile::Svg11)
    {
        context.options.profile = profile;
        // Hands out the same element on each call, by reference, so definitions from several
        // graphics gather in one place where definition() and count() can look them up.
        context.definitions = [this]() -> CLVXMLElement & { return defs; };
    }

    // Looks through the direct children of defs only and gives the first match, or null if there
    // is none. A child without an id is passed over, because an empty optional equals no string.
    // The pointer belongs to defs and lasts no longer than the rig.
    const CLVXMLElement *definition(const QString &id) const
    {
        for (const auto &child : defs.children())
            if (child->elementID() == id)
                return child.get();
        return nullptr;
    }
    // Counts direct children by element name. Stop lists are linearGradient elements too, so a
    // count of that name would take in both the gradients and their lists.
    int count(const char *name) const
    {
        int n = 0;
        for (const auto &child : defs.children())
            n += child->name() == QLatin1String(name) ? 1 : 0;
        return n;
    }
};

// The plain fill is pure green, a colour that neither the gradients nor the magenta tiles use, so
// finding #00ff00 in the output would mean that the plain fill was written where the gradient
// should have replaced it. The tag becomes the tail of the ids the tests look up, such as
// linearGradient_T.
template <typename Shape = CLVRectangle>
std::shared_ptr<Shape> gradientSvgShape(const Rect &bounds, const QString &tag)
{
    auto shape = std::make_shared<Shape>();
    shape->bezCreateWithRect(bounds);
    shape->setGraphicTagString(tag);
    auto style = std::make_shared<CLVMutableGraphicStyle>();
    style->setDrawsFill(true);
    style->setFillColor(Color::srgb(0, 1, 0));
    shape->setGraphicStyle(style);
    return shape;
}

// The fill runs from red to blue over the whole range, 0 to 100, with its other settings fixed
// here so that a test depends only on what it passes or changes. The result is const; a test that
// needs another setting copies it into a mutable fill first.
std::shared_ptr<const CLVGradientFill> gradientSvgFill(GradientFillType type, std::int64_t levels = 3, double radius = 0,
                                                       double angle = 0)
{
    CLVMutableGradientFill plain;
    plain.setGradientFillType(GradientFillType::Vertical);
    auto fill = std::make_shared<CLVMutableGradientFill>(plain, type);
    fill->setStartGradientColor(Color::srgb(1, 0, 0));
    fill->setEndGradientColor(Color::srgb(0, 0, 1));
    fill->setLevelsOfGradient(levels);
    fill->setGradientRadius(radius);
    fill->setGradientAngle(angle);
    fill->setSymmetryAngle(0);
    fill->setOverlap(1);
    fill->setStartGradient(0);
    fill->setFinishGradient(100);
    return fill;
}

// A null element gives empty text, so a check that something is contained fails with a message
// instead of crashing. A check that something is absent would pass on empty text, and so needs a
// positive check beside it.
QString gradientSvgText(const std::shared_ptr<CLVXMLElement> &element)
{
    return element ? element->text() : QString();
}

// A null element and a missing attribute both come back as an empty string, so a comparison with
// an expected value fails plainly in either case. Where absence itself matters, valueForName has
// to be asked directly.
QString gradientSvgValue(const CLVXMLElement *element, const char *name)
{
    return element ? element->valueForName(QString::fromLatin1(name)).value_or(QString()) : QString();
}

} // namespace

TEST(GradientSvg, VerticalFillIsANativeDefinitionWithTheEndColourFirst)
{
    GradientSvgRig rig;
    auto shape = gradientSvgShape({0, 0, 100, 50}, QStringLiteral("T"));
    shape->setGradientFill(gradientSvgFill(GradientFillType::Vertical));
    const QString text = gradientSvgText(svgGraphicRepresentation(*shape, rig.context));
    EXPECT_TRUE(text.contains(QStringLiteral("fill:url(#linearGradient_T)"))) << text.toStdString();
    // The style's own green must be gone: the gradient takes the place of the plain fill rather
    // than being added to it.
    EXPECT_FALSE(text.contains(QStringLiteral("#00ff00")));
    const CLVXMLElement *linear = rig.definition(QStringLiteral("linearGradient_T"));
    ASSERT_TRUE(linear);
    // The line runs down the middle of the box from (0.5, 0) to (0.5, 1). As y grows downwards in
    // SVG, the stop at offset 0, blue, lies at the top edge and red at the bottom.
    EXPECT_EQ(gradientSvgValue(linear, "x1"), QStringLiteral("0.5"));
    EXPECT_EQ(gradientSvgValue(linear, "y1"), QStringLiteral("0"));
    EXPECT_EQ(gradientSvgValue(linear, "x2"), QStringLiteral("0.5"));
    EXPECT_EQ(gradientSvgValue(linear, "y2"), QStringLiteral("1"));
    // The definition holds only the geometry and refers to a separate element for its colours.
    // That split is what lets gradients with different lines use one stop list.
    EXPECT_EQ(gradientSvgValue(linear, "xlink:href"), QStringLiteral("#linearStops_T"));
    const CLVXMLElement *stops = rig.definition(QStringLiteral("linearStops_T"));
    ASSERT_TRUE(stops);
    // The size is asserted, not just expected, because the lines below index both stops.
    ASSERT_EQ(stops->children().size(), 2u);
    EXPECT_EQ(gradientSvgValue(stops->children()[0].get(), "offset"), QStringLiteral("0"));
    EXPECT_EQ(gradientSvgValue(stops->children()[0].get(), "style"), QStringLiteral("stop-color:#0000ff;stop-opacity:1;"));
    EXPECT_EQ(gradientSvgValue(stops->children()[1].get(), "offset"), QStringLiteral("1"));
}

TEST(GradientSvg, GraphicsWithEqualStopsShareOneStopList)
{
    GradientSvgRig rig;
    auto first = gradientSvgShape({0, 0, 100, 50}, QStringLiteral("A"));
    // The two fills differ in angle alone, 0.5 against 1.5. Each needs a gradient of its own for
    // its line, but their stops are equal.
    first->setGradientFill(gradientSvgFill(GradientFillType::Shade, 3, 0, 0.5));
    auto second = gradientSvgShape({0, 100, 100, 50}, QStringLiteral("B"));
    second->setGradientFill(gradientSvgFill(GradientFillType::Shade, 3, 0, 1.5));
    (void)svgGraphicRepresentation(*first, rig.context);
    // The order of the two writes matters: A comes first and so gives the list its name. B then
    // finds equal stops in the same defs and refers to linearStops_A, without writing a
    // linearStops_B.
    const QString text = gradientSvgText(svgGraphicRepresentation(*second, rig.context));
    EXPECT_TRUE(text.contains(QStringLiteral("fill:url(#linearGradient_B)")));
    EXPECT_EQ(gradientSvgValue(rig.definition(QStringLiteral("linearGradient_B")), "xlink:href"), QStringLiteral("#linearStops_A"));
    EXPECT_FALSE(rig.definition(QStringLiteral("linearStops_B")));
}

TEST(GradientSvg, SpotIsRadialOnlyOnANearlyRoundOvalWithASmallRadius)
{
    struct Case {
        double height, radius;
        bool native;
    };
    // The first case passes, and each of the others changes one value from it. On a width of 100,
    // a height of 102 is round enough and 120 is not; at height 102, a radius of 2 is small enough
    // and 3 is not. The exact limits between those values are not pinned down here.
    for (const Case c : {Case{102, 2, true}, Case{120, 2, false}, Case{102, 3, false}}) {
        // A new rig for each case keeps the definition written by the native case from being found
        // in the next ones.
        GradientSvgRig rig;
        auto oval = gradientSvgShape<CLVOval>({0, 0, 100, c.height}, QStringLiteral("O"));
        oval->setGradientFill(gradientSvgFill(GradientFillType::Spot, 4, c.radius));
        const std::shared_ptr<CLVXMLElement> element = svgGraphicRepresentation(*oval, rig.context);
        const QString text = gradientSvgText(element);
        EXPECT_EQ(text.contains(QStringLiteral("url(#radialGradient_O)")), c.native) << c.height << " " << c.radius;
        // The two forms exclude each other: a native fill leaves the oval as the returned element,
        // while bands come back in a group with the vectorGradient_ id.
        EXPECT_EQ(element->elementID() == QStringLiteral("vectorGradient_O"), !c.native);
        if (c.native) {
            const CLVXMLElement *radial = rig.definition(QStringLiteral("radialGradient_O"));
            EXPECT_EQ(gradientSvgValue(radial, "cx"), QStringLiteral("0.5"));
            EXPECT_EQ(gradientSvgValue(radial, "r"), QStringLiteral("0.7"));
        } else {
            EXPECT_TRUE(text.contains(QStringLiteral("id=\"gv_O_3\"")));
            // In the banded form the oval is still written, but without a fill, as its plain fill
            // would otherwise cover the bands.
            EXPECT_TRUE(text.contains(QStringLiteral("fill:none")));
        }
    }
}

TEST(GradientSvg, NonLinearConvergenceOrARaisedStartIsWrittenAsBands)
{
    auto shape = gradientSvgShape({0, 0, 100, 50}, QStringLiteral("Q"));
    // Both variants start from the Vertical fill that an earlier test shows to be native, and
    // change one setting each, so that setting alone is what rules out a native definition.
    auto quadratic = std::make_shared<CLVMutableGradientFill>(*gradientSvgFill(GradientFillType::Vertical));
    quadratic->setGradientConvergence(GradientConvergence::Quadratic);
    auto raised = std::make_shared<CLVMutableGradientFill>(*gradientSvgFill(GradientFillType::Vertical));
    raised->setStartGradient(5);
    for (const auto &fill : {std::shared_ptr<const CLVGradientFill>(quadratic), std::shared_ptr<const CLVGradientFill>(raised)}) {
        // The predicate and the writer are checked on the same fill and shape, since they must
        // agree: a fill reported as having no SVG form has to come out as bands.
        EXPECT_FALSE(gradientHasSVGRepresentation(*fill, shape.get()));
        GradientSvgRig rig;
        shape->setGradientFill(fill);
        EXPECT_EQ(svgGraphicRepresentation(*shape, rig.context)->elementID(), QStringLiteral("vectorGradient_Q"));
    }
    // Even a plain Vertical fill, native on a shape, counts as having no SVG form when no shape is
    // given.
    EXPECT_FALSE(gradientHasSVGRepresentation(*gradientSvgFill(GradientFillType::Vertical), nullptr));
}

TEST(GradientSvg, ConicalWedgesInPairsInsideTheClippedGroup)
{
    GradientSvgRig rig;
    auto shape = gradientSvgShape({0, 0, 100, 100}, QStringLiteral("C"));
    shape->setGradientFill(gradientSvgFill(GradientFillType::Conical, 3));
    const std::shared_ptr<CLVXMLElement> outer = svgGraphicRepresentation(*shape, rig.context);
    // The nesting is outer group, then the clipped group and the shape itself. The clipped group
    // holds the clip path followed by the bands that refer to it, so this clip lives beside its
    // bands and not in defs. The shape comes last and is painted over the bands.
    ASSERT_EQ(outer->children().size(), 2u);
    const CLVXMLElement &clipped = *outer->children()[0];
    EXPECT_EQ(clipped.elementID(), QStringLiteral("gradientWithClip_C"));
    ASSERT_EQ(clipped.children().size(), 2u);
    EXPECT_EQ(clipped.children()[0]->elementID(), QStringLiteral("gradientClip_C_clip"));
    const CLVXMLElement &bands = *clipped.children()[1];
    EXPECT_EQ(gradientSvgValue(&bands, "clip-path"), QStringLiteral("url(#gradientClip_C_clip)"));
    QStringList ids;
    for (const auto &band : bands.children())
        ids << band->elementID().value_or(QString());
    // The drawing's mirrored pairs, each pair written as it is painted.
    EXPECT_EQ(ids, (QStringList{"gv_C_0", "gv_C_1", "gv_C_2", "gv_C_3", "gv_C_4", "gv_C_5"}));
    // Three levels give six wedges, two for each level: the first wedge has the start colour, red,
    // and the sixth the end colour, blue. Only the beginning of the style is compared, so further
    // properties may follow.
    EXPECT_TRUE(gradientSvgValue(bands.children()[0].get(), "style").startsWith(QStringLiteral("fill:#ff0000;stroke:none")));
    EXPECT_TRUE(gradientSvgValue(bands.children()[5].get(), "style").startsWith(QStringLiteral("fill:#0000ff;stroke:none")));
    EXPECT_EQ(outer->children()[1]->elementID(), QStringLiteral("C"));

    // SVG Tiny 1.2 has no clipPath, so the clipped group is left out and the outer group holds the
    // shape alone.
    GradientSvgRig tiny(SvgProfile::Tiny12);
    const std::shared_ptr<CLVXMLElement> small = svgGraphicRepresentation(*shape, tiny.context);
    ASSERT_EQ(small->children().size(), 1u);
    EXPECT_EQ(small->children()[0]->elementID(), QStringLiteral("C"));
}

TEST(GradientSvg, BurstWritesTheBaseFillThenOneBandPerDrawnLevel)
{
    GradientSvgRig rig;
    auto shape = gradientSvgShape({0, 0, 100, 100}, QStringLiteral("R"));
    auto fill = std::make_shared<CLVMutableGradientFill>(*gradientSvgFill(GradientFillType::RectBurst));
    fill->setBurstRect({0.25, 0.25, 0.5, 0.5});
    // Asks for fewer levels than the writer will draw, so the test covers the lower limit: one
    // level is raised to three.
    fill->setLevelsOfGradient(1);
    shape->setGradientFill(fill);
    const std::shared_ptr<CLVXMLElement> outer = svgGraphicRepresentation(*shape, rig.context);
    // Same nesting as for the conical fill: the first child of the outer group is the clipped one,
    // and its second child holds the bands. The base outline is an element of its own before the
    // levels, so three levels make four elements and the last id ends in 3.
    const CLVXMLElement &bands = *outer->children()[0]->children()[1];
    // The outline in the start colour, then the three levels drawn at the least.
    ASSERT_EQ(bands.children().size(), 4u);
    EXPECT_TRUE(gradientSvgValue(bands.children()[0].get(), "style").startsWith(QStringLiteral("fill:#ff0000")));
    EXPECT_TRUE(gradientSvgValue(bands.children()[3].get(), "style").startsWith(QStringLiteral("fill:#0000ff")));
    EXPECT_EQ(bands.children()[3]->elementID(), QStringLiteral("gv_R_3"));
}

TEST(GradientSvg, APatternSharedByTwoGraphicsWritesOneTileFile)
{
    QTemporaryDir folder;
    QImage tile(4, 4, QImage::Format_RGB32);
    tile.fill(Qt::magenta);
    auto pattern = std::make_shared<CLVMutablePattern>();
    pattern->setImagePattern(tile);
    pattern->setPatternFill(true);
    GradientSvgRig rig;
    rig.context.destinationPath = folder.filePath(QStringLiteral("Plan.svg"));
    // With embedding off, the tile has to become a file beside the SVG, so the context needs a
    // destination path to take the folder and the name from.
    rig.context.options.embedImages = false;
    // A gradient definition already in the definitions is passed over.
    rig.defs.addChild(std::make_shared<CLVXMLElement>(QStringLiteral("linearGradient")));
    QStringList styles;
    for (const char *tag : {"T", "U"}) {
        auto shape = gradientSvgShape({0, 0, 40, 40}, QString::fromLatin1(tag));
        // Both shapes have the same pattern and the same bounds, so their tiles start at the same
        // point and one definition serves both. It is named after T, the first to be written.
        shape->setGraphicPattern(pattern);
        styles << gradientSvgValue(svgGraphicRepresentation(*shape, rig.context).get(), "style");
    }
    EXPECT_TRUE(styles[0].startsWith(QStringLiteral("fill:url(#ptrn_T)"))) << styles[0].toStdString();
    EXPECT_TRUE(styles[1].startsWith(QStringLiteral("fill:url(#ptrn_T)")));
    EXPECT_EQ(rig.count("pattern"), 1);
    // The listing shows that U wrote no second tile. The SVG itself is absent because only
    // elements are built here, not a document. The tile's name joins the SVG's file name, its dot
    // turned into an underscore, and the pattern's id.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("Plan_svg_ptrn_T.png")});
    const CLVXMLElement *definition = rig.definition(QStringLiteral("ptrn_T"));
    ASSERT_TRUE(definition);
    EXPECT_EQ(gradientSvgValue(definition, "width"), QStringLiteral("4"));
    // The link is the bare file name, not a full path, so it still resolves when the SVG and its
    // tile are moved together.
    EXPECT_EQ(gradientSvgValue(definition->children()[0].get(), "xlink:href"), QStringLiteral("Plan_svg_ptrn_T.png"));
}

TEST(GradientSvg, EmbeddedImagesEmbedThePatternTileAndWriteNoFile)
{
    QTemporaryDir folder;
    QImage tile(4, 4, QImage::Format_RGB32);
    tile.fill(Qt::magenta);
    // One pixel of another colour makes the tile recognisable: a plain magenta image of the right
    // size would otherwise pass the comparison below.
    tile.setPixel(1, 2, qRgb(0, 128, 255));
    auto pattern = std::make_shared<CLVMutablePattern>();
    pattern->setImagePattern(tile);
    pattern->setPatternFill(true);
    GradientSvgRig rig;
    rig.context.destinationPath = folder.filePath(QStringLiteral("Plan.svg"));
    // Confirms that embedding is the default, since the rest of the test relies on it without
    // setting it.
    ASSERT_TRUE(rig.context.options.embedImages);
    QStringList styles;
    for (const char *tag : {"T", "U"}) {
        auto shape = gradientSvgShape({0, 0, 40, 40}, QString::fromLatin1(tag));
        shape->setGraphicPattern(pattern);
        styles << gradientSvgValue(svgGraphicRepresentation(*shape, rig.context).get(), "style");
    }
    EXPECT_TRUE(styles[0].startsWith(QStringLiteral("fill:url(#ptrn_T)"))) << styles[0].toStdString();
    EXPECT_TRUE(styles[1].startsWith(QStringLiteral("fill:url(#ptrn_T)")));
    EXPECT_EQ(rig.count("pattern"), 1);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{});
    const CLVXMLElement *definition = rig.definition(QStringLiteral("ptrn_T"));
    ASSERT_TRUE(definition);
    const QString link = gradientSvgValue(definition->children()[0].get(), "xlink:href");
    EXPECT_TRUE(link.startsWith(QStringLiteral("data:image/png;base64,"))) << link.left(40).toStdString();
    QByteArray scratch;
    const QImage embedded = base64Image(link, scratch);
    ASSERT_FALSE(embedded.isNull());
    EXPECT_EQ(embedded.size(), tile.size());
    // PNG loses nothing, so the pixels can be compared exactly. One is the odd pixel and the other
    // a magenta one.
    EXPECT_EQ(embedded.pixel(1, 2), tile.pixel(1, 2));
    EXPECT_EQ(embedded.pixel(3, 3), tile.pixel(3, 3));

    // Without a file being written there is no file to write, and none is needed.
    CLVXMLElement defs(QStringLiteral("defs"));
    // The fourth argument asks for embedding, so the empty destination path does no harm and the
    // id still comes back. With embedding off, the same missing path gives no definition.
    EXPECT_EQ(svgPatternStyleLoadDefs(*pattern, defs, QStringLiteral("V"), true, QString()), QStringLiteral("ptrn_V"));
}

TEST(GradientSvg, APatternsTilesStartWhereTheDrawingStartsThemAndReadBackAtTheirPhase)
{
    QImage tile(4, 4, QImage::Format_RGB32);
    tile.fill(Qt::magenta);
    auto pattern = std::make_shared<CLVMutablePattern>();
    pattern->setImagePattern(tile);
    pattern->setPatternFill(true);
    pattern->setXPhaseStart(1);
    pattern->setYPhaseStart(3);
    GradientSvgRig rig;
    QString body;
    // The same tile in two places: two lattices, so two definitions.
    for (const auto &[tag, bounds] : {std::pair{"A", Rect{13, 7, 40, 40}}, std::pair{"B", Rect{50, 60, 20, 20}}}) {
        auto shape = gradientSvgShape(bounds, QString::fromLatin1(tag));
        shape->setGraphicPattern(pattern);
        body += gradientSvgText(svgGraphicRepresentation(*shape, rig.context));
    }
    EXPECT_EQ(rig.count("pattern"), 2);
    const CLVXMLElement *first = rig.definition(QStringLiteral("ptrn_A"));
    ASSERT_TRUE(first);
    EXPECT_EQ(gradientSvgValue(first, "x"), QStringLiteral("12"));
    EXPECT_EQ(gradientSvgValue(first, "y"), QStringLiteral("4"));

    // Read back, each fill keeps the phase it was drawn with.
    const QByteArray svg = "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' width='200' "
                           "height='200'>"
                           + rig.defs.text().toUtf8() + body.toUtf8() + "</svg>";
    SvgImportSettings settings;
    // One point to the pixel keeps the coordinates as written, so the phases come back as whole
    // numbers: 13 - 12 = 1 and 7 - 4 = 3.
    settings.pointsPerPixel = 1;
    const SvgImportOutcome outcome = importSvgDrawing(svg, settings);
    ASSERT_TRUE(outcome.ok);
    // The count proves that both shapes were read; with no graphics at all, the loops would check
    // nothing and still pass.
    int patterned = 0;
    for (const auto &layer : outcome.layers) {
        for (const auto &graphic : layer->graphics()) {
            ASSERT_TRUE(graphic->patternIsOn());
            EXPECT_EQ(graphic->graphicPattern()->xPhaseStart(), 1u);
            EXPECT_EQ(graphic->graphicPattern()->yPhaseStart(), 3u);
            ++patterned;
        }
    }
    EXPECT_EQ(patterned, 2);
}

TEST(GradientSvg, APatternReplacesTheBandsOrLiesOverThem)
{
    QTemporaryDir folder;
    for (const bool overlay : {false, true}) {
        auto pattern = std::make_shared<CLVMutablePattern>();
        // The two modes are set as opposites. As a fill, the pattern replaces the gradient and no
        // band group is written; as an overlay, the band group stays and the pattern is painted as
        // well.
        pattern->setPatternFill(!overlay);
        pattern->setPatternOverlay(overlay);
        GradientSvgRig rig;
        rig.context.destinationPath = folder.filePath(QStringLiteral("Plan.svg"));
        auto shape = gradientSvgShape({0, 0, 100, 100}, QStringLiteral("P"));
        shape->setGradientFill(gradientSvgFill(GradientFillType::Conical, 3));
        shape->setGraphicPattern(pattern);
        const std::shared_ptr<CLVXMLElement> element = svgGraphicRepresentation(*shape, rig.context);
        EXPECT_EQ(element->elementID() == QStringLiteral("vectorGradient_P"), overlay) << overlay;
        EXPECT_TRUE(gradientSvgText(element).contains(QStringLiteral("fill:url(#ptrn_P)"))) << overlay;
    }
}

TEST(GradientSvg, PatternTilesStayInTheExportFolderAndNeedAnExport)
{
    CLVMutablePattern pattern;
    pattern.setPatternFill(true);
    CLVXMLElement defs(QStringLiteral("defs"));
    // With neither embedding nor a destination there is nowhere to put the tile, so no id is
    // returned and defs must stay untouched: a definition left behind would have no image.
    EXPECT_FALSE(svgPatternStyleLoadDefs(pattern, defs, QStringLiteral("T"), false, QString()));
    EXPECT_TRUE(defs.children().empty());

    QTemporaryDir folder;
    QDir(folder.path()).mkdir(QStringLiteral("inner"));
    // The id keeps the tag as it is, but the file name has each dot and slash turned into an
    // underscore. The six characters of ../../ become six underscores, after the one already in
    // ptrn_.
    EXPECT_EQ(svgPatternStyleLoadDefs(pattern, defs, QStringLiteral("../../x"), false, folder.filePath(QStringLiteral("inner/Plan.svg"))),
              QStringLiteral("ptrn_../../x"));
    EXPECT_EQ(QDir(folder.filePath(QStringLiteral("inner"))).entryList(QDir::Files),
              QStringList{QStringLiteral("Plan_svg_ptrn_______x.png")});
    // The export goes to an inner folder so that the one above can be checked too: nothing may
    // land outside the folder of the SVG.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{});
}

TEST(GradientSvg, RadialShapeIsARadialGradientWithItsFocusEllipseAndSpread)
{
    GradientSvgRig rig;
    // A box twice as wide as high, which a plain Bitmap Radial fill writes as rings.
    auto shape = gradientSvgShape({0, 0, 100, 50}, QStringLiteral("E"));
    auto fill = std::make_shared<CLVMutableGradientFill>(*gradientSvgFill(GradientFillType::BitmapRadial));
    // The matrix maps a unit circle into the box: its centre goes to (0.5, 0.45), the point (1, 0)
    // to (0.9, 0.45) and (0, 1) to (0.6, 0.7). The focus (-0.3, 0.2) is given in the circle's own
    // space and lands at (0.4, 0.5).
    fill->setRadialShape(GradientRadialShape{{0.4, 0, 0.1, 0.25, 0.5, 0.45}, {-0.3, 0.2}, 0.125, GradientSpread::Repeat});
    shape->setGradientFill(fill);
    const QString text = gradientSvgText(svgGraphicRepresentation(*shape, rig.context));
    EXPECT_TRUE(text.contains(QStringLiteral("fill:url(#radialGradient_E)"))) << text.toStdString();
    const CLVXMLElement *radial = rig.definition(QStringLiteral("radialGradient_E"));
    ASSERT_TRUE(radial);
    // The circle is written as the plain unit circle, and gradientTransform alone carries size,
    // slant and place. The focus and its radius must then stay in unit-circle terms, since the
    // same matrix applies to them.
    EXPECT_EQ(gradientSvgValue(radial, "cx"), QStringLiteral("0"));
    EXPECT_EQ(gradientSvgValue(radial, "cy"), QStringLiteral("0"));
    EXPECT_EQ(gradientSvgValue(radial, "r"), QStringLiteral("1"));
    EXPECT_EQ(gradientSvgValue(radial, "fx"), QStringLiteral("-0.3"));
    EXPECT_EQ(gradientSvgValue(radial, "fy"), QStringLiteral("0.2"));
    EXPECT_EQ(gradientSvgValue(radial, "fr"), QStringLiteral("0.125"));
    EXPECT_EQ(gradientSvgValue(radial, "gradientUnits"), QStringLiteral("objectBoundingBox"));
    EXPECT_EQ(gradientSvgValue(radial, "gradientTransform"), QStringLiteral("matrix(0.4,0,0.1,0.25,0.5,0.45)"));
    EXPECT_EQ(gradientSvgValue(radial, "spreadMethod"), QStringLiteral("repeat"));
    // The run's stops from the focal circle (the end colour) out.
    const CLVXMLElement *stops = rig.definition(QStringLiteral("linearStops_E"));
    ASSERT_TRUE(stops);
    EXPECT_EQ(gradientSvgValue(stops->children().front().get(), "style"), QStringLiteral("stop-color:#0000ff;stop-opacity:1;"));

    // Without the shape, the same fill on the same box is written as rings.
    GradientSvgRig plain;
    shape->setGradientFill(gradientSvgFill(GradientFillType::BitmapRadial));
    EXPECT_EQ(svgGraphicRepresentation(*shape, plain.context)->elementID(), QStringLiteral("vectorGradient_E"));
}

namespace {

// Two box-relative gradients shared by shapes of unlike proportions, some two translated groups
// deep: the reader fits each shape a fill of its own, at angles of its own.
constexpr char kSharedGradientsSvg[] = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="200">
<defs>
<linearGradient id="l" x1="0" y1="0" x2="1" y2="0.4"><stop offset="0" stop-color="#d02020"/><stop offset="0.5" stop-color="#20c020"/><stop offset="1" stop-color="#2020d0"/></linearGradient>
<radialGradient id="r" cx="0.4" cy="0.6" r="0.6"><stop offset="0" stop-color="#ffff00"/><stop offset="1" stop-color="#8000ff"/></radialGradient>
</defs>
<rect x="5" y="5" width="140" height="30" fill="url(#l)"/>
<rect x="160" y="5" width="40" height="120" fill="url(#l)"/>
<g transform="translate(10,40)"><g transform="translate(-3.5,2.25)">
<ellipse cx="60" cy="40" rx="50" ry="25" fill="url(#l)"/>
<path d="M10,90 C40,60 90,150 130,100 L140,150 Z" fill="url(#l)"/>
<rect x="200" y="10" width="90" height="50" fill="url(#r)"/>
</g></g>
<ellipse cx="250" cy="160" rx="40" ry="30" fill="url(#r)"/>
<rect x="220" y="100" width="75" height="30" fill="url(#l)"/>
</svg>)svg";

// Both reads go through the same settings, so a difference between two outcomes comes from the SVG
// and not from how it was read.
SvgImportOutcome sharedGradientsImport(const QByteArray &svg)
{
    SvgImportSettings settings;
    settings.nextGraphicTag = 0x100;
    return importSvgDrawing(svg, settings);
}

QImage sharedGradientsImage(const SvgImportOutcome &outcome)
{
    constexpr Size kPage{300, 200};
    auto context = GraphicsContext::makeImageContext(kPage);
    {
        // The context is not among the arguments of drawWithRect, so the scope has to be open
        // while the graphics draw. It closes before finish() and takeImage().
        GraphicsContextScope scope(*context);
        // Layers are painted from the last in the list to the first, so the first ends up on top.
        for (auto it = outcome.layers.rbegin(); it != outcome.layers.rend(); ++it) {
            for (const auto &graphic : (*it)->graphics())
                graphic->drawWithRect({{0, 0}, kPage}, nullptr, 1);
        }
    }
    context->finish();
    return context->takeImage();
}

// Counts groups at every depth: each group adds one and whatever its own list holds, so a group
// inside a group counts as two. Other graphics add nothing.
int sharedGradientsGroupCount(const CLVGraphic::GraphicList &graphics)
{
    int count = 0;
    for (const auto &graphic : graphics) {
        if (const CLVGroup *group = CLVGroup::asGroup(graphic.get()))
            count += 1 + sharedGradientsGroupCount(group->groupArray());
    }
    return count;
}

QByteArray sharedGradientsExport(const SvgImportOutcome &outcome)
{
    auto document = std::make_shared<CLVDocument>();
    // All graphics go into the first layer of a new document, which is why the export is expected
    // to have just one layer group besides the drawing's own groups.
    for (const auto &layer : outcome.layers) {
        for (const auto &graphic : layer->graphics())
            document->layers().front()->addGraphic(graphic);
    }
    document->setDocLoadPhase(kDocLoadPhaseLoaded);
    // A failed export becomes an empty array, which the caller catches by asserting that the data
    // is not empty.
    const QByteArray svg = svgDataForDocument(*document, SvgExportOptions(), 2, std::nullopt).value_or(QByteArray());
    // The graphics are only lent to the document. They are taken out again because the outcome
    // still holds them, and the test draws that outcome after this export.
    document->layers().front()->removeAllGraphics();
    return svg;
}

} // namespace

// A file's gradients are written once each however many shapes of whatever proportions use them,
// with no group the drawing lacks, and the file reads back to the same picture; written again, it
// keeps the same definitions.
TEST(GradientSvg, ShapesSharingAGradientWriteOneDefinitionAndReadBackAsDrawn)
{
    const SvgImportOutcome read = sharedGradientsImport(QByteArray(kSharedGradientsSvg));
    ASSERT_TRUE(read.ok);
    const QByteArray svg = sharedGradientsExport(read);
    ASSERT_FALSE(svg.isEmpty());
    // Each gradient holds its own stops: one definition each, no stop list apart.
    EXPECT_EQ(svg.count("<linearGradient"), 1) << svg.toStdString();
    EXPECT_EQ(svg.count("<radialGradient"), 1) << svg.toStdString();
    EXPECT_EQ(svg.count("id=\"linearStops_"), 0) << svg.toStdString();
    EXPECT_EQ(svg.count("xlink:href=\"#linearStops_"), 0) << svg.toStdString();
    // The layer's group and the drawing's own.
    ASSERT_EQ(read.layers.size(), 1u);
    const int groups = sharedGradientsGroupCount(read.layers.front()->graphics());
    // The source nests two groups, but the test asks for one at least and takes the real number
    // from the drawing, so it does not depend on whether the reader keeps both.
    EXPECT_GE(groups, 1);
    EXPECT_EQ(svg.count("<g"), 1 + groups) << svg.toStdString();

    const SvgImportOutcome back = sharedGradientsImport(svg);
    ASSERT_TRUE(back.ok);
    const QImage before = sharedGradientsImage(read);
    const QImage after = sharedGradientsImage(back);
    ASSERT_EQ(before.size(), after.size());
    // The bands of a fill may step a pixel over where they did: a thousandth of the pixels at
    // most, at the edges, change by more than a band's step (a fill run the wrong way changes a fifth).
    int changed = 0;
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            const QColor a = before.pixelColor(x, y);
            const QColor b = after.pixelColor(x, y);
            // A pixel is judged by its worst channel, alpha included. A difference of 16 still
            // passes and 17 counts as changed.
            const int difference = std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                                             std::abs(a.blue() - b.blue()), std::abs(a.alpha() - b.alpha())});
            changed += difference > 16 ? 1 : 0;
        }
    }
    // On the 300 by 200 page this allows 60 of the 60000 pixels.
    EXPECT_LE(changed, before.width() * before.height() / 1000);

    // The second export starts from the drawing that was read back, so it shows that definitions
    // do not multiply with each round trip.
    const QByteArray again = sharedGradientsExport(back);
    EXPECT_EQ(again.count("<linearGradient"), 1) << again.toStdString();
    EXPECT_EQ(again.count("<radialGradient"), 1) << again.toStdString();
}

} // namespace velloran

namespace velloran {

// A stop list one gradient alone refers to moves into that gradient; one that two gradients
// share, or that nothing refers to, stays where it is, and so do the gradients' own attributes.
TEST(GradientSvg, StopListsOfOneGradientMoveIntoIt)
{
    // Builds a bare element from key and value pairs with the given number of empty stops, enough
    // for a step that works on ids, links and children rather than on colours.
    const auto element = [](const char *name, std::initializer_list<std::pair<const char *, const char *>> attributes,
                            int stops = 0) {
        auto made = std::make_shared<CLVXMLElement>(QString::fromLatin1(name));
        for (const auto &[key, value] : attributes)
            made->appendAttribute(QString::fromLatin1(key), QString::fromLatin1(value));
        for (int i = 0; i < stops; ++i)
            made->addChild(std::make_shared<CLVXMLElement>(QStringLiteral("stop")));
        return made;
    };
    CLVXMLElement defs(QStringLiteral("defs"));
    // List A will have two users, B one and C none. B alone gets three stops, so the number of
    // children shows later whose stops have moved.
    defs.addChild(element("linearGradient", {{"id", "linearStops_A"}}, 2));
    defs.addChild(element("linearGradient", {{"id", "linearStops_B"}}, 3));
    defs.addChild(element("linearGradient", {{"id", "linearStops_C"}}, 2));
    defs.addChild(element("linearGradient", {{"id", "linearGradient_A"}, {"x1", "0"}, {"xlink:href", "#linearStops_A"}}));
    defs.addChild(element("radialGradient", {{"id", "radialGradient_A"}, {"r", "1"}, {"xlink:href", "#linearStops_A"}}));
    defs.addChild(element("radialGradient", {{"id", "radialGradient_B"}, {"r", "0.7"}, {"xlink:href", "#linearStops_B"}}));

    svgInlineSingleUseStopLists(defs);
    std::vector<QString> ids;
    for (const auto &child : defs.children())
        ids.push_back(child->elementID().value_or(QString()));
    // Only linearStops_B has gone, its stops now being in radialGradient_B; the other five keep
    // their order.
    EXPECT_EQ(ids, (std::vector<QString>{QStringLiteral("linearStops_A"), QStringLiteral("linearStops_C"), QStringLiteral("linearGradient_A"),
                                         QStringLiteral("radialGradient_A"), QStringLiteral("radialGradient_B")}));
    const CLVXMLElement &own = *defs.children().back();
    EXPECT_EQ(own.children().size(), 3u);
    // The link has to go along with the list, or it would point to an id that is no longer in
    // defs.
    EXPECT_FALSE(own.valueForName(u"xlink:href"));
    EXPECT_EQ(own.valueForName(u"r"), QStringLiteral("0.7"));
    // Moved stops must name their new parent, as the list they came from has been removed from
    // defs.
    for (const auto &stop : own.children())
        EXPECT_EQ(stop->parent(), &own);
    // With B's list gone, index 2 is linearGradient_A, which must still refer to the shared list.
    EXPECT_EQ(defs.children()[2]->valueForName(u"xlink:href"), QStringLiteral("#linearStops_A"));
}

} // namespace velloran

// A layer in the graphic inspector: its record and children, its tag path, its thumbnail by
// pixels, the mapping of its colours with undo, and the free-transform clean-up.
#include "attributes/CLVGraphicStyle.h"
#include "foundation/LocalizedStrings.h"
#include "model/document/CLVDocument.h"
#include "model/group/CLVGroup.h"
#include "model/layer/CLVLayer.h"
#include "model/document/services/DocumentLayerFanOuts.h"
#include "model/hosts/GroupMemberRoles.h"
#include "model/document/LayerInspectorRecord.h"
#include "model/layer/inspector/PaperColorTargets.h"
#include "model/page/CLVPagesSpec.h"
#include "platform/GraphicsContext.h"

#include "BezierTestSupport.h"
#include "DocumentTestSupport.h"
#include "GroupTestFixture.h"
#include "support/PlistTestValues.h"
#include "support/FakeDocumentServices.h"

#include <QImage>

#include <gtest/gtest.h>

namespace velloran {
namespace {

using namespace test;

// Each graphic is inserted at the current size, so the array runs from back to front: index 0 is
// "back" and index 2 is "front". The tests below rely on that order.
std::shared_ptr<CLVLayer> layerOfThree()
{
    auto layer = namedLayer(QStringLiteral("Walls"));
    for (const char *tag : {"back", "middle", "front"}) {
        auto graphic = std::make_shared<CLVGraphic>();
        graphic->setGraphicTagString(QString::fromLatin1(tag));
        layer->insertGraphic(graphic, Index(layer->graphics().size()));
    }
    return layer;
}

TEST(LayerInspectorRecord, rowsTextsAndChildren)
{
    const auto layer = layerOfThree();
    const PlistDictionary properties = layerGProperties(*layer);
    EXPECT_EQ(properties.value(key("CLV_GName")).toString(), "Walls");
    EXPECT_EQ(properties.value(key("CLV_GTag")).toString(), localizedNAString());
    EXPECT_EQ(properties.value(key("GProperty_1")).toString(), "Graphics: 3");
    EXPECT_EQ(properties.value(key("GProperty_2")).toString(), "On");
    // The same key gives two wordings: the full record holds "Graphics: 3", while the lookup of a
    // single key answers "3 graphics". A change to one does not carry over to the other.
    EXPECT_EQ(layerGPropertyForKey(*layer, QStringLiteral("GProperty_1")), QStringLiteral("3 graphics"));
    EXPECT_EQ(layerGPropertyForKey(*layer, QStringLiteral("CLV_GTag")), localizedNAString());
    // An unknown key must give an empty answer rather than an empty text or the N/A text.
    EXPECT_FALSE(layerGPropertyForKey(*layer, QStringLiteral("Other")));
    // Children are listed from the front, against the array's order: with three graphics, child 0
    // is array index 2 and child 2 is array index 0. An index equal to the count gives null.
    EXPECT_EQ(layerGPropertyChildAtIndex(*layer, 0)->graphicTagString(), "front");
    EXPECT_EQ(layerGPropertyChildAtIndex(*layer, 2)->graphicTagString(), "back");
    EXPECT_EQ(layerGPropertyChildAtIndex(*layer, 3), nullptr);
}

TEST(LayerInspectorRecord, tagPathAtTheArraysLength)
{
    auto layer = namedLayer(QStringLiteral("Walls"));
    auto deep = std::make_shared<CLVGraphic>();
    deep->setGraphicTagString(QStringLiteral("deep"));
    auto inner = std::make_shared<CLVGroup>();
    inner->setGraphicTagString(QStringLiteral("inner"));
    inner->groupAddGraphic(deep);
    auto outer = std::make_shared<CLVGroup>();
    outer->setGraphicTagString(QStringLiteral("outer"));
    outer->groupAddGraphic(inner);
    layer->insertGraphic(outer, 0);
    // The array starts with two entries to show that the path is appended: x, y, the layer's tag,
    // outer, inner, deep make six. The layer's tag therefore stands at index 2, not 0.
    std::vector<QString> tree{QStringLiteral("x"), QStringLiteral("y")};
    ASSERT_TRUE(layer->buildItemTagTree(tree, QStringLiteral("deep")));
    ASSERT_EQ(tree.size(), 6u);
    EXPECT_EQ(tree[2], layer->getLayerTagString());
    EXPECT_EQ(tree[3], "outer");
    EXPECT_EQ(tree[5], "deep");
    // A failed search must leave the caller's array as it was, with no tags left over from the
    // groups it looked into.
    std::vector<QString> missing;
    EXPECT_FALSE(layer->buildItemTagTree(missing, QStringLiteral("nowhere")));
    EXPECT_TRUE(missing.empty());
}

TEST(LayerInspectorRecord, cleanUpWithoutFreeTransformsLeavesTheArray)
{
    auto layer = layerOfThree();
    // The address of the elements is kept because comparing tags alone would not notice an array
    // replaced by an equal one.
    const auto *before = layer->graphics().data();
    cleanSingleElementFreeTransforms(*layer);
    EXPECT_EQ(layer->graphics().data(), before);
    EXPECT_EQ(tagStrings(layer->graphics()), (QStringList{"back", "middle", "front"}));
}

TEST(LayerInspectorRecord, colourMappingUndoAndRedo)
{
    CLVDocument document;
    // Without grouping by event, the explicit begin and end calls below decide what one undo step
    // holds, so a single undo() takes back the mapping and not the set-up before it.
    document.undoManager().setGroupsByEvent(false);
    CLVLayer &layer = *document.layers().front();
    auto path = bezierWithPath("M0 0 L10 0 L10 10 Z");
    CLVMutableGraphicStyle style;
    style.setDrawsFill(true);
    style.setFillColor(Color::srgb(0.2, 0.4, 0.6));
    path->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(style));
    layer.insertGraphic(path, 0);
    // The style is held from before the mapping, so the fill after the undo can be compared with
    // the original colour and not only with its colour space.
    const auto before = path->graphicStyle();
    document.undoManager().beginUndoGrouping();
    mapLayerToColorSpace(layer, CLVSupportedColorSpace::Gray);
    document.undoManager().endUndoGrouping();
    const auto mapped = path->graphicStyle();
    // This has to stop the test on failure, since the next line dereferences the colour.
    ASSERT_TRUE(mapped->fillColor());
    EXPECT_EQ(mapped->fillColor()->space, CLVSupportedColorSpace::Gray);
    ASSERT_TRUE(document.undoManager().undo());
    EXPECT_EQ(path->graphicStyle()->fillColor(), before->fillColor());
    ASSERT_TRUE(document.undoManager().redo());
    EXPECT_EQ(path->graphicStyle()->fillColor()->space, CLVSupportedColorSpace::Gray);
}

// Both the unmapped and the mapped colours travel in this shape, an array with one text, and
// mapWithColorDictionaries reads back its first element.
PlistArray markedColours(const QString &text)
{
    PlistArray colours;
    colours.append(PlistValue::string(text));
    return colours;
}

// A grid whose colour is a stored text: mapping marks it with the space it went to.
class MarkedGridColor : public ColorSpaceTarget {
public:
    explicit MarkedGridColor(QString initial) : colour(std::move(initial)) {}
    // This hands out the colour as it is now. It is what an undo needs in order to put the colour
    // back through mapWithColorDictionaries, the only method that writes it.
    PlistArray unmappedColorDictionaries() const override { return markedColours(colour); }
    PlistArray mappedColorDictionariesWithSupportedColorSpace(CLVSupportedColorSpace space) const override
    {
        // Nothing is stored here, the marked text is only returned. The mark is added to the
        // current text, so mapping twice by mistake would give two marks and fail the comparisons
        // below.
        return markedColours(colour + QStringLiteral("@") + QString::number(int(space)));
    }
    void mapWithColorDictionaries(const PlistArray &dictionaries) override
    {
        // An empty array leaves the colour alone, which also keeps front() from being called on an
        // empty list.
        if (dictionaries.count() > 0)
            colour = dictionaries.values().front().toString();
    }
    QString colour;
};

// One object plays both parts: the document holds it as its grid pair, and asGridPairColorTargets
// leads from there to the colours of the two grids.
class ColouredGridPair : public FakeDocumentGridPair, public GridPairColorTargets {
public:
    GridPairColorTargets *asGridPairColorTargets() override { return this; }
    ColorSpaceTarget *majorGridColorTarget() override { return &major; }
    // A null target stands for a grid that has no colours to map, so the mapping has to check each
    // target before using it.
    ColorSpaceTarget *minorGridColorTarget() override { return withMinor ? &minor : nullptr; }
    MarkedGridColor major{QStringLiteral("major")};
    MarkedGridColor minor{QStringLiteral("minor")};
    bool withMinor = true;
};

TEST(LayerInspectorRecord, paperLayerMapsPageAndGridsWithUndo)
{
    CLVDocument document;
    document.undoManager().setGroupsByEvent(false);
    // The document gets a plain pointer to this object, which is declared later and so destroyed
    // first. Clearing the grid pair near the end of the test also keeps that pointer from
    // outliving the grids.
    ColouredGridPair grids;
    // With the minor target missing, the mapping has to pass over it and still map the major one;
    // the minor text must stay unmarked throughout.
    grids.withMinor = false;
    document.setGridPair(&grids);
    CLVPagesSpec pages = document.pagesSpec();
    pages.setBackgroundColor(Color::srgb(0.2, 0.4, 0.6));
    document.setPagesSpec(pages);
    // The background is read back from the document, so the later comparisons use the form in
    // which the document gives it.
    const std::optional<Color> background = document.pagesSpec().backgroundNSColor();
    // Each mapping is wrapped in its own undo group, so the page background and the grid colours
    // come back together with one undo().
    const auto mapOnce = [&document](CLVLayer &layer) {
        document.undoManager().beginUndoGrouping();
        mapLayerToColorSpace(layer, CLVSupportedColorSpace::Gray);
        document.undoManager().endUndoGrouping();
    };

    // Another layer leaves the page and the grids alone.
    CLVLayer &layer = *document.layers().front();
    // The same layer object is mapped twice and only its name differs, which shows that the name
    // decides whether the page and the grids are included.
    layer.setLayerName(QStringLiteral("Walls"));
    mapOnce(layer);
    EXPECT_EQ(document.pagesSpec().backgroundNSColor(), background);
    EXPECT_EQ(grids.major.colour, "major");

    layer.setLayerName(QString::fromLatin1(kPaperLayerName));
    mapOnce(layer);
    ASSERT_TRUE(document.pagesSpec().backgroundNSColor());
    EXPECT_EQ(document.pagesSpec().backgroundNSColor()->space, CLVSupportedColorSpace::Gray);
    EXPECT_EQ(grids.major.colour, QStringLiteral("major@%1").arg(int(CLVSupportedColorSpace::Gray)));
    EXPECT_EQ(grids.minor.colour, "minor");
    ASSERT_TRUE(document.undoManager().undo());
    EXPECT_EQ(document.pagesSpec().backgroundNSColor(), background);
    EXPECT_EQ(grids.major.colour, "major");
    ASSERT_TRUE(document.undoManager().redo());
    EXPECT_EQ(document.pagesSpec().backgroundNSColor()->space, CLVSupportedColorSpace::Gray);
    EXPECT_EQ(grids.major.colour, QStringLiteral("major@%1").arg(int(CLVSupportedColorSpace::Gray)));

    // An undo after the grid pair went away changes the page and leaves the missing grid be.
    document.setGridPair(nullptr);
    // The undo has to ask the document for its grids at this moment. Had it kept the target from
    // the time of the mapping, the major colour would go back to "major" here; instead it keeps
    // the mark that the redo gave it.
    ASSERT_TRUE(document.undoManager().undo());
    EXPECT_EQ(document.pagesSpec().backgroundNSColor(), background);
    EXPECT_EQ(grids.major.colour, QStringLiteral("major@%1").arg(int(CLVSupportedColorSpace::Gray)));
}

TEST(LayerInspectorRecord, imageTilesJoinFromFourAndGroupsCheckTheirOwn)
{
    // The stitching function counts its calls here by reference, so the counter is declared before
    // the services and documents that hold the function.
    int stitches = 0;
    // The document's own stitching, which its layers and groups use.
    test::FakeDocumentServices services;
    services.imageTiling = {
        .nextImageTileGroup =
            [](CLVGraphic::GraphicList &images, Index *tilesPerRow) -> std::optional<CLVGraphic::GraphicList> {
            if (images.size() < 2)
                return std::nullopt;
            *tilesPerRow = 2;
            // All images are taken in one go. The explicit clear() matters because a moved-from
            // list has no guaranteed content; once it is empty, a further call finds fewer than
            // two images and answers that no group is left.
            CLVGraphic::GraphicList group = std::move(images);
            images.clear();
            return group;
        },
        .imageFromTileGroup =
            [&stitches](const CLVGraphic::GraphicList &, Index) {
                ++stitches;
                // The pixels are never set or read; the test only asks whether a tile received an
                // image that is not null.
                return QImage(4, 4, QImage::Format_ARGB32);
            },
    };
    struct Row {
        const char *name;
        int tiles;
        std::size_t graphicsAfter;
    };
    // The counts include the group beside the tiles: three tiles stay and make 3 + 1 = 4, while
    // four tiles become one and make 1 + 1 = 2.
    const Row rows[] = {
        {"three images stay", 3, 4},
        {"four tiles become the first", 4, 2},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The counter is shared by the rows, so it has to start again for each.
        stitches = 0;
        CLVDocument document(services);
        CLVLayer &layer = *document.layers().front();
        // A plain group of four tiles beside the layer's own: it joins its own whatever the count.
        auto group = std::make_shared<CLVGroup>();
        for (int k = 0; k < 4; ++k)
            group->groupAddGraphic(std::make_shared<TestImageTile>());
        layer.insertGraphic(group, 0);
        std::vector<std::shared_ptr<TestImageTile>> tiles;
        for (int k = 0; k < row.tiles; ++k) {
            tiles.push_back(std::make_shared<TestImageTile>());
            // The group sits at index 0 and the tiles are appended behind it, so the first tile is
            // at index 1, where it is looked for after the check.
            layer.insertGraphic(tiles.back(), Index(layer.graphics().size()));
        }
        documentImageTilingCheck(document);
        // The group's four tiles become one in both rows, even when the layer's own three are left
        // alone.
        EXPECT_EQ(group->memberCount(), 1);
        ASSERT_EQ(layer.graphics().size(), row.graphicsAfter);
        // The first tile survives and takes the joined image, while the other three leave the
        // layer.
        EXPECT_EQ(!tiles.front()->replaced.isNull(), row.tiles == 4);
        EXPECT_EQ(layer.graphics()[1], tiles.front());
        // The group accounts for one stitching in both rows; the layer adds a second only when it
        // has four tiles.
        EXPECT_EQ(stitches, row.tiles == 4 ? 2 : 1);
    }
    // A document of no program stitches nothing.
    CLVDocument plain;
    // Four tiles would be enough to join, so it is the lack of services alone that leaves them as
    // they are.
    CLVLayer &layer = *plain.layers().front();
    for (int k = 0; k < 4; ++k)
        layer.insertGraphic(std::make_shared<TestImageTile>(), Index(layer.graphics().size()));
    stitches = 0;
    documentImageTilingCheck(plain);
    EXPECT_EQ(layer.graphics().size(), 4u);
    EXPECT_EQ(stitches, 0);
}

// The comparisons with qRgb cover the alpha as well, since qRgb gives a fully opaque colour.
QRgb thumbnailPixel(const QImage &image, int x, int y) { return image.pixel(x, y); }

TEST(LayerInspectorRecord, thumbnailFitsTheGraphicsOnTheBackground)
{
    // The graphics are measured against the canvas the window's view shows: without a window, or
    // lying off the pages, there is nothing to fit and only the background is drawn.
    FakeViewHost view;
    CLVDocument document;
    CountingDocumentController controller{&document, &view};
    document.setGraphicController(&controller);
    CLVLayer &layer = *document.layers().front();
    auto path = bezierWithPath("M100 100 L200 100 L200 200 L100 200 Z");
    path->setGraphicStyle(bezierTestStyle(true, false, 0));
    layer.insertGraphic(path, 0);

    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The inner block ends the drawing scope and the context before any pixel is read.
        GraphicsContext context(image, 1);
        GraphicsContextScope scope(context);
        drawLayerGRecordInRect(layer, {0, 0, 100, 100});
    }
    // The page background fills the rectangle; the blue square, fitted into 90 % of it, covers
    // the middle and leaves the corners.
    EXPECT_NE(qAlpha(thumbnailPixel(image, 1, 1)), 0);
    EXPECT_NE(thumbnailPixel(image, 1, 1), qRgb(0, 0, 255));
    // The path is 100 by 100 and is fitted into 90 of the image's 100 pixels, so it covers about 5
    // to 95 on both axes. The points 8 and 91 lie just inside, and 1 lies outside.
    EXPECT_EQ(thumbnailPixel(image, 50, 50), qRgb(0, 0, 255));
    EXPECT_EQ(thumbnailPixel(image, 8, 8), qRgb(0, 0, 255));
    EXPECT_EQ(thumbnailPixel(image, 91, 91), qRgb(0, 0, 255));

    // An empty layer, and a layer without a document: the background alone, nothing infinite.
    CLVLayer empty;
    QImage blank(40, 40, QImage::Format_ARGB32_Premultiplied);
    blank.fill(Qt::transparent);
    {
        GraphicsContext context(blank, 1);
        GraphicsContextScope scope(context);
        drawLayerGRecordInRect(empty, {0, 0, 40, 40});
        // The rectangle is almost without width, which drives the fitting scale close to zero. It
        // lies at the left edge, away from the pixels compared below.
        drawLayerGRecordInRect(*document.layers().front(), {0, 0, 0.001, 40});
    }
    // Two equal pixels that are not transparent show an even background with no graphic on it.
    EXPECT_EQ(blank.pixel(20, 20), blank.pixel(2, 2));
    EXPECT_NE(qAlpha(blank.pixel(20, 20)), 0);
    // The controller and the view end at different times than the document, so the document must
    // let go of its plain pointer before they are destroyed.
    document.setGraphicController(nullptr);
}

} // namespace
} // namespace velloran

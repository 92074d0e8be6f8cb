// Another drawing inserted into this one (one layer without asking, several through the "Insert
// File" sheet, moved by the difference of the canvas margins), the Bezier path data, BMP pictures placed through the
// installed reader, JSON pasteboard data, and the "Copy Error" of a copy nested too deeply.
#include "BezierTestSupport.h"
#include "GroupTestFixture.h"
#include "ModelTestSupport.h"

#include "foundation/CLVError.h"
#include "foundation/JsonWriter.h"
#include "model/document/BezierPasteboardData.h"
#include "model/document/InsertFileSheet.h"
#include "model/image/CLVImage.h"
#include "model/layer/CLVLayer.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

namespace velloran {
namespace {

// A window that answers the "Insert File" sheet with a chosen button and records errors shown.
class InsertingController : public test::FakeDocumentController, public InsertFileSheetRole {
public:
    // The document reaches the sheet through this role, so returning the object itself routes the
    // question to runInsertFileSheet below.
    InsertFileSheetRole *asInsertFileSheetRole() override { return this; }
    using FakeDocumentController::FakeDocumentController;
    // Calls done before returning, so the insertion has already been carried out or dropped when
    // loadFileGraphicsWithDict returns and the tests can check the layers straight away.
    void runInsertFileSheet(const InsertFileAlert &alert, std::function<void(int)> done) override
    {
        alerts.push_back(alert);
        done(int(answer));
    }
    void presentError(const CLVError &error) override { errors.push_back(error.code()); }

    // A test that sets no answer therefore cancels the sheet.
    InsertFileAnswer answer = InsertFileAnswer::Cancel;
    std::vector<InsertFileAlert> alerts;
    std::vector<CLVErrorCode> errors;
};

// The order of the members matters. The view and the document are constructed before the
// controller that receives their addresses, and the layer exists before the constructor body hands
// it to the document.
struct InsertingDocument {
    InsertingDocument()
    {
        document.setLayers({layer});
        document.setGraphicController(&controller);
        document.setDocLoadPhase(kDocLoadPhaseLoaded);
        document.undoManager().setGroupsByEvent(false);
        CLVPagesSpec pages = document.pagesSpec();
        // Together with the margin of 20 in otherDrawing this gives the expected move of 36 - 20 =
        // 16 on both axes. Changing either margin changes that number in the tests.
        pages.setCanvasMargin(36);
        document.setPagesSpec(pages);
    }
    test::FakeViewHost view;
    CLVDocument document;
    InsertingController controller{&document, &view};
    std::shared_ptr<CLVLayer> layer = std::make_shared<CLVLayer>();
};

struct OtherLayer {
    const char *name;
    LayerState state;
    Rect box;
};

// The document dictionary of a drawing whose canvas margin is 20, each layer holding one box
// named after the layer.
PlistDictionary otherDrawing(const std::vector<OtherLayer> &layers)
{
    test::registerGroupTestKinds();
    CLVDocument other;
    CLVDocument::LayerList list;
    for (const OtherLayer &spec : layers) {
        auto layer = std::make_shared<CLVLayer>();
        layer->setLayerName(QString::fromLatin1(spec.name));
        auto box = test::TestBoxGraphic::make(spec.box);
        box->setNameGraphic(QString::fromLatin1(spec.name));
        layer->insertGraphic(box, 0);
        layer->setLayerLoaded(true);
        list.push_back(layer);
    }
    other.setLayers(list);
    // The loop above adds one layer for each entry in the same order, so index i names the same
    // layer in both lists.
    for (std::size_t i = 0; i < layers.size(); ++i)
        list[i]->setLayerState(layers[i].state);
    CLVPagesSpec pages = other.pagesSpec();
    pages.setCanvasMargin(20);
    other.setPagesSpec(pages);
    // The dictionary is returned by value and is all that remains of the other drawing, whose
    // document ends with this function.
    return other.documentDictionaryForDocumentIncludeLayers(true, FileTypeCode::NativeXML);
}

// How the inserted graphic was moved.
std::vector<Point> insertedMoves(const std::shared_ptr<CLVGraphic> &graphic)
{
    // A null graphic or one of another kind gives an empty list, so a comparison with expected
    // moves fails instead of crashing.
    const auto *box = dynamic_cast<const test::TestBoxGraphic *>(graphic.get());
    return box ? box->moves : std::vector<Point>{};
}

// Keeps the layer's own order, and a graphic without a name adds an empty string, so positions in
// the list match positions in the layer.
QStringList graphicNames(const CLVLayer &layer)
{
    QStringList names;
    for (const std::shared_ptr<CLVGraphic> &graphic : layer.graphics())
        names.append(graphic->nameGraphic().value_or(QString()));
    return names;
}

TEST(DocumentPasteboardInsert, oneLayerGoesToTheActiveLayerMovedByTheMarginDifference)
{
    InsertingDocument target;
    target.document.loadFileGraphicsWithDict(otherDrawing({{"Plan", LayerState::Active, {0, 0, 10, 10}}}));
    EXPECT_TRUE(target.controller.alerts.empty());
    ASSERT_EQ(target.layer->graphics().size(), 1u);
    const std::shared_ptr<CLVGraphic> &inserted = target.layer->graphics().front();
    // The graphic must point to the layer that received it and no longer to the one it was
    // archived from.
    EXPECT_EQ(inserted->graphicLayer(), target.layer.get());
    // A single entry also proves that the move was applied once and not in several steps.
    EXPECT_EQ(insertedMoves(inserted), (std::vector<Point>{{16, 16}}));
    EXPECT_EQ(target.document.layers().size(), 1u);
}

TEST(DocumentPasteboardInsert, severalLayersAskWhereTheyGo)
{
    // The middle layer is Off, which tells the two answers apart: Active Layer leaves its box out,
    // while Additional Layers still brings the layer in.
    const PlistDictionary three = otherDrawing({{"Top", LayerState::Active, {0, 0, 10, 10}},
                                                {"Hidden", LayerState::Off, {0, 0, 10, 10}},
                                                {"Bottom", LayerState::On, {0, 0, 10, 10}}});
    {
        SCOPED_TRACE("Active Layer: the On and Active layers, the last one first");
        InsertingDocument target;
        target.controller.answer = InsertFileAnswer::ActiveLayer;
        target.document.loadFileGraphicsWithDict(three);
        // The question is put once for the whole drawing, not once for each layer.
        ASSERT_EQ(target.controller.alerts.size(), 1u);
        EXPECT_EQ(target.controller.alerts.front().messageText, QStringLiteral("Insert File"));
        EXPECT_EQ(target.controller.alerts.front().buttonTitles,
                  (QStringList{QStringLiteral("Additional Layers"), QStringLiteral("Active Layer"), QStringLiteral("Cancel")}));
        // The other drawing's first layer ends up on top (drawn last).
        EXPECT_EQ(graphicNames(*target.layer), (QStringList{QStringLiteral("Bottom"), QStringLiteral("Top")}));
        ASSERT_FALSE(target.layer->graphics().empty());
        EXPECT_EQ(insertedMoves(target.layer->graphics().back()), (std::vector<Point>{{16, 16}}));
    }
    {
        SCOPED_TRACE("Additional Layers");
        InsertingDocument target;
        target.controller.answer = InsertFileAnswer::AdditionalLayers;
        target.document.loadFileGraphicsWithDict(three);
        // The target's own layer plus all three of the other drawing, the Off one included.
        EXPECT_EQ(target.document.layers().size(), 4u);
        EXPECT_EQ(target.document.layerSelect(), LayerSelectMode::ShowOthers);
        EXPECT_TRUE(target.layer->graphics().empty());
    }
    {
        SCOPED_TRACE("Cancel");
        InsertingDocument target;
        // The answer keeps its default, Cancel, so neither the layer count nor the active layer
        // may change.
        target.document.loadFileGraphicsWithDict(three);
        EXPECT_EQ(target.document.layers().size(), 1u);
        EXPECT_TRUE(target.layer->graphics().empty());
    }
    {
        SCOPED_TRACE("a drawing without layers asks nothing and inserts nothing");
        InsertingDocument target;
        // An empty dictionary has no layers to choose between, so the sheet must stay closed.
        target.document.loadFileGraphicsWithDict(PlistDictionary());
        EXPECT_TRUE(target.controller.alerts.empty());
        EXPECT_TRUE(target.layer->graphics().empty());
    }
}

TEST(DocumentPasteboardInsert, bmpPicturesNeedTheInstalledReader)
{
    InsertingDocument target;
    const QByteArray bmp("BM not really a picture");
    // No reader is installed at this point, so even data with the right first two bytes is
    // refused. The reader is static and shared by all documents, so this holds only if other tests
    // remove theirs.
    EXPECT_FALSE(target.document.loadBMPWithData(bmp));

    std::vector<QByteArray> read;
    // The lambda holds a reference to the local list, so it must be uninstalled before this test
    // ends. A later call would otherwise write to a list that is gone.
    CLVDocument::setBMPImageReader([&read](const QByteArray &data, CLVDocument &) -> std::shared_ptr<CLVGraphic> {
        read.push_back(data);
        if (!data.startsWith("BM"))
            return nullptr;
        return test::TestBoxGraphic::make({0, 0, 4, 4});
    });
    // Set to something other than points so that the change made by a successful placement can be
    // seen. A refused picture must leave the units alone.
    target.layer->clvScale().setUnits(CLVUnits::mm());
    EXPECT_FALSE(target.document.loadBMPWithData(QByteArray("GIF89a")));
    EXPECT_TRUE(target.layer->graphics().empty());
    EXPECT_NE(target.layer->clvScale().units(), CLVUnits::points());
    EXPECT_TRUE(target.document.loadBMPWithData(bmp));
    CLVDocument::setBMPImageReader({});
    // Both the GIF and the BMP data reached the reader, so the document leaves judging the format
    // to it. The call made before installation is not counted.
    EXPECT_EQ(read.size(), 2u);
    EXPECT_EQ(target.layer->graphics().size(), 1u);
    EXPECT_EQ(target.layer->clvScale().units(), CLVUnits::points());
}

// The image kinds' reader, which the programs install: a BMP file becomes an image of its
// picture that keeps the file's bytes; other pictures and broken files place nothing.
TEST(DocumentPasteboardInsert, theImageKindsPlaceABmpAsAnImageOfItsPicture)
{
    const auto encoded = [](const char *format) {
        // The sides differ so that a swapped width and height would be noticed.
        QImage picture(3, 2, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, format);
        return bytes;
    };
    const QByteArray bmp = encoded("BMP");
    CLVDocument::setBMPImageReader(&CLVImage::bmpImageGraphic);
    InsertingDocument target;
    EXPECT_FALSE(target.document.loadBMPWithData(encoded("PNG")));
    // A BMP file begins with a 14-byte file header followed by an information header, so 20 bytes
    // end inside the second one and no picture can be read.
    EXPECT_FALSE(target.document.loadBMPWithData(bmp.left(20)));
    EXPECT_TRUE(target.layer->graphics().empty());
    EXPECT_TRUE(target.document.loadBMPWithData(bmp));
    // Comes before the first ASSERT, because a failing ASSERT leaves the function at once and the
    // static reader would stay installed for later tests.
    CLVDocument::setBMPImageReader({});
    ASSERT_EQ(target.layer->graphics().size(), 1u);
    const auto *image = dynamic_cast<const CLVImage *>(target.layer->graphics().front().get());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->image().size(), QSize(3, 2));
    EXPECT_EQ(image->image().pixelColor(1, 1), QColor(Qt::red));
    // The stored data must equal the file byte for byte, so the picture is not encoded again.
    EXPECT_EQ(image->imageData(), std::optional<QByteArray>(bmp));
}

TEST(DocumentPasteboardInsert, jsonDataReadsLikeThePropertyList)
{
    test::ShownDocument shown;
    auto box = shown.add(test::TestBoxGraphic::make({10, 20, 30, 40}, "box"));
    QByteArray json;
    ASSERT_TRUE(jsonDataWithDictionary(shown.document.dictionaryForGraphics({box}, false), json));
    const std::optional<PlistDictionary> dictionary = shown.document.copeePasteDictionaryFromJSONData(json);
    ASSERT_TRUE(dictionary.has_value());
    EXPECT_EQ(shown.document.graphicsFromDocumentDictionary(*dictionary).size(), 1u);
    // The text breaks off inside an array. Broken and empty input both give no dictionary.
    EXPECT_FALSE(shown.document.copeePasteDictionaryFromJSONData(QByteArray("{ \"GraphicsList\": [")).has_value());
    EXPECT_FALSE(shown.document.copeePasteDictionaryFromJSONData({}).has_value());
}

// A graphic whose dictionary nests deeper than any property list holds, as groups nested
// hundreds deep would.
class DeeplyNestedGraphic : public test::TestBoxGraphic {
public:
    PlistDictionary propertyListWith(const ArchiveWriting &writing) override
    {
        // Starts from the ordinary box's dictionary, so depth is the only thing that can make the
        // copy fail.
        PlistDictionary dictionary = TestBoxGraphic::propertyListWith(writing);
        PlistDictionary inner;
        // Each turn wraps the previous dictionary in an array inside a new dictionary, which adds
        // two levels, so 600 turns give about 1200.
        for (int depth = 0; depth < 600; ++depth) {
            PlistDictionary outer;
            PlistArray members;
            members.append(PlistValue(inner));
            outer.insert(QStringLiteral("Graphics"), PlistValue(members));
            inner = outer;
        }
        dictionary.insert(QStringLiteral("Graphics"), PlistValue(inner));
        return dictionary;
    }
};

TEST(DocumentPasteboardInsert, aCopyNestedTooDeeplyShowsTheCopyError)
{
    InsertingDocument shown;
    auto deep = std::make_shared<DeeplyNestedGraphic>();
    shown.layer->insertGraphic(deep, 0);
    // The failure is reported twice over: the caller gets no data, and the controller is shown one
    // error.
    EXPECT_FALSE(shown.document.documentCopeePasteDataForGraphics({deep}).has_value());
    ASSERT_EQ(shown.controller.errors.size(), 1u);
    EXPECT_EQ(shown.controller.errors.front(), CLVErrorCode::CopyNesting);

    auto plain = test::TestBoxGraphic::make({0, 0, 5, 5});
    shown.layer->insertGraphic(plain, 1);
    // The deep graphic is still in the layer, yet this copy works, so only the graphics passed in
    // are archived. The error count stays at 1.
    EXPECT_TRUE(shown.document.documentCopeePasteDataForGraphics({plain}).has_value());
    EXPECT_EQ(shown.controller.errors.size(), 1u);
}


TEST(DocumentPasteboardInsert, bezierDataTakesTheFirstPathOfTwoOrMoreElements)
{
    auto box = test::TestBoxGraphic::make({0, 0, 5, 5});
    // A lone move is one element, too short to be taken, and the box has no path at all. That is
    // why the first call below finds nothing.
    auto single = test::bezierWithPath("M 1 1");
    auto path = test::bezierWithPath("M 0 0 L 30 0 L 30 20");
    path->setGraphicStyle(test::bezierTestStyle(false, true, 0.1));
    auto later = test::bezierWithPath("M 0 0 L 99 99");
    EXPECT_FALSE(bezierPasteboardDataForGraphics({box, single}).has_value());
    const std::optional<QByteArray> data = bezierPasteboardDataForGraphics({box, single, path, later});
    ASSERT_TRUE(data.has_value());
    const std::optional<BezierPath> dragged = bezierPathFromPasteboardData(*data);
    ASSERT_TRUE(dragged.has_value());
    EXPECT_EQ(dragged->elementCount(), 3);
    // These are the bounds of the second Bezier path. The later one would reach 99, so the search
    // stops at the first path that fits.
    EXPECT_EQ(dragged->bounds(), (Rect{0, 0, 30, 20}));
    // Thinner lines travel at the smallest width a drag shows.
    EXPECT_DOUBLE_EQ(dragged->lineWidth(), kBezierPasteboardMinLineWidth);
    EXPECT_EQ(dragged->lineCapStyle(), LineCap::Butt);
    // The data is itself a property list, which carries the colour beside the path.
    const PlistDictionary stored = plistFromData(*data).toDictionary();
    EXPECT_TRUE(stored.value(QString::fromLatin1(kBezierPasteboardColorKey)).isDictionary());
    EXPECT_FALSE(bezierPathFromPasteboardData(QByteArray("not a property list")).has_value());
}

} // namespace
} // namespace velloran

/*
 * Runs convertToImageWithCacheImage() from a drawn graphic to the image graphic that replaces it.
 * TwoToneGraphic is the source, whose two colours show which way up the snapshot is, and
 * PictureGraphic is registered as the image kind and records what the conversion hands it. The
 * fixture registers that kind before its first test and connects document, controller and view;
 * the controller supplies the zoom that the conversion divides out. A graphic needs its document
 * set before converting for that zoom to apply, and the last test covers graphics that have none.
 */
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"
#include "model/roles/ImageRole.h"
#include "model/graphic/CLVGraphicClass.h"
#include "platform/GraphicsContext.h"
#include "support/FakeViewHost.h"

#include <gtest/gtest.h>

#include <QBuffer>

namespace velloran {
namespace {

// Writing and loading share these keys, so a change here affects both directions at once.
const QString kPictureKey = QStringLiteral("Picture");
const QString kPlaceKey = QStringLiteral("Place");

// An image kind: its geometric bounds are the image's size placed at its point, scaled by the
// transforms it was given.
class PictureGraphic : public CLVGraphic, public ImageRole {
public:
    // The static local is built on the first call and lives until the program ends, so the
    // registry and derived kinds can refer to it at any time.
    static const CLVGraphicClass &staticGraphicClass()
    {
        static const CLVGraphicClass graphicClass{.name = kCLVImageClassName,
                                                  .superclass = &CLVGraphic::staticGraphicClass(),
                                                  .make = makeGraphicOfKind<PictureGraphic>,
                                                  .makeWithGraphic = [](const CLVGraphic &from) {
                                                      // Builds a picture out of a graphic of another kind,
                                                      // going through the converting constructor below.
                                                      return std::shared_ptr<CLVGraphic>(
                                                          std::make_shared<PictureGraphic>(from));
                                                  }, .kindFacts = kindFacts(KindFact::Picture)};
        return graphicClass;
    }
    PictureGraphic() = default;
    // The base takes over what it needs from the other graphic. Image, place and source stay empty
    // until their setters are called.
    explicit PictureGraphic(const CLVGraphic &from) : CLVGraphic(ConvertFrom::Graphic, from) {}
    const CLVGraphicClass &graphicClass() const override { return staticGraphicClass(); }
    GraphicRole *roleFor(RoleId id) override
    {
        // Answers for the image role alone and leaves all other roles to the base, which keeps
        // them available.
        return id == RoleId::Image ? roleAs<ImageRole>(this) : CLVGraphic::roleFor(id);
    }
    void setImage(QImage newImage) override { image = std::move(newImage); }
    // Reads the size of the current image, so setImage() has to come first; with a null image the
    // place would be 0 by 0. One pixel counts as one point here.
    void setImagePoint(Point point) override { place = {point, {double(image.width()), double(image.height())}}; }
    void setSourceGraphic(std::shared_ptr<CLVGraphic> newSource) override { source = std::move(newSource); }
    Rect generateHiddenBounds() override
    {
        setHiddenBounds(place);
        // Without the flag the stored rectangle would count as stale and be generated again at the
        // next read.
        setHiddenBoundsValid(true);
        return place;
    }
    void transformGraphic(const CLVAffineTrans &transform) override
    {
        // Two opposite corners are enough for moves and scalings, which keep the sides parallel to
        // the axes.
        const Point a = transform.transformPoint(place.origin);
        const Point b = transform.transformPoint({place.maxX(), place.maxY()});
        place = Rect{a.x, a.y, b.x - a.x, b.y - a.y};
    }
    void moveBy(double dx, double dy) override { place.origin = {place.origin.x + dx, place.origin.y + dy}; }
    PlistDictionary propertyListWith(const ArchiveWriting &writing) override
    {
        PlistDictionary dictionary = CLVGraphic::propertyListWith(writing);
        QByteArray png;
        // The buffer writes straight into `png`, so the image is encoded in memory without a file.
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        dictionary.insert(kPictureKey, PlistValue::data(png));
        // Written as x, y, width, height with single spaces, the order and separator that the
        // loader relies on.
        dictionary.insert(kPlaceKey, PlistValue::string(QStringLiteral("%1 %2 %3 %4")
                                                             .arg(place.minX())
                                                             .arg(place.minY())
                                                             .arg(place.size.width)
                                                             .arg(place.size.height)));
        return dictionary;
    }
    void loadPropertyListRepresentation(const PlistDictionary &propertyList) override
    {
        CLVGraphic::loadPropertyListRepresentation(propertyList);
        image.loadFromData(propertyList.value(kPictureKey).toData(), "PNG");
        const QStringList parts = propertyList.value(kPlaceKey).toString().split(QLatin1Char(' '));
        // If the entry is missing or has another number of parts, the place keeps the value it
        // had.
        if (parts.size() == 4)
            place = {parts[0].toDouble(), parts[1].toDouble(), parts[2].toDouble(), parts[3].toDouble()};
    }

    QImage image;
    Rect place;
    std::shared_ptr<CLVGraphic> source;
};

// Red over blue, filling its bounds.
class TwoToneGraphic : public CLVGraphic {
public:
    explicit TwoToneGraphic(const Rect &box) : box(box) {}
    Rect generateHiddenBounds() override
    {
        setHiddenBounds(box);
        setHiddenBoundsValid(true);
        return box;
    }
    // Returning the box itself leaves no margin for a line, so at 100 percent the snapshot has
    // exactly the box's size in pixels.
    Rect generateVisibleBounds() override
    {
        setVisibleBounds(box);
        setVisibleBoundsValid(true);
        return box;
    }
    // Paints into whichever context is current, so the caller has to make one current first. The
    // clip rectangle, colour change and last argument play no part in the result.
    void drawWithRect(const Rect &, const CLVColorModification *, int) override
    {
        GraphicsContext *context = GraphicsContext::current();
        context->setFillColor({1, 0, 0, 1});
        // Red takes the half with the smaller y, which is the upper one in these flipped
        // coordinates.
        context->fillRect({box.origin.x, box.origin.y, box.size.width, box.size.height / 2});
        context->setFillColor({0, 0, 1, 1});
        context->fillRect({box.origin.x, box.midY(), box.size.width, box.size.height / 2});
    }
    Rect box;
};

class WideView : public test::FakeViewHost {
public:
    // Large enough to contain the fixture's boxes, so their snapshots are not cut off at the edge
    // of the view.
    Rect documentVisibleRect() const override { return {0, 0, 500, 500}; }
};

class ZoomedController : public test::FakeDocumentController {
public:
    using FakeDocumentController::FakeDocumentController;
    double zoomPercent() const override { return zoom; }
    // Public so that a test can change the zoom after the fixture has set everything up.
    double zoom = 100;
};

class GraphicCacheImageConversionTest : public ::testing::Test {
protected:
    // Once for the whole suite, and before any conversion has to look up the image kind.
    static void SetUpTestSuite() { registerGraphicClass(PictureGraphic::staticGraphicClass()); }
    GraphicCacheImageConversionTest() { document.setGraphicController(&controller); }

    WideView view;
    CLVDocument document;
    // Declared last because it takes the addresses of the document and the view: it is built after
    // them and destroyed before them.
    ZoomedController controller{&document, &view};
};

TEST_F(GraphicCacheImageConversionTest, AnImageGraphicShowsTheGraphicUpright)
{
    auto graphic = std::make_shared<TwoToneGraphic>(Rect{20, 30, 40, 60});
    graphic->setGraphicDocument(&document);
    const CLVGraphic::GraphicList converted = graphic->convertToImageWithCacheImage();
    ASSERT_EQ(converted.size(), 1u);
    // The cast succeeds only if the conversion made its result through the registered class.
    auto *picture = dynamic_cast<PictureGraphic *>(converted[0].get());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->place, (Rect{20, 30, 40, 60}));
    ASSERT_EQ(picture->image.size(), QSize(40, 60));
    // Rows 2 and 57 of 60 lie near the two ends, so an upside-down snapshot would swap the
    // colours.
    EXPECT_EQ(picture->image.pixelColor(20, 2), QColor(255, 0, 0));
    EXPECT_EQ(picture->image.pixelColor(20, 57), QColor(0, 0, 255));
    EXPECT_EQ(picture->source, graphic);
    EXPECT_EQ(picture->graphicDocument(), &document);
    // The snapshot was a working copy: the picture owns the image now and the source graphic holds
    // none.
    EXPECT_TRUE(graphic->graphicCacheImage().isNull());
}

TEST_F(GraphicCacheImageConversionTest, TheZoomIsTakenOutAboutTheCentre)
{
    controller.zoom = 200;
    auto graphic = std::make_shared<TwoToneGraphic>(Rect{20, 30, 40, 60});
    graphic->setGraphicDocument(&document);
    const CLVGraphic::GraphicList converted = graphic->convertToImageWithCacheImage();
    ASSERT_EQ(converted.size(), 1u);
    // At 200 percent the size is halved about the centre (40, 60): 40 by 60 becomes 20 by 30, and
    // the origin moves to (40 - 10, 60 - 15) = (30, 45).
    EXPECT_EQ(static_cast<PictureGraphic &>(*converted[0]).place, (Rect{30, 45, 20, 30}));
}

TEST_F(GraphicCacheImageConversionTest, WithoutADocumentOnlyGraphicsWithAnAreaConvert)
{
    // A height of 0.005 counts as no area, and the answer is an empty list instead of a picture
    // without pixels.
    auto flatShared = std::make_shared<TwoToneGraphic>(Rect{0, 0, 40, 0.005});
    EXPECT_TRUE(flatShared->convertToImageWithCacheImage().empty());
    // There is no document and so no controller to ask for a zoom, yet a box with an area still
    // converts.
    auto solid = std::make_shared<TwoToneGraphic>(Rect{0, 0, 40, 10});
    const CLVGraphic::GraphicList converted = solid->convertToImageWithCacheImage();
    ASSERT_EQ(converted.size(), 1u);
    EXPECT_TRUE(converted[0]->isKindOfClassNamed(kCLVImageClassName));
}

} // namespace
} // namespace velloran

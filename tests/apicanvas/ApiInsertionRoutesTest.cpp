// Inserting through the automation interface: shapes of every kind, images from Base64 and from
// files (reduced to the pixels needed, or kept byte for byte), a placeholder filled, and bad
// input that changes nothing.
#include "canvas/roles/CanvasModelRoles.h"
#include "ApiCanvasRig.h"
#include "ApiKeepAliveClient.h"
#include "support/HandWrittenPdf.h"


#include "model/image/CLVImage.h"
#include "model/image/CLVPDFImage.h"
#include "model/shapes/arcs/CLVArc.h"
#include "model/shapes/stellate/CLVEquilateralPolygon.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>

#include <future>
#include <numbers>

#include <sys/stat.h>

namespace velloran {
namespace {

using test::ApiCanvasRig;
using test::CurlAnswer;

// Makes a one-colour picture without an alpha channel and encodes it in memory, so the tests need
// no image files. The pixel size is exactly the one asked for, which the size checks below depend
// on.
QByteArray insertionPng(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    // The buffer writes straight into bytes, so the encoded picture is there once save returns.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A PNG whose header claims the size: nothing past the header is read before the size is refused.
QByteArray insertionPngClaiming(quint32 width, quint32 height)
{
    // Starts from a real 1 by 1 picture so that everything except the claimed size is well formed.
    QByteArray bytes = insertionPng(1, 1, Qt::red);
    // A PNG begins with an 8-byte signature, then the header chunk's 4-byte length and 4-byte
    // type, which puts the width at offset 16 and the height at 20. Both are stored with the
    // highest byte first: 60000 is 0xEA60 and becomes 00 00 EA 60.
    for (int i = 0; i < 4; ++i) {
        bytes[16 + i] = char((width >> (24 - 8 * i)) & 0xff);
        bytes[20 + i] = char((height >> (24 - 8 * i)) & 0xff);
    }
    // The header's CRC over its type and data.
    quint32 crc = 0xffffffffU;
    // Covers offsets 12 to 28: the 4 bytes of the chunk type and its 13 bytes of data. The length
    // field in front of them is not part of the checksum.
    for (int i = 12; i < 29; ++i) {
        crc ^= quint8(bytes[i]);
        // One round per bit, lowest first. Subtracting the low bit from 0 gives a mask of all ones
        // when the bit is set and of zeros otherwise, so the polynomial is applied only when a 1
        // is shifted out.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320U & (0U - (crc & 1U)));
    }
    crc ^= 0xffffffffU;
    // The checksum follows the data at offset 29, again with the highest byte first. Left stale,
    // it could get the picture refused as corrupt, and the size limit would go untested.
    for (int i = 0; i < 4; ++i)
        bytes[29 + i] = char((crc >> (24 - 8 * i)) & 0xff);
    return bytes;
}

// Takes a QJsonObject so that callers can write the body as a braced list of pairs, with paths and
// Base64 text escaped properly by Qt.
QByteArray insertionBody(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// Adds two helpers to the rig: one to reach the graphic just inserted, one to set up something to
// be filled.
class ApiInsertion : public ApiCanvasRig {
protected:
    // The last graphic in the layer is the one inserted last. The pointer does not own it, so
    // fetch it again after each insertion and do not keep it past an undo or a deletion.
    CLVGraphic *topGraphic() const { return layer->graphics().back().get(); }
    // A named rectangle put in without an undo step, to be filled.
    std::shared_ptr<CLVGraphic> addPlaceholder(const QString &name, const Rect &bounds, const QString &uuid)
    {
        auto slot = test::rigRectangle(name, bounds, uuid);
        // Registration is off only around the insertion, so undoSteps still counts just what the
        // requests do. It has to be switched on again before any request, or the fill's own step
        // would not be recorded.
        document->undoManager().disableUndoRegistration();
        document->addGraphic(slot);
        document->undoManager().enableUndoRegistration();
        return slot;
    }
};

TEST_F(ApiInsertion, everyShapeKindIsMade)
{
    // A null type means that the row checks only that the shape is made, not what the reply calls
    // it.
    struct Case {
        const char *body;
        int status;
        const char *type;
    };
    // Shape and figure names are matched without regard to case. The type in the reply is the
    // model's own name and need not resemble the request: a fitted curve answers
    // continuous-bezier, a polyline answers path, and the direction stands last in triangle-down
    // but first in left-box-arrow.
    const Case cases[] = {
        {R"({"shape": "RECTANGLE", "bounds": {"x": 0, "y": 0, "width": 100, "height": 50}})", 201, "rectangle"},
        {R"({"shape": "rounded-rectangle", "cornerRadius": 8, "bounds": {"x": 0, "y": 0, "width": 100, "height": 50}})", 201, "rounded-rectangle"},
        {R"({"shape": "oval", "bounds": {"x": 0, "y": 0, "width": 100, "height": 50}})", 201, "oval"},
        {R"({"shape": "arc", "clockwise": 0, "bounds": {"x": 0, "y": 0, "width": 200, "height": 100}})", 201, "arc"},
        {R"({"shape": "arc", "arcType": "pie", "bounds": {"x": 0, "y": 0, "width": 20, "height": 20}})", 201, nullptr},
        {R"({"shape": "polygon", "sides": 6, "bounds": {"x": 0, "y": 0, "width": 100, "height": 100}})", 201, "equilateral-polygon"},
        {R"({"shape": "text-box", "string": "Hello", "bounds": {"x": 0, "y": 0, "width": 100, "height": 50}})", 201, nullptr},
        {R"({"shape": "line", "start": {"x": 0, "y": 0}, "end": {"x": 50, "y": 20}})", 201, nullptr},
        {R"({"shape": "path", "nodes": [{"point": [0, 0]}, {"point": [40, 10]}, {"point": [10, 40]}], "closed": true})", 201, nullptr},
        {R"({"shape": "fit", "points": [[0, 0], [30, 20], [60, 0], [90, 20]]})", 201, "continuous-bezier"},
        {R"({"shape": "polyline", "points": [{"x": 0, "y": 0}, {"x": 10, "y": 10}, {"x": 20, "y": 0}]})", 201, "path"},
        {R"({"shape": "Conduit", "thickness": 6, "nodes": [{"point": [0, 0]}, {"point": [80, 0]}, {"point": [80, 40]}]})", 201, "conduit"},
        // Diagram boxes of the chart shapes the program has.
        {R"({"shape": "diagram-box", "figure": "triangle", "direction": "down", "bounds": {"x": 0, "y": 0, "width": 60, "height": 40}})", 201, "triangle-down"},
        {R"({"shape": "diagram-box", "figure": "Box-Arrow", "direction": "left", "bounds": {"x": 0, "y": 0, "width": 60, "height": 40}})", 201, "left-box-arrow"},
        {R"({"shape": "diagram-box", "figure": "trapezoid", "direction": "up", "bounds": {"x": 0, "y": 0, "width": 60, "height": 40}})", 201, "up-trapezoid"},
        {R"({"shape": "diagram-box", "figure": "tear-off", "direction": "right", "bounds": {"x": 0, "y": 0, "width": 60, "height": 40}})", 201, "right-tear-off"},
        {R"({"shape": "diagram-box", "figure": "Fat-Arrow", "direction": "up", "bounds": {"x": 0, "y": 0, "width": 20, "height": 20}})", 201, "up-fat-arrow"},
        {R"({"shape": "diagram-box", "figure": "flame", "direction": "left", "bounds": {"x": 0, "y": 0, "width": 60, "height": 40}})", 201, "left-flame-arrow"},
        {R"({"shape": "diagram-box", "figure": "mushroom", "direction": "right", "bounds": {"x": 0, "y": 0, "width": 60, "height": 40}})", 201, "right-mushroom"},
        {R"({"shape": "diagram-box", "figure": "nose", "direction": "down", "bounds": {"x": 0, "y": 0, "width": 60, "height": 40}})", 201, "down-nose-rect"},
        {R"({"shape": "diagram-box", "figure": "drum", "direction": "down", "bounds": {"x": 0, "y": 0, "width": 60, "height": 40}})", 201, "down-drum"},
        {R"({"shape": "diagram-box", "figure": "Brace", "direction": "up", "bounds": {"x": 0, "y": 0, "width": 20, "height": 20}})", 201, "up-brace"},
    };
    int steps = 0;
    for (const Case &c : cases) {
        const std::size_t before = layer->graphics().size();
        const CurlAnswer answer = request("POST", layerPath(QStringLiteral("/shapes")), QByteArray(c.body));
        EXPECT_EQ(answer.status, c.status) << c.body << " answered " << answer.body.constData();
        if (c.status != 201) {
            EXPECT_EQ(object(answer).value(QStringLiteral("error")).toString(), QStringLiteral("Could not construct the requested shape"));
            EXPECT_EQ(layer->graphics().size(), before);
            continue;
        }
        // Counted along with the table, so a new row needs no change to the undo check at the end.
        ++steps;
        // Stops the test if nothing was added, because topGraphic would then be an earlier graphic
        // and the checks below would describe the wrong one.
        ASSERT_EQ(layer->graphics().size(), before + 1) << c.body;
        EXPECT_EQ(object(answer).value(QStringLiteral("graphicUUID")).toString(), *topGraphic()->graphicUUID());
        if (c.type) {
            EXPECT_EQ(object(answer).value(QStringLiteral("type")).toString(), QLatin1String(c.type)) << c.body;
        }
        EXPECT_EQ(document->undoManager().undoActionName(), QStringLiteral("Add Shape"));
        EXPECT_FALSE(topGraphic()->clvTransfer()) << c.body << " carries no transfer rules";
    }
    // Nothing is undone in the loop, so the total also shows that insertions made in quick
    // succession are not merged into one step.
    EXPECT_EQ(undoSteps(), steps) << "one undo step per insertion";
}

// A new shape goes into a paste as a drawn one does: at its own size and place, not sized to
// the visible canvas and centred there.
TEST_F(ApiInsertion, aNewShapeKeepsItsSizeWhenPasted)
{
    const CurlAnswer answer = request("POST", layerPath(QStringLiteral("/shapes")),
                                      R"({"shape": "rectangle", "bounds": {"x": 0, "y": 0, "width": 10, "height": 10}})");
    ASSERT_EQ(answer.status, 201) << answer.body.constData();
    // Writes the graphic out as a property list, wraps it the way a pasteboard holds graphics, and
    // hands it to the view's paste code directly, so the system clipboard is not involved. The
    // result is returned as a shared pointer to the new last graphic.
    const auto pasteOf = [this](CLVGraphic &graphic) {
        PlistArray list;
        list.append(PlistValue(graphic.propertyListRepresentation()));
        PlistDictionary pasteboard;
        pasteboard.insert(QStringLiteral("GraphicsList"), PlistValue(std::move(list)));
        EXPECT_TRUE(view->modelRoles().addGraphicsWithArrayOfPropertyLists(pasteboard));
        return layer->graphics().back();
    };
    // Taken before pasting, because afterwards topGraphic is the pasted copy and the comparison
    // would be of that copy with itself.
    const Rect made = topGraphic()->hiddenBounds();
    const std::shared_ptr<CLVGraphic> pasted = pasteOf(*topGraphic());
    const Rect placed = pasted->hiddenBounds();
    EXPECT_NEAR(placed.size.width, made.size.width, 0.01);
    EXPECT_NEAR(placed.size.height, made.size.height, 0.01);
    EXPECT_FALSE(pasted->clvTransfer());
    // The same paste with the rig's own box, which was not made by a request, as a reference for
    // how an ordinary graphic behaves.
    const std::shared_ptr<CLVGraphic> plain = pasteOf(*box);
    EXPECT_NEAR(plain->hiddenBounds().size.width, box->hiddenBounds().size.width, 0.01);
}

// The requested bounds normally enclose the painted shape, stroke included, so the path has to be
// inset by half the stroke width.
TEST_F(ApiInsertion, theStrokeIsInsideTheBoundsUnlessThePathIsAskedFor)
{
    const QByteArray painted = R"({"shape": "rectangle", "style": {"stroke": {"width": 10, "color": "#000000"}},
                                   "bounds": {"x": 0, "y": 0, "width": 100, "height": 50}})";
    CurlAnswer answer = request("POST", layerPath(QStringLiteral("/shapes")), painted);
    ASSERT_EQ(answer.status, 201) << answer.body.constData();
    EXPECT_EQ(object(answer).value(QStringLiteral("style")).toObject().value(QStringLiteral("stroke")).toObject().value(QStringLiteral("width")).toDouble(), 10);
    // hiddenBounds measures the path without its stroke. With a stroke of 10 the path is inset by
    // 5 on each side, so it starts at 5 and is 100 - 2 * 5 = 90 wide.
    const Rect outline = topGraphic()->hiddenBounds();
    EXPECT_NEAR(outline.minX(), 5, 1e-9);
    EXPECT_NEAR(outline.width(), 90, 1e-9);

    answer = request("POST", layerPath(QStringLiteral("/shapes")),
                     R"({"shape": "rectangle", "sizeMode": "PATH", "style": {"stroke": {"width": 10}}, "bounds": {"x": 0, "y": 0, "width": 100, "height": 50}})");
    ASSERT_EQ(answer.status, 201);
    // In path mode the same stroke of 10 is left out of the reckoning: the path takes the bounds
    // as given and the paint reaches 5 points beyond them.
    EXPECT_NEAR(topGraphic()->hiddenBounds().minX(), 0, 1e-9);
    EXPECT_NEAR(topGraphic()->hiddenBounds().height(), 50, 1e-9);

    // A stroke so wide the inset would leave nothing keeps the bounds asked for.
    EXPECT_EQ(request("POST", layerPath(QStringLiteral("/shapes")),
                      R"({"shape": "oval", "style": {"stroke": {"width": 500}}, "bounds": {"x": 0, "y": 0, "width": 100, "height": 50}})")
                  .status,
              201);
}

TEST_F(ApiInsertion, arcsAndPolygonsTakeTheirCentreRadiusAndCountFromTheBody)
{
    // The bounds are deliberately not square, so that centre and radius can be told apart: the
    // centre is the middle (100, 50) and the radius is half the shorter side, 50.
    CurlAnswer answer = request("POST", layerPath(QStringLiteral("/shapes")),
                                R"({"shape": "arc", "clockwise": 0, "startAngle": 90, "bounds": {"x": 0, "y": 0, "width": 200, "height": 100}})");
    ASSERT_EQ(answer.status, 201) << answer.body.constData();
    auto *arc = dynamic_cast<CLVArc *>(topGraphic());
    ASSERT_TRUE(arc);
    EXPECT_NEAR(arc->centerArc().x, 100, 1e-9);
    EXPECT_NEAR(arc->centerArc().y, 50, 1e-9);
    EXPECT_NEAR(arc->radiusArc(), 50, 1e-9);
    // Angles are degrees in the request and radians in the model, so 90 becomes pi / 2.
    EXPECT_NEAR(arc->startAngleArc(), std::numbers::pi / 2, 1e-9);
    EXPECT_NEAR(arc->endAngleArc(), 330 * std::numbers::pi / 180, 1e-9) << "an angle not given keeps the new arc's";
    // The body gives the number 0, not false; it has to be read as a flag.
    EXPECT_FALSE(arc->clockwiseArc());

    // 7.8 would round to 8, so the expected 7 shows that the fraction is cut off. By the same rule
    // 2.9 sides count as 2 and are refused in the table of bad input further down.
    answer = request("POST", layerPath(QStringLiteral("/shapes")), R"({"shape": "polygon", "sides": 7.8, "bounds": {"x": 0, "y": 0, "width": 60, "height": 60}})");
    ASSERT_EQ(answer.status, 201) << answer.body.constData();
    auto *polygon = dynamic_cast<CLVEquilateralPolygon *>(topGraphic());
    ASSERT_TRUE(polygon);
    EXPECT_EQ(polygon->sidesStellate(), 7) << "a count is read as an integer";
}

// The rig already has a graphic named Box. Names serve as addresses in these routes, so a second
// Box is a conflict unless the request allows the name to be changed.
TEST_F(ApiInsertion, aTakenNameIsRefusedBeforeInsertionUnlessNumbered)
{
    const QByteArray body = R"({"shape": "rectangle", "name": "Box", "bounds": {"x": 0, "y": 0, "width": 10, "height": 10}})";
    const std::size_t before = layer->graphics().size();
    CurlAnswer answer = request("POST", layerPath(QStringLiteral("/shapes")), body);
    EXPECT_EQ(answer.status, 409);
    // The name is checked before the shape goes in, so there is neither a graphic to remove nor a
    // step to undo.
    EXPECT_EQ(layer->graphics().size(), before);
    EXPECT_EQ(undoSteps(), 0);

    answer = request("POST", layerPath(QStringLiteral("/shapes")),
                     R"({"shape": "rectangle", "name": "Box", "uniquify": "true", "bounds": {"x": 0, "y": 0, "width": 10, "height": 10}})");
    ASSERT_EQ(answer.status, 201) << answer.body.constData();
    // Only the start of the name is fixed, so the way the number is appended can change without
    // breaking the test. The flag arrives as the string "true" and is accepted.
    EXPECT_NE(object(answer).value(QStringLiteral("nameGraphic")).toString(), QStringLiteral("Box"));
    EXPECT_TRUE(object(answer).value(QStringLiteral("nameGraphic")).toString().startsWith(QStringLiteral("Box")));
}

TEST_F(ApiInsertion, imagesArriveByBase64AndByPathReducedOnlyWhenTooLarge)
{
    // Small enough that no reduction applies, so the original file has to come through untouched.
    const QByteArray small = insertionPng(40, 20, Qt::red);
    CurlAnswer answer = request("POST", layerPath(QStringLiteral("/images")),
                                insertionBody({{QStringLiteral("imageBase64"), QString::fromLatin1(small.toBase64())},
                                               {QStringLiteral("x"), 10}, {QStringLiteral("y"), 20}, {QStringLiteral("name"), QStringLiteral("Logo")}}));
    ASSERT_EQ(answer.status, 201) << answer.body.constData();
    auto *image = dynamic_cast<CLVImage *>(topGraphic());
    ASSERT_TRUE(image);
    ASSERT_TRUE(image->imageData());
    // Compares the encoded file and not only the pixels: decoding and saving it again could look
    // the same and still fail here.
    EXPECT_EQ(*image->imageData(), small) << "a picture small enough keeps its bytes";
    EXPECT_EQ(image->nameGraphic(), QStringLiteral("Logo"));
    EXPECT_NEAR(image->hiddenBounds().minX(), 10, 1e-9);
    EXPECT_NEAR(image->hiddenBounds().width(), 40, 1e-9) << "no width: one point per pixel";
    EXPECT_EQ(object(answer).value(QStringLiteral("image")).toObject().value(QStringLiteral("bytes")).toInt(), small.size());
    EXPECT_EQ(document->undoManager().undoActionName(), QStringLiteral("Insert Image"));

    // 4000 pixels placed 100 points wide on screen need 100: resampled by 0.025, five halvings
    // (1999, 999, 499, 249, 124 wide) and an interpolation by 0.8 make 99 x 8, a PNG at 72 dpi.
    const QString photo = folder.filePath(QStringLiteral("photo.png"));
    {
        // The inner block closes the file before the request is sent; otherwise part of the
        // picture might still be in the write buffer when the route reads it.
        QFile file(photo);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(insertionPng(4000, 400, Qt::blue));
    }
    answer = request("POST", layerPath(QStringLiteral("/images")),
                     insertionBody({{QStringLiteral("imageBase64"), QString()}, {QStringLiteral("path"), photo},
                                    {QStringLiteral("width"), 100}, {QStringLiteral("quality"), QStringLiteral("Screen")}}));
    ASSERT_EQ(answer.status, 201) << answer.body.constData();
    const QJsonObject meta = object(answer).value(QStringLiteral("image")).toObject();
    EXPECT_EQ(meta.value(QStringLiteral("pixelsWide")).toInt(), 99);
    // The rows lose to rounding as well: 400 times 0.025 would be exactly 10, yet 8 remain. A
    // change to the resampling steps will show up in these two numbers first.
    EXPECT_EQ(meta.value(QStringLiteral("pixelsHigh")).toInt(), 8);
    EXPECT_EQ(meta.value(QStringLiteral("dpi")).toDouble(), 72);
    image = dynamic_cast<CLVImage *>(topGraphic());
    ASSERT_TRUE(image);
    // The size on the page follows the requested width, not the pixels that are left: 99 pixels
    // are spread over 100 points.
    EXPECT_NEAR(image->hiddenBounds().width(), 100, 1e-6);
    EXPECT_EQ(image->image().width(), 99);
    ASSERT_TRUE(image->imageData());
    // The reduced picture has been encoded anew, so its data has to begin with the PNG signature.
    // The letter P is no hexadecimal digit, which ends the escape after 89.
    EXPECT_TRUE(image->imageData()->startsWith("\x89PNG"));
    EXPECT_EQ(undoSteps(), 2);
}

TEST_F(ApiInsertion, pdfDataPlacesItsPagesOnTheirTilesOrOnePageAtThePoint)
{
    // Two pages of 200 by 100 points, each filled with its own colour.
    const QByteArray pdf = test::handWrittenPdf({"1 0 0 rg 0 0 200 100 re f", "0 0 1 rg 0 0 200 100 re f"});
    const QString images = layerPath(QStringLiteral("/images"));
    const QString base64 = QString::fromLatin1(pdf.toBase64());
    const std::size_t before = layer->graphics().size();

    // Neither a page nor a point is given, which asks for all pages, each on its own page of the
    // drawing.
    CurlAnswer answer = request("POST", images, insertionBody({{QStringLiteral("imageBase64"), base64}, {QStringLiteral("name"), QStringLiteral("Plan")}}));
    ASSERT_EQ(answer.status, 201) << answer.body.constData();
    EXPECT_EQ(object(answer).value(QStringLiteral("pageCount")).toInt(), 2);
    const QJsonArray placed = object(answer).value(QStringLiteral("graphics")).toArray();
    // Both sizes are asserted, not merely expected, because the loop below indexes into the two
    // lists.
    ASSERT_EQ(placed.size(), 2);
    ASSERT_EQ(layer->graphics().size(), before + 2);
    const Size pageSize = document->pageSize();
    for (int page = 0; page < 2; ++page) {
        const QJsonObject wire = placed[page].toObject();
        auto *graphic = dynamic_cast<CLVPDFImage *>(layer->graphics()[before + std::size_t(page)].get());
        ASSERT_TRUE(graphic);
        // Page numbers in the model and in the reply count from 0, while the names count from 1:
        // page 0 is called Plan-1.
        EXPECT_EQ(graphic->pageNumber(), page);
        EXPECT_EQ(wire.value(QStringLiteral("pageNumber")).toInt(), page);
        EXPECT_EQ(wire.value(QStringLiteral("graphicUUID")).toString(), graphic->graphicUUID().value_or(QString()));
        EXPECT_EQ(graphic->nameGraphic(), QStringLiteral("Plan-%1").arg(page + 1));
        EXPECT_NEAR(graphic->hiddenBounds().width(), 200, 1e-6);
        EXPECT_NEAR(graphic->hiddenBounds().height(), 100, 1e-6);
    }
    const Point second = layer->graphics()[before + 1]->hiddenBounds().origin;
    // The second page may lie one page width to the right or one page height below, depending on
    // the order in which the drawing numbers its pages. Both are accepted, but not a shift in both
    // directions at once.
    const bool nextTile = (std::abs(second.x - pageSize.width) < 1e-6 && std::abs(second.y) < 1e-6)
                          || (std::abs(second.x) < 1e-6 && std::abs(second.y - pageSize.height) < 1e-6);
    EXPECT_TRUE(nextTile) << "the second page lies on the drawing's second page tile, at " << second.x << ", " << second.y;
    EXPECT_EQ(document->undoManager().undoActionName(), QStringLiteral("Insert PDF"));
    // All pages of one request form a single step, so one undo takes the whole document out again.
    EXPECT_EQ(undoSteps(), 1);

    // One page asked for lies at the point, named as given.
    answer = request("POST", images,
                     insertionBody({{QStringLiteral("imageBase64"), base64}, {QStringLiteral("name"), QStringLiteral("Plan")},
                                    {QStringLiteral("page"), 2}, {QStringLiteral("x"), 30}, {QStringLiteral("y"), 40}}));
    ASSERT_EQ(answer.status, 201) << answer.body.constData();
    auto *single = dynamic_cast<CLVPDFImage *>(topGraphic());
    ASSERT_TRUE(single);
    // The request counts pages from 1 and the model from 0, so "page": 2 is page number 1.
    EXPECT_EQ(single->pageNumber(), 1);
    EXPECT_EQ(single->nameGraphic(), QStringLiteral("Plan"));
    EXPECT_NEAR(single->hiddenBounds().minX(), 30, 1e-6);
    EXPECT_NEAR(single->hiddenBounds().minY(), 40, 1e-6);
    EXPECT_EQ(undoSteps(), 2);

    // Past the last page, or damaged: refused with the reason, nothing changed.
    const struct {
        // The bodies embed Base64 text made at run time, so they are byte arrays and not literals.
        // Page 3 is just past the end; 1e15 does not fit a 32-bit integer and must not wrap round
        // to a page that exists.
        QByteArray body;
        const char *error;
    } refused[] = {
        {insertionBody({{QStringLiteral("imageBase64"), base64}, {QStringLiteral("page"), 3}}), "\"page\" is past the last page of the PDF"},
        {insertionBody({{QStringLiteral("imageBase64"), base64}, {QStringLiteral("page"), 1e15}}), "\"page\" is past the last page of the PDF"},
        {insertionBody({{QStringLiteral("imageBase64"), QString::fromLatin1(QByteArray("%PDF-1.4\n%%EOF\n").toBase64())}}),
         "Could not read the supplied PDF data: it is damaged, empty or locked by a password"},
        {insertionBody({{QStringLiteral("imageBase64"), QString::fromLatin1((QByteArray("%PDF-1.7\n") + QByteArray(300, 'x')).toBase64())}}),
         "Could not read the supplied PDF data: it is damaged, empty or locked by a password"},
    };
    // Taken after the successful insertions, three pages in all, so that it measures only what the
    // refused requests do.
    const std::size_t placedCount = layer->graphics().size();
    for (const auto &r : refused) {
        answer = request("POST", images, r.body);
        EXPECT_EQ(answer.status, 422) << answer.body.constData();
        // A damaged file and a page out of range share the status 422, so the message is what
        // tells a client which of the two went wrong.
        EXPECT_EQ(object(answer).value(QStringLiteral("error")).toString(), QString::fromUtf8(r.error));
    }
    EXPECT_EQ(layer->graphics().size(), placedCount);
    EXPECT_EQ(undoSteps(), 2);
}

TEST_F(ApiInsertion, aPlaceholderIsReplacedByTheFittedImageInOneStep)
{
    const auto slot = addPlaceholder(QStringLiteral("Slot"), Rect(0, 0, 200, 100), QStringLiteral("5A5A5A5A-0000-4000-8000-00000000000A"));
    // Read while the placeholder is still in the layer; once it has been replaced it has no place
    // to report.
    const Index place = slot->graphicLayerIndex();
    const CurlAnswer answer = request("PUT", graphicPath(QStringLiteral("name:Slot/image")),
                                      insertionBody({{QStringLiteral("imageBase64"), QString::fromLatin1(insertionPng(30, 30, Qt::green).toBase64())}}));
    ASSERT_EQ(answer.status, 200) << answer.body.constData();
    // Looked up by the old index and not as the top graphic, because the image has to take the
    // placeholder's position in the stacking order.
    const std::shared_ptr<CLVGraphic> filled = layer->graphics()[std::size_t(place)];
    ASSERT_TRUE(dynamic_cast<CLVImage *>(filled.get()));
    // UUID and name pass to the image, so a client can go on using the same address after the
    // fill.
    EXPECT_EQ(filled->graphicUUID(), slot->graphicUUID());
    EXPECT_EQ(filled->nameGraphic(), QStringLiteral("Slot"));
    // The square picture is scaled until it meets the nearer limit: 200 / 30 across and 100 / 30
    // down, so the height decides and it becomes 100 by 100. The 100 points left over in width are
    // halved, which puts its left edge at 50.
    EXPECT_NEAR(filled->hiddenBounds().width(), 100, 1e-6);
    EXPECT_NEAR(filled->hiddenBounds().minX(), 50, 1e-6) << "centred in the placeholder";
    // The placeholder has left the layer, but slot still owns it, so asking it is allowed.
    EXPECT_FALSE(slot->graphicLayer());
    EXPECT_EQ(document->undoManager().undoActionName(), QStringLiteral("Fill Image"));
    ASSERT_TRUE(document->undoManager().undo());
    // Compares pointers: undo brings back the same object at the same index, not a copy of it.
    EXPECT_EQ(layer->graphics()[std::size_t(place)], slot);

    // Left is a member of a group, and filling works only on a graphic that lies directly in a
    // layer, so the request is refused although the address is valid.
    EXPECT_EQ(request("PUT", graphicPath(QStringLiteral("name:Pair/graphics/name:Left/image")),
                      insertionBody({{QStringLiteral("imageBase64"), QString::fromLatin1(insertionPng(3, 3, Qt::green).toBase64())}}))
                  .status,
              422);
}

// A PDF fills the placeholder with its first page, fitted and centred as a picture would be.
TEST_F(ApiInsertion, aPdfFillsAPlaceholderWithItsFirstPage)
{
    // The slot is square and the page is not, so fitting and centring can both be seen in the
    // result.
    const auto slot = addPlaceholder(QStringLiteral("Sheet"), Rect(0, 0, 200, 200), QStringLiteral("5A5A5A5A-0000-4000-8000-00000000000B"));
    const Index place = slot->graphicLayerIndex();
    const QByteArray pdf = test::handWrittenPdf({"1 0 0 rg 0 0 200 100 re f", "0 0 1 rg 0 0 200 100 re f"});
    const CurlAnswer answer =
        request("PUT", graphicPath(QStringLiteral("name:Sheet/image")), insertionBody({{QStringLiteral("imageBase64"), QString::fromLatin1(pdf.toBase64())}}));
    ASSERT_EQ(answer.status, 200) << answer.body.constData();
    auto *page = dynamic_cast<CLVPDFImage *>(layer->graphics()[std::size_t(place)].get());
    ASSERT_TRUE(page);
    // The body names no page. Where an insertion would place both pages, a fill takes the first
    // one alone, since there is just one slot.
    EXPECT_EQ(page->pageNumber(), 0);
    EXPECT_EQ(page->graphicUUID(), slot->graphicUUID());
    EXPECT_EQ(page->nameGraphic(), QStringLiteral("Sheet"));
    // The page is twice as wide as high: 200 by 100 points, in the middle of the square.
    EXPECT_NEAR(page->hiddenBounds().width(), 200, 0.01);
    EXPECT_NEAR(page->hiddenBounds().height(), 100, 0.01);
    // The page fills the full width of 200 and leaves 200 - 100 = 100 points of height, 50 of them
    // above it.
    EXPECT_NEAR(page->hiddenBounds().minY(), 50, 0.01);
    // The count is 1 because the placeholder itself was added with registration switched off.
    EXPECT_EQ(undoSteps(), 1);
    ASSERT_TRUE(document->undoManager().undo());
    EXPECT_EQ(layer->graphics()[std::size_t(place)], slot);

    // The undo above has put the placeholder back, so the name leads to it again. A fill that
    // fails has to leave it in place and not remove it before the data has been read.
    const CurlAnswer damaged = request("PUT", graphicPath(QStringLiteral("name:Sheet/image")),
                                       insertionBody({{QStringLiteral("imageBase64"), QString::fromLatin1(QByteArray("%PDF-1.4\n%%EOF\n").toBase64())}}));
    EXPECT_EQ(damaged.status, 422);
    EXPECT_EQ(layer->graphics()[std::size_t(place)], slot);
}

TEST_F(ApiInsertion, badInputIsRefusedClearlyAndChangesNothing)
{
    // Opening a pipe for reading normally blocks until something writes to it, and nothing does
    // here. A route that opened the path without looking at its kind would hang the test instead
    // of answering.
    const QString fifo = folder.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // A few bytes that claim 60000 by 60000 pixels, or 3.6 thousand million, which at 4 bytes each
    // would need over 14 gigabytes once decoded.
    const QString huge = QString::fromLatin1(insertionPngClaiming(60000, 60000).toBase64());
    struct Case {
        const char *method;
        QString path;
        QByteArray body;
        int status;
    };
    const QString shapes = layerPath(QStringLiteral("/shapes"));
    const QString images = layerPath(QStringLiteral("/images"));
    // Broadly, 400 is for a body that is malformed or incomplete, 404 for a target or file that
    // does not exist, and 422 for a request that was understood but cannot be carried out. So 2.9
    // sides are a 400, while 1e12 sides are a 422. The coordinate 1e300 is a 422 here although the
    // route that changes a graphic answers it with 400.
    const Case cases[] = {
        {"POST", shapes, "", 400},
        {"POST", shapes, "[1, 2]", 400},
        {"POST", shapes, R"({"bounds": {"x": 0, "y": 0, "width": 1, "height": 1}})", 400},
        {"POST", shapes, R"({"shape": "hexagon"})", 400},
        {"POST", shapes, R"({"shape": "rectangle", "sizeMode": "outline", "bounds": {"x": 0, "y": 0, "width": 1, "height": 1}})", 400},
        {"POST", shapes, R"({"shape": "rectangle", "bounds": {"x": 0, "y": 0, "width": -5, "height": 1}})", 400},
        {"POST", shapes, R"({"shape": "rectangle", "bounds": {"x": 0, "y": 0, "width": "wide", "height": 1}})", 400},
        {"POST", shapes, R"({"shape": "rectangle", "bounds": {"x": 1e300, "y": 0, "width": 1, "height": 1}})", 422},
        {"POST", shapes, R"({"shape": "polygon", "sides": 2.9, "bounds": {"x": 0, "y": 0, "width": 9, "height": 9}})", 400},
        {"POST", shapes, R"({"shape": "polygon", "sides": "6", "bounds": {"x": 0, "y": 0, "width": 9, "height": 9}})", 400},
        {"POST", shapes, R"({"shape": "polygon", "sides": 1e12, "bounds": {"x": 0, "y": 0, "width": 9, "height": 9}})", 422},
        {"POST", shapes, R"({"shape": "arc", "arcType": "chord"})", 422},
        {"POST", shapes, R"({"shape": "line", "start": {"x": 0, "y": 0}})", 400},
        {"POST", shapes, R"({"shape": "polyline", "points": [{"x": 0, "y": 0}, 3, 4]})", 400},
        {"POST", shapes, R"({"shape": "path", "nodes": [{"point": [0, 0]}]})", 400},
        {"POST", shapes, R"({"shape": "fit", "points": [[0, 0], "x"]})", 400},
        {"POST", QStringLiteral("/v1/drawings/%1/layers/00000000-0000-4000-8000-000000000000/shapes").arg(test::kRigDrawingUUID),
         R"({"shape": "rectangle", "bounds": {"x": 0, "y": 0, "width": 1, "height": 1}})", 404},
        {"POST", images, R"({"imageBase64": "!!!A!!!"})", 400},
        {"POST", images, R"({"name": "nothing"})", 400},
        {"POST", images, insertionBody({{QStringLiteral("path"), folder.filePath(QStringLiteral("missing.png"))}}), 404},
        {"POST", images, insertionBody({{QStringLiteral("path"), fifo}}), 422},
        {"POST", images, insertionBody({{QStringLiteral("path"), folder.path()}}), 422},
        {"POST", images, insertionBody({{QStringLiteral("imageBase64"), huge}}), 422},
        {"POST", images, insertionBody({{QStringLiteral("imageBase64"), QStringLiteral("SGVsbG8gd29ybGQ=")}}), 422},
        {"POST", images, insertionBody({{QStringLiteral("imageBase64"), QString::fromLatin1(QByteArray("%PDF-1.4\n%%EOF\n").toBase64())}}), 422},
        {"POST", images, R"({"imageBase64": "iVBORw0KGgo=", "page": 2.5})", 400},
        {"POST", images, R"({"imageBase64": "iVBORw0KGgo=", "page": "2"})", 400},
        {"PUT", graphicPath(QStringLiteral("name:Box/image")), R"({"quality": "print"})", 400},
        {"PUT", graphicPath(QStringLiteral("name:Nobody/image")), R"({"imageBase64": "iVBORw0KGgo="})", 404},
    };
    for (const Case &c : cases) {
        // Counted afresh for each row, so a failure points at the request that caused it.
        const std::size_t before = layer->graphics().size();
        const CurlAnswer answer = request(c.method, c.path, c.body);
        EXPECT_EQ(answer.status, c.status) << c.body.constData() << " answered " << answer.body.constData();
        // Each refusal must explain itself; the wording is left open here.
        EXPECT_FALSE(object(answer).value(QStringLiteral("error")).toString().isEmpty()) << c.body.constData();
        EXPECT_EQ(layer->graphics().size(), before) << c.body.constData();
    }
    // One check after all the rows is enough, since a step left by any of them would still be
    // counted.
    EXPECT_EQ(undoSteps(), 0);

    // A locked layer refuses unless forced.
    layer->setLayerLock(true);
    const QByteArray rectangle = R"({"shape": "rectangle", "bounds": {"x": 0, "y": 0, "width": 5, "height": 5}})";
    EXPECT_EQ(request("POST", shapes, rectangle).status, 423);
    EXPECT_EQ(request("POST", shapes + QStringLiteral("?force=true"), rectangle).status, 201);
}

// Each client adds a shape and deletes it again over a connection of its own, so the requests of
// four threads interleave on one drawing. Any lost, doubled or misdirected change shows up in the
// final counts.
TEST_F(ApiInsertion, fourClientsInsertingAndDeletingLeaveTheDrawingAsTheyFoundIt)
{
    constexpr int kClients = 4;
    constexpr int kShapesEach = 500;
    const std::size_t before = layer->graphics().size();
    // Shared by reference between all the client threads, which only read it.
    const QByteArray shapes = layerPath(QStringLiteral("/shapes")).toLatin1();
    // Read once on the test's own thread and copied into the lambda, so the client threads do not
    // touch the server object.
    const std::uint16_t port = server->port();
    // Returns the number of complete rounds. The client's number sets the x position, 10 points
    // apart for shapes 5 wide, so the clients do not draw over one another.
    const auto client = [&shapes, port](int number) {
        test::ApiKeepAliveClient connection(port, test::kRigToken.toLatin1());
        int done = 0;
        for (int i = 0; i < kShapesEach; ++i) {
            const QByteArray body = "{\"shape\": \"rectangle\", \"bounds\": {\"x\": " + QByteArray::number(number * 10) + ", \"y\": "
                                    + QByteArray::number(i) + ", \"width\": 5, \"height\": 5}}";
            QByteArray answer;
            // Stopping at the first unexpected status leaves the count below kShapesEach. The
            // failure is then reported on the test's thread, not from inside a client.
            if (connection.send("POST", shapes, body, &answer) != 201)
                break;
            const QByteArray uuid = QJsonDocument::fromJson(answer).object().value(QStringLiteral("graphicUUID")).toString().toLatin1();
            // sizeof counts the terminating zero, so 7 - 1 = 6 characters are cut off. The slash
            // in front of them stays, and the path goes on with graphics/ and the UUID from the
            // reply.
            const QByteArray graphic = shapes.left(shapes.size() - int(sizeof("shapes") - 1)) + "graphics/" + uuid;
            if (connection.send("DELETE", graphic, QByteArray()) != 200)
                break;
            ++done;
        }
        return done;
    };
    // Declared after shapes and therefore destroyed before it. The destructor of a future made by
    // std::async waits for its thread, so no client can outlive the path it refers to, even if the
    // test ends early.
    std::vector<std::future<int>> clients;
    for (int c = 0; c < kClients; ++c)
        clients.push_back(std::async(std::launch::async, client, c));
    // The counts are collected one client at a time, with a limit of 300 seconds passed for each
    // wait, while the others keep running.
    for (std::future<int> &running : clients)
        EXPECT_EQ(test::pumpUntilReady(running, std::chrono::seconds(300)), kShapesEach);
    EXPECT_EQ(layer->graphics().size(), before);
    // An insertion and a deletion are separate steps even when they cancel out: 2 * 4 * 500 =
    // 4000. The undo history must therefore neither merge steps from different clients nor drop
    // old ones within that number.
    EXPECT_EQ(undoSteps(), 2 * kClients * kShapesEach);
}

} // namespace
} // namespace velloran

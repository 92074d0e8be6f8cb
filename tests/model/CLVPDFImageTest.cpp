// Placed PDF pages: the page drawn by pixels (vectors and through a translucent picture), the
// limits between vectors and pictures, page numbers outside the pages, the picture made only when
// asked, the page and equation written and read back, damaged bytes refused; and the equation
// record's annotation read from and written into PDF data.
#include "ModelTestSupport.h"
#include "PagesTestSupport.h"

#include "foundation/CLVError.h"
#include "model/document/CLVDocument.h"
#include "model/document/CLVSharedData.h"
#include "model/graphic/CLVColorModification.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/graphic/DrawsForScreen.h"
#include "model/document/undo/DocumentSwaps.h"
#include "model/image/CLVPDFImage.h"
#include "model/image/LatexitEquation.h"
#include "platform/GraphicsContext.h"
#include "platform/PdfImageRep.h"
#include "platform/TiledPictureDrawing.h"
#include "support/HandWrittenPdf.h"
#include "support/HostilePdfs.h"

#include <QColor>

#include <QBuffer>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

// The graphic drawn alone on a transparent picture of the size, `scale` pixels a point.
QImage pdfImageTestDrawing(CLVPDFImage &image, const CLVColorModification *modification = nullptr,
                           Size size = {200, 100}, double scale = 1)
{
    // The size is in points and the scale multiplies it: 400 x 200 points at 0.5 give a picture of
    // 200 x 100 pixels.
    std::unique_ptr<GraphicsContext> context = GraphicsContext::makeImageContext(size, scale);
    {
        // The context is current just for this block, since drawWithRect takes no context of its
        // own and draws into the current one.
        const GraphicsContextScope scope(*context);
        image.drawWithRect({{0, 0}, size}, modification, 0);
    }
    // Drawing is finished before the picture is taken out of the context.
    context->finish();
    return context->takeImage();
}

TEST(CLVPDFImage, drawsTheChosenPageByPixelsOpaqueOrTranslucent)
{
    const std::shared_ptr<CLVPDFImage> image = CLVPDFImage::pdfImageWithData(handWrittenTwoPagePdf());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pageCount(), 2);
    EXPECT_EQ(image->hiddenBounds(), (Rect{0, 0, 200, 100}));
    EXPECT_EQ(image->image().size(), QSize(200, 100)) << "the picture at one pixel a point";

    const QImage first = pdfImageTestDrawing(*image);
    EXPECT_EQ(first.pixelColor(60, 50), QColor(Qt::red)) << "inside the rectangle, y down from the top";
    EXPECT_EQ(first.pixelColor(5, 5).alpha(), 0) << "outside it the page is clear";
    EXPECT_EQ(first.pixelColor(60, 90).alpha(), 0);
    // Moved and zoomed: the page follows the context's transform.
    image->setImagePoint({200, 100});
    // The page point (60, 50) now lies at (260, 150) in points. At half a pixel a point that is
    // pixel (130, 75).
    const QImage zoomed = pdfImageTestDrawing(*image, nullptr, {400, 200}, 0.5);
    EXPECT_EQ(zoomed.pixelColor(100 + 30, 50 + 25), QColor(Qt::red));
    // Pixel (30, 25) is where the same page point would fall had the page been zoomed but not
    // moved.
    EXPECT_EQ(zoomed.pixelColor(30, 25).alpha(), 0);
    // Back at the origin, so that pixel coordinates below are page coordinates again.
    image->setImagePoint({0, 0});

    // Page 2 through a translucent picture, never drawn opaque before.
    image->setPageNumber(1);
    CLVColorModification halfOpaque;
    halfOpaque.setOnColorMod(true);
    halfOpaque.setOpacityColorMod(0.5);
    // No tint, so the opacity alone decides how the page is drawn.
    halfOpaque.setTintFractionColorMod(0);
    const QColor translucent = pdfImageTestDrawing(*image, &halfOpaque).pixelColor(5, 5);
    // Half of 255 is about 128. The colour itself stays nearly pure blue, because pixelColor gives
    // it with the alpha divided out.
    EXPECT_NEAR(translucent.alpha(), 128, 3);
    EXPECT_GT(translucent.blue(), 200);
    EXPECT_LT(translucent.red(), 20);
    // 0.98 is within the tolerance: vectors, fully opaque.
    halfOpaque.setOpacityColorMod(0.98);
    EXPECT_EQ(pdfImageTestDrawing(*image, &halfOpaque).pixelColor(5, 5), QColor(Qt::blue));
}

TEST(CLVPDFImage, keepsItsPageAndEquationThroughItsStoredForm)
{
    const QByteArray pdf = handWrittenTwoPagePdf();
    const std::shared_ptr<CLVPDFImage> image = CLVPDFImage::pdfImageWithData(pdf);
    ASSERT_TRUE(image);
    // Page numbers count from 0, so this is the second page, whose blue at (5, 5) tells it from
    // the first, clear there.
    image->setPageNumber(1);
    LatexitEquation equation;
    equation.setSourceText(QStringLiteral("x^2"));
    // The equation is given the same bytes as the image, so the check on the written form shows
    // that the second copy is left out.
    equation.setPDFData(pdf);
    image->setLatexitEquation(equation);
    const PlistDictionary written = image->propertyListRepresentation();
    EXPECT_EQ(written.value(QStringLiteral("PageNumber")).toString(), QStringLiteral("1"));
    EXPECT_FALSE(written.value(QStringLiteral("LatexitEquation")).toDictionary().contains(QStringLiteral("pdfData")))
        << "the PDF is stored once";

    // Made by name through the class registry, the way a graphic's class is found from its stored
    // name.
    auto read = std::dynamic_pointer_cast<CLVPDFImage>(graphicClassNamed(QStringLiteral("CLVPDFImage"))->make());
    ASSERT_TRUE(read);
    read->loadPropertyListRepresentation(written);
    EXPECT_EQ(read->pageNumber(), 1);
    EXPECT_EQ(read->pageCount(), 2);
    EXPECT_EQ(read->imageData(), pdf);
    ASSERT_TRUE(read->latexitEquation());
    EXPECT_EQ(read->latexitEquation()->sourceText(), QStringLiteral("x^2"));
    // The written equation had no PDF in it, so reading must hand it the image's own bytes.
    EXPECT_EQ(read->latexitEquation()->pdfData(), pdf) << "the equation takes the image's bytes";
    EXPECT_EQ(pdfImageTestDrawing(*read).pixelColor(5, 5), QColor(Qt::blue));

    const auto copy = std::static_pointer_cast<CLVPDFImage>(read->copyWithZone());
    EXPECT_EQ(copy->pageNumber(), 1);
    EXPECT_EQ(pdfImageTestDrawing(*copy).pixelColor(5, 5), QColor(Qt::blue));
}

TEST(CLVPDFImage, aPageKeptInTheDrawingsSharedDataShowsOnceTheDocumentBuildsIt)
{
    CLVDocument document;
    document.addSharedData(std::make_shared<CLVSharedData>(QStringLiteral("T1"), handWrittenTwoPagePdf()));
    // The stored form has a page number and a tag but no picture bytes. The PDF belongs to the
    // document's shared data under the tag T1.
    PlistDictionary stored;
    stored.insert(QStringLiteral("PageNumber"), PlistValue::string(QStringLiteral("1")));
    stored.insert(QStringLiteral("SharedDataTag"), PlistValue::string(QStringLiteral("T1")));
    auto image = std::make_shared<CLVPDFImage>();
    image->loadPropertyListRepresentation(stored);
    EXPECT_EQ(image->pageCount(), kNotFound) << "no bytes of its own";
    // The graphic has to be in the document before the build, which goes through the document to
    // match its tag with the shared data.
    document.addGraphic(image);
    // The builder is a static hook that the document calls to turn shared data into a page. It is
    // reset straight after the build so that no later test inherits it.
    CLVDocument::setSharedPDFImageBuilder(&CLVPDFImage::buildSharedDataImage);
    document.buildPDFSharedDataImages();
    CLVDocument::setSharedPDFImageBuilder(nullptr);
    // The page number was read while there were no pages to check it against, and it must still
    // apply once they arrive.
    EXPECT_EQ(image->pageCount(), 2);
    EXPECT_EQ(pdfImageTestDrawing(*image).pixelColor(5, 5), QColor(Qt::blue)) << "its page, page 2";
}

TEST(CLVPDFImage, damagedBytesGiveNoPageAndDrawNothing)
{
    const QByteArray pdf = handWrittenTwoPagePdf();
    // Four ways to fail: no bytes, bytes of another kind, a PDF cut off after 40 bytes, and one
    // whose catalogue points to an object 9 that is not in the file.
    for (const QByteArray &bad : {QByteArray(), QByteArray("not a PDF at all"), pdf.left(40),
                                  QByteArray("%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 9 0 R >> endobj\n%%EOF")}) {
        SCOPED_TRACE(bad.left(20).toStdString());
        // The factory answers null for such bytes. Reading a stored form has no such way out, so
        // the graphic made below has to live with them.
        EXPECT_FALSE(CLVPDFImage::pdfImageWithData(bad));
        PlistDictionary stored;
        stored.insert(QStringLiteral("DataImage"), PlistValue::data(bad));
        stored.insert(QStringLiteral("PageNumber"), PlistValue::string(QStringLiteral("0")));
        CLVPDFImage read;
        read.loadPropertyListRepresentation(stored);
        // Either answer means no page to draw: kNotFound where there is no PDF, 0 where there is
        // one without pages.
        EXPECT_EQ(read.pageCount() == kNotFound || read.pageCount() == 0, true);
        EXPECT_EQ(read.generateHiddenBounds(), Rect{});
        // Drawing is still called on the graphic without a page. It must do nothing and leave the
        // pixel clear.
        EXPECT_EQ(pdfImageTestDrawing(read).pixelColor(5, 5).alpha(), 0);
    }
}

// One page of the size, its content padded with a comment so that the whole file is `bytes` long.
QByteArray paddedOnePagePdf(qsizetype bytes)
{
    const QByteArray drawing = "0 0 1 rg 0 0 200 100 re f";
    // Built once without padding, to learn how long the rest of the file is.
    QByteArray pdf = handWrittenPdf({drawing});
    // Two of the 3 bytes are the percent sign and the line break around the filler. The third
    // leaves one byte for a grown number. If the numbers in the file grow by 5 digits, the next
    // attempt is 5 - 1 = 4 bytes too long, and 4 come off the filler.
    const qsizetype padding = bytes - pdf.size() - 3;
    pdf = handWrittenPdf({"%" + QByteArray(padding, 'x') + "\n" + drawing});
    // The stream's length field grew by some digits: take them back out of the comment.
    pdf = handWrittenPdf({"%" + QByteArray(padding - (pdf.size() - bytes), 'x') + "\n" + drawing});
    // The correction holds as long as shortening the filler does not change the digit count again.
    // This check tells if it does.
    EXPECT_EQ(pdf.size(), bytes);
    return pdf;
}

// Switches the modification on and sets opacity and tint. Without a tint colour the default one is
// left in place.
CLVColorModification modificationOf(double opacity, double tint, std::optional<Color> tintColor = std::nullopt)
{
    CLVColorModification modification;
    modification.setOnColorMod(true);
    modification.setOpacityColorMod(opacity);
    modification.setTintFractionColorMod(tint);
    if (tintColor)
        modification.setTintColorColorMod(*tintColor);
    return modification;
}

TEST(CLVPDFImage, drawsVectorsWithinTwoHundredthsAndAPictureBeyond)
{
    const std::shared_ptr<CLVPDFImage> image = CLVPDFImage::pdfImageWithData(handWrittenTwoPagePdf());
    ASSERT_TRUE(image);
    image->setPageNumber(1);
    // Opacity and tint are judged separately: 0.98 with a tint of 0.02 still draws vectors,
    // although both are at their limit, while 0.97 or 0.03 alone is enough for a picture.
    const struct {
        double opacity;
        double tint;
        bool picture;
    } cases[] = {{0.98, 0, false}, {1, 0.02, false}, {0.98, 0.02, false}, {0.97, 0, true}, {1, 0.03, true}};
    for (const auto &row : cases) {
        SCOPED_TRACE(testing::Message() << "opacity " << row.opacity << " tint " << row.tint);
        // Each case draws a copy of an image that has not itself been drawn yet, so a key other
        // than 0 can come from this case alone.
        auto fresh = std::static_pointer_cast<CLVPDFImage>(image->copyWithZone());
        // Red on a blue page: if a tint of 0.02 were applied at all, the exact comparison with
        // blue would fail.
        const CLVColorModification modification = modificationOf(row.opacity, row.tint, Color::srgb(1, 0, 0));
        const QColor drawn = pdfImageTestDrawing(*fresh, &modification).pixelColor(5, 5);
        EXPECT_EQ(fresh->modifiedPagePictureKey() != 0, row.picture);
        if (!row.picture)
            EXPECT_EQ(drawn, QColor(Qt::blue));
        else
            EXPECT_GT(drawn.blue(), 200) << "the page, from its picture";
    }

    // Within 0.02 of the opacity it was made for, with the same tint, the picture is used again;
    // another tint colour makes a new one.
    const CLVColorModification half = modificationOf(0.5, 0.3, Color::srgb(1, 0, 0));
    (void)pdfImageTestDrawing(*image, &half);
    // The key names the picture held at the moment, so an unchanged key shows that it was not made
    // again.
    const qint64 made = image->modifiedPagePictureKey();
    // Opacity and tint fraction are each 0.01 away from the first drawing, inside the tolerance.
    const CLVColorModification near = modificationOf(0.51, 0.31, Color::srgb(1, 0, 0));
    (void)pdfImageTestDrawing(*image, &near);
    EXPECT_EQ(image->modifiedPagePictureKey(), made);
    // The numbers equal those of the drawing before, so the colour alone must cause the new
    // picture.
    const CLVColorModification green = modificationOf(0.51, 0.31, Color::srgb(0, 1, 0));
    (void)pdfImageTestDrawing(*image, &green);
    EXPECT_NE(image->modifiedPagePictureKey(), made);
}

TEST(CLVPDFImage, onlyALargeSinglePagePdfDrawsFromAPictureAndOnlyOnTheScreen)
{
    // The limit itself still counts as small. The next file is one byte longer and falls on the
    // other side.
    const QByteArray limit = paddedOnePagePdf(kPdfLargePageBytes);
    const QByteArray over = paddedOnePagePdf(kPdfLargePageBytes + 1);
    // The filler in the first page is already as long as the limit, so this file is over it and
    // its second page alone must keep it on vectors.
    QByteArray twoPagesOver = handWrittenPdf({"%" + QByteArray(kPdfLargePageBytes, 'x') + "\n0 0 1 rg 0 0 200 100 re f",
                                              "0 0 1 rg 0 0 200 100 re f"});
    const struct {
        const char *name;
        // Held by reference, so the byte arrays above must outlive the rows.
        const QByteArray &pdf;
        bool screen;
        bool picture;
    } cases[] = {{"exactly the limit", limit, true, false},
                 {"a byte over", over, true, true},
                 {"a byte over, printing", over, false, false},
                 {"two pages over", twoPagesOver, true, false}};
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        const std::shared_ptr<CLVPDFImage> image = CLVPDFImage::pdfImageWithData(row.pdf);
        ASSERT_TRUE(image);
        // Filled in for the printing row alone, and destroyed at the end of each turn, so the next
        // row draws for the screen again.
        std::optional<DrawsForScreenOff> printing;
        if (!row.screen)
            printing.emplace();
        const QImage drawn = pdfImageTestDrawing(*image);
        EXPECT_EQ(image->holdsLargePagePicture(), row.picture);
        EXPECT_EQ(drawn.pixelColor(100, 50), QColor(Qt::blue)) << "the page shows either way";
        // The last pixel of the page is checked too, as a picture made or placed slightly too
        // small would leave it uncovered.
        EXPECT_EQ(drawn.pixelColor(199, 99), QColor(Qt::blue));
    }
}

TEST(CLVPDFImage, aPageNumberOutsideThePagesShowsTheNearestPageAndIsKept)
{
    // Page 1 100 x 50 red, page 2 200 x 100 blue.
    QByteArray pdf = handWrittenPdf({"1 0 0 rg 0 0 200 100 re f", "0 0 1 rg 0 0 200 100 re f"});
    const std::shared_ptr<CLVPDFImage> image = CLVPDFImage::pdfImageWithData(pdf);
    ASSERT_TRUE(image);
    // Below the range the first page shows, above it the last: -1 shows red like 0, and 7 shows
    // blue like 1.
    for (const auto &[page, shown] : {std::pair<std::int64_t, QColor>{-1, Qt::red}, {0, Qt::red}, {1, Qt::blue},
                                      {7, Qt::blue}}) {
        SCOPED_TRACE(page);
        image->setPageNumber(page);
        // The number is limited when a page is looked up, not when it is set, so the value asked
        // for remains.
        EXPECT_EQ(image->pageNumber(), page);
        EXPECT_EQ(image->pdfBounds(), (Rect{0, 0, 200, 100}));
        EXPECT_EQ(image->generateHiddenBounds(), (Rect{0, 0, 200, 100}));
        EXPECT_EQ(pdfImageTestDrawing(*image).pixelColor(150, 80), shown);
        const CLVColorModification translucent = modificationOf(0.5, 0);
        // Drawing through a translucent picture looks up its page too and must find one for a
        // number outside the range.
        EXPECT_EQ(pdfImageTestDrawing(*image, &translucent).pixelColor(150, 80).alpha() > 100, true);
        EXPECT_EQ(image->propertyListRepresentation().value(QStringLiteral("PageNumber")).toString(),
                  QString::number(page));
    }
}

TEST(CLVPDFImage, thePagePictureIsMadeWhenFirstAskedAndNotWhenPlacedOrRead)
{
    const QByteArray pdf = handWrittenTwoPagePdf();
    const std::shared_ptr<CLVPDFImage> image = CLVPDFImage::pdfImageWithData(pdf);
    ASSERT_TRUE(image);
    // Placing the page parses the PDF but makes no pixels from it.
    EXPECT_FALSE(image->holdsDrawnPicture());
    EXPECT_EQ(image->sourceImageSize(), (Size{200, 100})) << "measured without the picture";
    EXPECT_EQ(image->reportingSize(), (Size{200, 100}));
    const PlistDictionary stored = image->propertyListRepresentation();
    CLVPDFImage read;
    read.loadPropertyListRepresentation(stored);
    EXPECT_FALSE(read.holdsDrawnPicture());
    (void)pdfImageTestDrawing(read);
    EXPECT_FALSE(read.holdsDrawnPicture()) << "vectors need no picture";

    // Equal bytes read apart (pages of one file read back) share one parsed PDF; others do not.
    QByteArray detached = pdf;
    // Detaching gives the bytes a buffer of their own, so the sharing checked below must rest on
    // equal content and not on a shared buffer.
    detached.detach();
    CLVPDFImage twin;
    twin.buildImageRepWithData(detached);
    // The very same object is expected, not one that compares alike.
    EXPECT_EQ(twin.pdfImageRep(), read.pdfImageRep());
    CLVPDFImage other;
    other.buildImageRepWithData(handWrittenPdf({"0 g 0 0 5 5 re f"}));
    EXPECT_NE(other.pdfImageRep(), read.pdfImageRep());

    // What asks for pixels (SVG output, the tiling check) gets the page at one pixel a point.
    EXPECT_EQ(read.image().size(), QSize(200, 100));
    EXPECT_EQ(read.image().pixelColor(60, 50), QColor(Qt::red));
    EXPECT_TRUE(read.holdsDrawnPicture());
    // The SVG writer gets an encoded picture of the page here, not the PDF bytes the graphic
    // holds.
    EXPECT_TRUE(read.svgImageLinkedData(false).startsWith("\x89PNG"));
    read.setPageNumber(1);
    // A picture kept across the change would go on showing page 1 for page 2.
    EXPECT_FALSE(read.holdsDrawnPicture()) << "another page, another picture";
    EXPECT_EQ(read.image().pixelColor(5, 5), QColor(Qt::blue));
}

// The placed pages drawn into a picture of 200 x 260 pixels in tiles of `side` pixels a side,
// each tile by a painter of its own.
QImage pdfImagesInTiles(const std::vector<std::shared_ptr<CLVPDFImage>> &images, int side)
{
    // High enough for two pages of 100 points with gaps above, between and below them.
    QImage picture(200, 260, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    // The context handed to the callback is not used by name: the pages draw into the current one.
    // The callback always reports success, so the result tells about the tiling itself.
    const bool drawn = drawPictureInTiles(picture, 1, TileRasteriser::Painter, [&](GraphicsContext &) {
        for (const std::shared_ptr<CLVPDFImage> &image : images)
            image->drawWithRect(image->exactBounds(), nullptr, 0);
        return true;
    }, side);
    EXPECT_TRUE(drawn);
    return picture;
}

TEST(CLVPDFImage, aPageOutsideWhatIsDrawnIsNeitherAskedForNorReplayed)
{
    // Pages across the tiles' edges show in each tile they reach, as one painter draws them.
    const std::shared_ptr<CLVPDFImage> red = CLVPDFImage::pdfImageWithData(handWrittenTwoPagePdf());
    const std::shared_ptr<CLVPDFImage> blue = CLVPDFImage::pdfImageWithData(handWrittenTwoPagePdf());
    ASSERT_TRUE(red && blue);
    red->setImagePoint({0, 30});
    blue->setPageNumber(1);
    blue->setImagePoint({0, 150});
    // Tiles of 1000 pixels are larger than the picture, so one tile covers it all and serves as
    // the pattern for the others.
    const QImage whole = pdfImagesInTiles({red, blue}, 1000);
    EXPECT_EQ(whole.pixelColor(60, 30 + 50), QColor(Qt::red));
    EXPECT_EQ(whole.pixelColor(5, 150 + 5), QColor(Qt::blue));
    // The red page ends at y 130 and the blue one starts at y 150, so y 140 lies in the gap.
    EXPECT_EQ(whole.pixelColor(5, 140).alpha(), 0);
    // Edges at y 64 and 128 cut the red page and one at y 192 cuts the blue page. A page dropped
    // or shifted in some tile would break the equality.
    EXPECT_EQ(pdfImagesInTiles({red, blue}, 64), whole) << "tiles cut across both pages";
    // The edge at y 150 is exactly the top of the blue page, where a wrong comparison would lose
    // or repeat a row.
    EXPECT_EQ(pdfImagesInTiles({red, blue}, 150), whole) << "a tile's edge on a page's edge";

    // A page that fails to draw, placed below the picture, is never asked for: its failure is
    // found once it is placed where it shows.
    const QByteArray failing = handWrittenPdf({"q 100 0 0 100 0 0 cm /Im1 Do Q"}, 100, 100, "<< /XObject << /Im1 5 0 R >> >>",
                                              {pdfStreamObject("/Type /XObject /Subtype /Image /Width 1000000 /Height 1000000 "
                                                               "/ColorSpace /DeviceRGB /BitsPerComponent 8",
                                                               QByteArray(30, '\0'), false)});
    const std::shared_ptr<CLVPDFImage> below = CLVPDFImage::pdfImageWithData(failing);
    ASSERT_TRUE(below);
    // The picture's rows end at 259, so a page starting at y 260 just misses it.
    below->setImagePoint({0, 260});
    EXPECT_EQ(pdfImagesInTiles({red, below}, 64), pdfImagesInTiles({red}, 64));
    EXPECT_EQ(below->pdfImageRep()->pageFailure(0), PdfPagesWorker::Outcome::Done) << "not drawn, not asked for";
    // From y 200 the page reaches into the picture, has to be asked for, and its failure is then
    // recorded.
    below->setImagePoint({0, 200});
    (void)pdfImagesInTiles({below}, 64);
    EXPECT_NE(below->pdfImageRep()->pageFailure(0), PdfPagesWorker::Outcome::Done);
}

TEST(CLVPDFImage, readingKeepsTheStoredTransformAndCopiesHoldTheBytes)
{
    CLVDocument document;
    document.addSharedData(std::make_shared<CLVSharedData>(QStringLiteral("T1"), handWrittenTwoPagePdf()));
    const std::shared_ptr<CLVPDFImage> placed = CLVPDFImage::pdfImageWithData(handWrittenTwoPagePdf());
    ASSERT_TRUE(placed);
    // The 200 x 100 page becomes 400 x 200 through its transform, and this is the size the checks
    // below expect.
    placed->scaleImage(AffineTransform::scaling(2, 2), {0, 0});
    PlistDictionary stored = placed->propertyListRepresentation();
    // Bounds a release stored wrongly: a page is never fitted into them.
    stored.insert(QStringLiteral("Bounds"), PlistValue::string(QStringLiteral("{{0, 0}, {50, 30}}")));
    // The stored form now has both its own bytes and a tag, so the page shows at once and can be
    // built again from the shared data.
    stored.insert(QStringLiteral("SharedDataTag"), PlistValue::string(QStringLiteral("T1")));
    auto read = std::make_shared<CLVPDFImage>();
    read->loadPropertyListRepresentation(stored);
    EXPECT_EQ(read->generateHiddenBounds(), (Rect{0, 0, 400, 200}));
    document.addGraphic(read);
    // Building comes after the graphic joined the document that holds the shared data. Fitting the
    // page into the stored 50 x 30 at this point would spoil the transform.
    read->buildImageFromImageData();
    EXPECT_EQ(read->generateHiddenBounds(), (Rect{0, 0, 400, 200})) << "no refit on build";

    const auto copy = std::static_pointer_cast<CLVPDFImage>(read->copyWithZone());
    EXPECT_TRUE(copy->sharedDataTag().isEmpty()) << "the copy holds the data, not the tag";
    // Without the tag the copy depends on no document, so it must hold the whole PDF itself.
    EXPECT_EQ(copy->imageData(), handWrittenTwoPagePdf());

    // Colour spaces: "Various", and nothing to map.
    EXPECT_EQ(copy->clvSupportedColorSpace(), CLVSupportedColorSpace::Various);
    EXPECT_TRUE(copy->mappedColorDictionariesWithSupportedColorSpace(CLVSupportedColorSpace::SRGB)->empty());
    EXPECT_TRUE(copy->unmappedColorDictionaries().empty());
    EXPECT_EQ(CLVPDFImage().pageCount(), kNotFound);
    EXPECT_EQ(CLVPDFImage::typeNameForMenu(), QStringLiteral("PDF Image"));
}

TEST(CLVPDFImage, outlineModeDrawsThePageAsAnImageGraphicOutline)
{
    const std::shared_ptr<CLVPDFImage> image = CLVPDFImage::pdfImageWithData(handWrittenTwoPagePdf());
    ASSERT_TRUE(image);
    image->setPageNumber(1);
    CLVColorModification outline;
    // The outline setting is enough by itself: the modification is not switched on here.
    outline.setOutlineColorMod(true);
    const QImage drawn = pdfImageTestDrawing(*image, &outline);
    EXPECT_NE(drawn.pixelColor(100, 50).alpha(), 0) << "the diagonals cross at the centre";
    // At y 20 the diagonals of the 200 x 100 box pass x 40 and x 160, so x 100 is clear of both
    // lines.
    EXPECT_EQ(drawn.pixelColor(100, 20).alpha(), 0) << "no page inside";
    EXPECT_NE(drawn.pixelColor(100, 20), QColor(Qt::blue));
}

TEST(CLVPDFImage, translucentAndTintedPageThreeOfOurOwnPdfOutput)
{
    test::ShownDocument shown;
    test::layOutPages(shown.document, {.page = {100, 50}, .across = 1, .down = 3, .margin = 10});
    // Page 3 (the third down) holds a red box on its left half.
    shown.add(test::filledBox({10 + 5, 10 + 100 + 5, 40, 40}, test::kPagesTestRed));
    CLVError error;
    const std::optional<QByteArray> pdf = shown.document.pdfDataMultiPagination(PdfPagination::MultiplePages, &error);
    ASSERT_TRUE(pdf) << error.description().toStdString();
    const std::shared_ptr<CLVPDFImage> image = CLVPDFImage::pdfImageWithData(*pdf);
    ASSERT_TRUE(image);
    // Checked before page index 2 is chosen, since a number past the end would quietly show the
    // last page.
    ASSERT_EQ(image->pageCount(), 3);
    image->setPageNumber(2);

    const CLVColorModification translucent = modificationOf(0.5, 0);
    const QImage half = pdfImageTestDrawing(*image, &translucent, {100, 50});
    const QColor box = half.pixelColor(20, 20);
    EXPECT_NEAR(box.alpha(), 128, 4) << "page 3's box at half opacity";
    EXPECT_GT(box.red(), 230);
    EXPECT_LT(box.green(), 20);
    // The limit admits a clear ground as well as a white one at half opacity, about 128.
    EXPECT_LT(half.pixelColor(80, 25).alpha(), 140) << "its right half holds no box";

    // Tinted half-way to blue through the pictures' colour modification.
    const CLVColorModification tinted = modificationOf(1, 0.5, Color::srgb(0, 0, 1));
    const QColor mixed = pdfImageTestDrawing(*image, &tinted, {100, 50}).pixelColor(20, 20);
    // Half-way from red to blue each channel comes to about 128, and the alpha stays full because
    // a tint does not make the page translucent.
    EXPECT_NEAR(mixed.red(), 128, 8);
    EXPECT_NEAR(mixed.blue(), 128, 8);
    EXPECT_EQ(mixed.alpha(), 255);
}

TEST(CLVPDFImage, aHugePageIsPicturedWithinThePixelCap)
{
    const QByteArray pdf = handWrittenPdf({"0 0 1 rg 0 0 20000 20000 re f"}, 20000, 20000);
    const std::shared_ptr<CLVPDFImage> image = CLVPDFImage::pdfImageWithData(pdf);
    ASSERT_TRUE(image);
    // The answer is the largest scale allowed for page 0 when 2 pixels a point are wanted. At 2
    // the page would need 40000 x 40000 pixels.
    const double scale = image->pdfImageRep()->pictureScaleWithinCap(0, 2);
    // More than 0.3 means over 6000 pixels a side, so the cap does not shrink the picture to
    // something useless.
    EXPECT_GT(scale, 0.3);
    // Each side is rounded up to whole pixels before the count, as a picture has no part pixels.
    EXPECT_LE(std::ceil(20000 * scale) * std::ceil(20000 * scale), PdfImageRep::kLargestPagePixels);
    const CLVColorModification translucent = modificationOf(0.5, 0);
    const QColor drawn = pdfImageTestDrawing(*image, &translucent, {200, 100}).pixelColor(50, 50);
    EXPECT_NEAR(drawn.alpha(), 128, 4);
    EXPECT_NE(image->modifiedPagePictureKey(), 0);
    // One pixel a point would be 400 million pixels. The plain picture is then refused outright,
    // not made smaller as the translucent one is.
    EXPECT_EQ(CLVPDFImage::pdfImageWithData(pdf)->image().isNull(), true) << "one pixel a point is past the cap";
}

// A translucent page's picture is made as fine as the page shows where it is drawn (to the next
// power of two, at most two pixels a point): a 2000-point page drawn at a tenth is pictured at
// an eighth, not at 4000 pixels a side (and never below a 64th, rounded up); drawn larger it is
// made anew, and a PDF takes the finest.
TEST(CLVPDFImage, aTranslucentPagesPictureIsAsFineAsItShows)
{
    const std::shared_ptr<CLVPDFImage> image =
        CLVPDFImage::pdfImageWithData(handWrittenPdf({"0 0 1 rg 0 0 2000 2000 re f"}, 2000, 2000));
    ASSERT_TRUE(image);
    const CLVColorModification translucent = modificationOf(0.5, 0);
    // The rows run in order on one image. At 0.1 the next power of two is 1/8, giving 2000 / 8 =
    // 250. At 3 the scale stops at 2, giving 4000. At 0.001 it stops at 1/64, giving 31.25,
    // rounded up to 32.
    const struct {
        double contextScale;
        int side;
    } cases[] = {{0.1, 250}, {0.1, 250}, {1, 2000}, {3, 4000}, {0.001, 32}};
    for (const auto &row : cases) {
        SCOPED_TRACE(testing::Message() << "drawn at " << row.contextScale);
        const QImage drawn = pdfImageTestDrawing(*image, &translucent, {2000, 2000}, row.contextScale);
        EXPECT_EQ(image->modifiedPagePictureSize(), QSize(row.side, row.side));
        // At 0.001 the whole drawing is 2 x 2 pixels, too small for a useful look at its middle.
        if (row.contextScale >= 0.1)
            EXPECT_NEAR(drawn.pixelColor(drawn.width() / 2, drawn.height() / 2).alpha(), 128, 4);
    }
    // The same scale twice makes the picture once.
    (void)pdfImageTestDrawing(*image, &translucent, {2000, 2000}, 0.1);
    const qint64 made = image->modifiedPagePictureKey();
    (void)pdfImageTestDrawing(*image, &translucent, {2000, 2000}, 0.09);
    // 0.09 lies between 1/16 and 1/8 and is rounded up to 1/8 like 0.1, so the same picture
    // serves.
    EXPECT_EQ(image->modifiedPagePictureKey(), made);

    QBuffer pdf;
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    std::unique_ptr<GraphicsContext> vector = GraphicsContext::makePdfContext(pdf, {200, 200});
    ASSERT_TRUE(vector);
    {
        const GraphicsContextScope scope(*vector);
        // A tenth, the scale that gave 250 pixels a side in a picture context, so the different
        // result comes from the kind of context.
        vector->scale(0.1, 0.1);
        image->drawWithRect({{0, 0}, {2000, 2000}}, &translucent, 0);
    }
    vector->finish();
    EXPECT_EQ(image->modifiedPagePictureSize(), QSize(4000, 4000)) << "a PDF is not limited to a screen's pixels";
}

TEST(CLVPDFImage, aPageStepIsUndoneThroughTheDocumentsSwap)
{
    CLVDocument document;
    const std::shared_ptr<CLVPDFImage> image = CLVPDFImage::pdfImageWithData(handWrittenTwoPagePdf());
    ASSERT_TRUE(image);
    document.addGraphic(image);
    // The new page number comes first, then the one that undo returns to.
    swapWithUndoCLVPDFImage(document, image, 1, 0);
    EXPECT_EQ(image->pageNumber(), 1);
    EXPECT_EQ(pdfImageTestDrawing(*image).pixelColor(5, 5), QColor(Qt::blue));
    // Undo must find the step recorded by the swap, and the drawing after it must follow the
    // number back to page 1.
    ASSERT_TRUE(document.undoManager().undo());
    EXPECT_EQ(image->pageNumber(), 0);
    EXPECT_EQ(pdfImageTestDrawing(*image).pixelColor(60, 50), QColor(Qt::red));
    ASSERT_TRUE(document.undoManager().redo());
    EXPECT_EQ(image->pageNumber(), 1);
}

TEST(LatexitEquation, readsTheAnnotationsFields)
{
    // The fields stand after the end of the PDF, each value between its own start and end marks.
    // Inside them the ES words stand for characters that are awkward in a PDF string: ESslash for
    // the backslash, ESleftbrack for the brace, ESdollar for the dollar sign.
    const QByteArray annotated = handWrittenPdf({"0 g 0 0 5 5 re f"})
        + "\nobj\n<<\n/Preamble (ESannopESslashusepackageESleftbrackamsmathESrightbrackESannopend)\n"
          "/Subject (ESannotESdollarxESdollarESannotend)\n/Type (EEtype1EEtypeend)\n"
          "/Color (EEcol1 0 0EEcolend)\n/Magnification (EEmag12.5EEmagend)\n/Title (EEtitleEEtitleend)\n>>\n";
    const std::optional<LatexitEquation> equation = LatexitEquation::withAnnotatedPDFData(annotated);
    ASSERT_TRUE(equation);
    EXPECT_EQ(equation->preamble(), QStringLiteral("\\usepackage{amsmath}"));
    // The field holds $x$ and no more. The eqnarray lines around it are added while reading.
    EXPECT_EQ(equation->sourceText(), QStringLiteral("\\begin{eqnarray*}\n$x$\n\\end{eqnarray*}"));
    EXPECT_EQ(equation->mode(), 1);
    EXPECT_DOUBLE_EQ(equation->pointSize(), 12.5);
    EXPECT_FALSE(equation->color()) << "three numbers are no colour";
    EXPECT_FALSE(equation->title()) << "an empty title is none";
    EXPECT_TRUE(equation->pdfData().isEmpty()) << "the caller sets the PDF";

    // A PDF without the fields gives no equation at all, not an empty one.
    EXPECT_FALSE(LatexitEquation::withAnnotatedPDFData(handWrittenPdf({"0 g"})));
    // The search is for the marked fields, so a lone Subject outside any PDF is enough to give an
    // equation.
    const std::optional<LatexitEquation> oneCharacter =
        LatexitEquation::withAnnotatedPDFData("/Subject (ESannotxESannotend)");
    ASSERT_TRUE(oneCharacter);
    EXPECT_FALSE(oneCharacter->sourceText()) << "a one-character source is not taken";
}

TEST(LatexitEquation, annotatesBeforeTheLastXrefOnceAndReadsItBack)
{
    const QByteArray pdf = handWrittenPdf({"0 g 0 0 5 5 re f"});
    LatexitEquation equation;
    // Backslash, braces and dollar sign all need a marked form, and the accented letter in the
    // source lies outside ASCII, so the trip back tests both.
    equation.setPreamble(QStringLiteral("\\def\\a{$}"));
    equation.setSourceText(QStringLiteral("\\frac{1}{2} \u00e9"));
    equation.setPDFData(pdf);
    const QByteArray annotated = equation.annotatedPDFData();
    // With the line break in front, the search finds the table itself and not the end of the word
    // startxref further down.
    const qsizetype xref = pdf.lastIndexOf("\nxref");
    ASSERT_GT(annotated.size(), pdf.size());
    EXPECT_EQ(annotated.left(xref), pdf.left(xref));
    EXPECT_TRUE(annotated.mid(xref).startsWith("\nobj\n<<\n/Encoding /MacRomanEncoding\n"));
    // The length of the inserted block: from the old place of the table to just past the block's
    // endobj line, whose 7 characters include the line break.
    const qsizetype block = annotated.indexOf("endobj\n", xref) + 7 - xref;
    // The 10 skips the word startxref and its line break, leaving the number on the next line.
    const qsizetype oldOffset = pdf.mid(pdf.lastIndexOf("startxref") + 10).split('\n').front().toLongLong();
    // The offset points to the x of xref, one past the line break where the block goes in.
    EXPECT_EQ(oldOffset, xref + 1);
    EXPECT_TRUE(annotated.mid(xref + block).startsWith("\nxref"));
    // Readers find the table by this number, so it must grow by the block's length: a table at 700
    // behind a block of 300 bytes is now at 1000.
    EXPECT_TRUE(annotated.endsWith("startxref\n" + QByteArray::number(oldOffset + block) + "\n%%EOF"))
        << "the cross-reference table moved by the block";
    EXPECT_EQ(equation.annotatedPDFData(), annotated) << "annotating twice adds one block";

    const std::optional<LatexitEquation> read = LatexitEquation::withAnnotatedPDFData(annotated);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->preamble(), equation.preamble());
    EXPECT_EQ(read->sourceText(), QStringLiteral("\\frac{1}{2} \u00e9")) << "the marked form is Mac OS Roman";
    EXPECT_TRUE(CLVPDFImage::pdfImageWithData(annotated)) << "the annotated PDF still reads";
}

} // namespace
} // namespace velloran::test

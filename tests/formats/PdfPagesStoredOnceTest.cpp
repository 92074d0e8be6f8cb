// The pages of one opened PDF share one stored record: a save holds the file once, however many
// pages show it, and reads back as pages that share one file again. Pages an older release wrote
// with the vertical flip it placed them with read upright.
#include "formats/pdf/CLVDocPDFOperation.h"

#include "model/document/CLVDocument.h"
#include "model/archive/CLVDrawingVersion.h"
#include "model/document/FileTypeWriting.h"
#include "model/archive/FileTypes.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/image/CLVPDFImage.h"
#include "model/image/ImageGraphicDictionaries.h"
#include "model/layer/CLVLayer.h"
#include "platform/GraphicsContext.h"
#include "support/TestData.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velloran {
namespace {

// A failed open only records a test failure and still returns, with empty bytes, so whatever fails
// later in the caller may stem from a missing fixture.
QByteArray threePageStoredPdf()
{
    QFile file(test::testDataPath(QStringLiteral("pdf/three-pages.pdf")));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// Round-trips the bytes through a real file, since the document is opened by path. The file is
// closed first so that buffered bytes reach the disk before the reader opens it. The result may be
// null, because the expectations here do not stop the test: callers assert on it before use.
std::shared_ptr<CLVDocument> openedDrawing(const QByteArray &contents, FileTypeCode type, const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(contents);
    file.close();
    CLVError error;
    std::shared_ptr<CLVDocument> document = CLVDocument::facelessDocumentWithContentsOfURL(
        path, typeNameForFileType(type), &CLVDocument::readLayersWithDocumentReaders, &error);
    EXPECT_TRUE(document) << error.description().toStdString();
    return document;
}

// Collects the PDF pages in layer order, then in order within each layer; the tests rely on that
// order to match page n with its colour. Graphics of other classes are skipped, and groups are not
// searched. The pointers are borrowed from the document and must not outlive it.
std::vector<CLVPDFImage *> pagesOf(const CLVDocument &document)
{
    std::vector<CLVPDFImage *> pages;
    for (const std::shared_ptr<CLVLayer> &layer : document.layers()) {
        for (const std::shared_ptr<CLVGraphic> &graphic : layer->graphics()) {
            if (auto *page = dynamic_cast<CLVPDFImage *>(graphic.get()))
                pages.push_back(page);
        }
    }
    return pages;
}

// Steps on by one byte after each match, so overlapping matches count too: "aa" occurs twice in
// "aaa".
qsizetype occurrences(const QByteArray &haystack, const QByteArray &needle)
{
    qsizetype count = 0;
    for (qsizetype at = haystack.indexOf(needle); at >= 0; at = haystack.indexOf(needle, at + 1))
        ++count;
    return count;
}

// The colour drawn 50 points right of and 40 below the page's top-left corner: the page's marker
// when it shows upright.
QColor markerOf(CLVGraphic &page)
{
    // At scale 1 a pixel is a point, and moving the bounds' origin to zero makes pixel (50, 40)
    // relative to the page wherever it lies. A page at (10, 210) has its document point (60, 250)
    // sampled.
    const Rect bounds = page.hiddenBounds();
    std::unique_ptr<GraphicsContext> context = GraphicsContext::makeImageContext(bounds.size, 1);
    {
        // The inner block ends the scope, so the context is no longer the current one when it is
        // finished and its image taken.
        const GraphicsContextScope scope(*context);
        context->translate(-bounds.origin.x, -bounds.origin.y);
        page.drawWithRect(bounds, nullptr, 0);
    }
    context->finish();
    return context->takeImage().pixelColor(50, 40);
}

TEST(PdfPagesStoredOnce, EveryNativeFormHoldsTheFileOnceAndReadsBackSharedPages)
{
    registerPdfDocReader();
    registerGraphicClass(CLVPDFImage::staticGraphicClass());
    CLVDocument::setSharedPDFImageBuilder(&CLVPDFImage::buildSharedDataImage);
    const QByteArray pdf = threePageStoredPdf();
    QTemporaryDir folder;
    const std::shared_ptr<CLVDocument> opened = openedDrawing(pdf, FileTypeCode::PDF, folder.filePath(QStringLiteral("pages.pdf")));
    ASSERT_TRUE(opened);
    ASSERT_EQ(pagesOf(*opened).size(), 3u);
    // A marker only the PDF holds: the bytes of its cross-reference table.
    const QByteArray marker = pdf.mid(pdf.lastIndexOf("xref"), 40);
    // In page order: red, green, blue. Distinct colours catch pages read back in the wrong order
    // as well as flipped ones.
    const QColor markers[] = {QColor(255, 0, 0), QColor(0, 153, 0), QColor(0, 0, 255)};
    for (FileTypeCode type : {FileTypeCode::NativeJSON, FileTypeCode::NativeXML, FileTypeCode::NativeBinary}) {
        SCOPED_TRACE(int(type));
        CLVError error;
        const std::optional<FileWrapper> written = opened->fileWrapperOfType(typeNameForFileType(type), &error);
        ASSERT_TRUE(written) << error.description().toStdString();
        // The file once, and little else: three copies would pass three times its size.
        EXPECT_LT(written->contents.size(), 2 * pdf.size() + 40000);
        // JSON and XML are text and cannot hold arbitrary bytes as they stand, so the byte search
        // is made in the binary form alone; the size bound covers the other two.
        if (type == FileTypeCode::NativeBinary)
            EXPECT_EQ(occurrences(written->contents, marker), 1);

        const std::shared_ptr<CLVDocument> read = openedDrawing(
            written->contents, type, folder.filePath(QStringLiteral("pages.") + extensionForFileType(type)));
        ASSERT_TRUE(read);
        const std::vector<CLVPDFImage *> pages = pagesOf(*read);
        ASSERT_EQ(pages.size(), 3u);
        for (std::size_t page = 0; page < pages.size(); ++page) {
            SCOPED_TRACE(page);
            ASSERT_TRUE(pages[page]->imageData());
            EXPECT_EQ(*pages[page]->imageData(), pdf);
            // Equal contents would also hold for three separate copies. Equal addresses show that
            // the byte arrays share one buffer, and constData reads the address without detaching
            // it.
            EXPECT_EQ(pages[page]->imageData()->constData(), pages[0]->imageData()->constData()) << "one file, shared";
            EXPECT_EQ(pages[page]->pdfImageRep(), pages[0]->pdfImageRep());
            EXPECT_EQ(markerOf(*pages[page]), markers[page]);
        }
        // Written again, the drawing is as small.
        const std::optional<FileWrapper> again = read->fileWrapperOfType(typeNameForFileType(type), &error);
        ASSERT_TRUE(again);
        EXPECT_LT(again->contents.size(), 2 * pdf.size() + 40000);
    }
}

TEST(PdfPagesStoredOnce, ACopyOfPagesOfOneFileCarriesTheFileOnce)
{
    registerPdfDocReader();
    registerGraphicClass(CLVPDFImage::staticGraphicClass());
    const QByteArray pdf = threePageStoredPdf();
    QTemporaryDir folder;
    const std::shared_ptr<CLVDocument> opened = openedDrawing(pdf, FileTypeCode::PDF, folder.filePath(QStringLiteral("pages.pdf")));
    ASSERT_TRUE(opened);
    CLVGraphic::GraphicList copied = opened->layers().front()->graphics();
    const std::optional<QByteArray> data = opened->documentDataForGraphics(copied);
    ASSERT_TRUE(data);
    // Three raw copies exceed this bound only when the PDF is larger than 20000 bytes, as 3n > 2n
    // + 20000 needs n > 20000. A replacement fixture has to stay above that size for the check to
    // mean anything.
    EXPECT_LT(data->size(), 2 * pdf.size() + 20000);

    CLVDocument target;
    const std::optional<PlistDictionary> dictionary = target.copeePasteDictionaryFromData(*data);
    ASSERT_TRUE(dictionary);
    const CLVGraphic::GraphicList pasted = target.graphicsFromDocumentDictionary(*dictionary);
    ASSERT_EQ(pasted.size(), 3u);
    // Checked before the loop, which takes the front layer of the new document without looking.
    ASSERT_FALSE(target.layers().empty());
    for (const std::shared_ptr<CLVGraphic> &graphic : pasted)
        target.layers().front()->addGraphic(graphic);
    const QColor markers[] = {QColor(255, 0, 0), QColor(0, 153, 0), QColor(0, 0, 255)};
    for (std::size_t page = 0; page < pasted.size(); ++page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(markerOf(*pasted[page]), markers[page]);
    }
}

TEST(PdfPagesStoredOnce, PagesAnOlderReleaseFlippedReadUpright)
{
    registerGraphicClass(CLVPDFImage::staticGraphicClass());
    const QByteArray pdf = threePageStoredPdf();
    // How older releases placed page 1 of an opened PDF (300 x 200 points) at (0, 200), 10 points
    // in: flipped about the page's middle, and moved by the margin.
    const double margin = 10, y = 200, width = 300, height = 200;
    // Each later call acts on a point before the earlier ones. The page's top edge, y = 200, goes
    // to 0, -100, 100, 200, 400 and finally 410, while its bottom edge, 400, ends at 210.
    AffineTransform flip = AffineTransform::translation(margin, margin);
    flip.translate(0, y);
    flip.translate(width / 2, height / 2);
    flip.scale(1, -1);
    flip.translate(-width / 2, -height / 2);
    flip.translate(0, -y);
    PlistDictionary stored;
    // The page index counts from zero: 1 is the second page, whose marker is green.
    loadPDFImageGraphicDictionary(&stored, 1, pdf, &flip, 0, y);

    struct Case {
        const char *name;
        std::optional<QString> version;
        // An invalid colour, as QColor() makes, means that the page must not show its upright
        // marker.
        QColor marker;
    };
    const Case cases[] = {
        {"an older release's file", QStringLiteral("8.7.2"), QColor(0, 153, 0)},
        // This program's own files keep a flip the user made.
        {"this program's file", QStringLiteral("11.1.0 (Velloran 0.1.0)"), QColor()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The version string is all that differs between the cases; both read the same stored
        // dictionary.
        const CLVDrawingVersion version(c.version, std::nullopt, std::nullopt);
        CLVError error;
        const std::shared_ptr<CLVGraphic> graphic =
            CLVGraphic::graphicWithPropertyListRepresentation(PlistValue(stored), nullptr, &version, &error);
        ASSERT_TRUE(graphic);
        // Holds for both cases, since a flip about the page's middle swaps its edges but leaves
        // its box in place.
        EXPECT_EQ(graphic->hiddenBounds(), (Rect{margin, margin + y, width, height})) << "where it lay";
        // On a page still flipped, the sampled pixel 40 below the top shows what lies about 160
        // below the top of the upright page, so the green marker is absent there.
        if (c.marker.isValid())
            EXPECT_EQ(markerOf(*graphic), c.marker);
        else
            EXPECT_NE(markerOf(*graphic), QColor(0, 153, 0)) << "still flipped";
    }
}

} // namespace
} // namespace velloran

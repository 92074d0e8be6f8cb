// The PDF reader: a PDF opens as a column of pages, one placed PDF page graphic per page one below
// the other, each showing its own page upright (by pixels of a three-page file written by hand);
// bytes that hold no readable PDF are refused with a reason (a password named as the reason when it
// is one); a file cut short where its page tree stood opens with the pages it still holds; the
// reader is found through the registry.
#include "formats/pdf/CLVDocPDFOperation.h"

#include "foundation/DocumentDictionaryKeys.h"
#include "model/document/DocReaderRegistry.h"
#include "model/document/DocumentDictionaryFormat.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/image/CLVPDFImage.h"
#include "platform/GraphicsContext.h"
#include "support/TestData.h"

#include <QColor>
#include <QFile>

#include <gtest/gtest.h>

namespace velloran {
namespace {

QByteArray pdfFixture(const QString &name)
{
    QFile file(test::testDataPath(QStringLiteral("pdf/") + name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

QByteArray threePagePdf()
{
    return pdfFixture(QStringLiteral("three-pages.pdf"));
}

PlistArray graphicsOf(const PlistDictionary &document)
{
    const PlistArray layers = document.value(QString::fromLatin1(kLayersListKey)).toArray();
    EXPECT_EQ(layers.count(), 1);
    return layers.isEmpty() ? PlistArray() : layers.at(0).toDictionary().value(QStringLiteral("GraphicsList")).toArray();
}

// The three marked pages of three-pages.pdf, or of a file that holds them, each drawn where it lies
// and upright; whether each page holds the very bytes given.
void expectThreeMarkedPages(const QByteArray &pdf, bool holdsBytesGiven)
{
    registerGraphicClass(CLVPDFImage::staticGraphicClass());
    const std::optional<PlistDictionary> document = pdfDocumentDictionary(pdf, 0);
    ASSERT_TRUE(document);
    const PlistDictionary pagesSpec = document->value(QString::fromLatin1(kPagesSpecKey)).toDictionary();
    const double margin = pagesSpec.value(QStringLiteral("CanvasMargin")).toString().toDouble();
    const PlistArray graphics = graphicsOf(*document);
    ASSERT_EQ(graphics.count(), 3);
    const QColor markers[] = {QColor(255, 0, 0), QColor(0, 153, 0), QColor(0, 0, 255)};
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(page);
        const PlistDictionary stored = graphics.at(page).toDictionary();
        EXPECT_EQ(stored.value(QStringLiteral("Class")).toString(), QStringLiteral("CLVPDFImage"));
        EXPECT_EQ(stored.value(QStringLiteral("PageNumber")).toString(), QString::number(page));
        EXPECT_EQ(stored.value(QStringLiteral("DataImage")).toData() == pdf, holdsBytesGiven)
            << "every page holds the whole PDF";
        EXPECT_EQ(stored.value(QStringLiteral("DataImage")).toData(), graphics.at(0).toDictionary().value(QStringLiteral("DataImage")).toData());
        CLVError error;
        const std::shared_ptr<CLVGraphic> graphic =
            CLVGraphic::graphicWithPropertyListRepresentation(PlistValue(stored), nullptr, nullptr, &error);
        ASSERT_TRUE(graphic);
        EXPECT_EQ(graphic->hiddenBounds(), (Rect{margin, margin + 200.0 * page, 300, 200}));

        // Drawn where it lies: the marker near the page's top-left corner, none at the others.
        std::unique_ptr<GraphicsContext> context = GraphicsContext::makeImageContext({300, 200}, 1);
        {
            const GraphicsContextScope scope(*context);
            context->translate(-margin, -(margin + 200.0 * page));
            graphic->drawWithRect(graphic->hiddenBounds(), nullptr, 0);
        }
        context->finish();
        const QImage drawn = context->takeImage();
        EXPECT_EQ(drawn.pixelColor(50, 40), markers[page]) << "the block 20 points in from the top left";
        EXPECT_EQ(drawn.pixelColor(25, 85), markers[page]) << "the bar under its left end";
        EXPECT_EQ(drawn.pixelColor(50, 160).alpha(), 0) << "nothing at the bottom left";
        EXPECT_EQ(drawn.pixelColor(250, 40).alpha(), 0) << "nothing at the top right";
    }
}

TEST(PdfDocReader, eachPageBecomesAPlacedPageOneBelowTheOtherAndUpright)
{
    expectThreeMarkedPages(threePagePdf(), true);
}

TEST(PdfDocReader, aFileCutShortWhereItsPageTreeStoodOpensWithThePagesItHolds)
{
    // The catalog names a page tree that is not in the file, which ends inside a stream and has
    // no cross-reference table; the last page has a crop box and no media box. Its pages come
    // in the order of their objects, written again into a file that holds a tree of them.
    const QByteArray damaged = pdfFixture(QStringLiteral("lost-page-tree.pdf"));
    ASSERT_FALSE(damaged.isEmpty());
    expectThreeMarkedPages(damaged, false);
}

TEST(PdfDocReader, bytesThatHoldNoPdfPageAreRefusedWithAReasonThroughTheRegistry)
{
    registerPdfDocReader();
    const QByteArray pdf = threePagePdf();
    const struct {
        const char *name;
        QByteArray contents;
    } rows[] = {{"empty", {}},
                {"truncated", pdf.left(30)},
                {"text", QByteArray("no PDF here, just words")},
                {"no pages", QByteArray("%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n2 0 obj << "
                                        "/Type /Pages /Kids [] /Count 0 >> endobj\ntrailer << /Root 1 0 R >>\n%%EOF\n")}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        bool needsPassword = true;
        EXPECT_FALSE(pdfDocumentDictionary(row.contents, 0, &needsPassword));
        EXPECT_FALSE(needsPassword);
        const std::shared_ptr<CLVDocDictOperation> reader = makeDocReaderOperation(
            {FileTypeCode::PDF, DocFileWrapper::withContents(row.contents), QStringLiteral("/tmp/pages.pdf"), 0, 0});
        ASSERT_TRUE(reader);
        reader->waitUntilFinished();
        EXPECT_FALSE(reader->docDict());
        EXPECT_FALSE(reader->docDictionaryError().failureReason().isEmpty());
        EXPECT_FALSE(reader->docDictionaryError().failureReason().contains(QStringLiteral("password")));
    }
    {
        // Locked by a user password (qpdf's AES-256): refused, and the reason says why.
        const QByteArray locked = pdfFixture(QStringLiteral("password-locked.pdf"));
        bool needsPassword = false;
        EXPECT_FALSE(pdfDocumentDictionary(locked, 0, &needsPassword));
        EXPECT_TRUE(needsPassword);
        const std::shared_ptr<CLVDocDictOperation> reader = makeDocReaderOperation(
            {FileTypeCode::PDF, DocFileWrapper::withContents(locked), QStringLiteral("/tmp/locked.pdf"), 0, 0});
        ASSERT_TRUE(reader);
        reader->waitUntilFinished();
        EXPECT_FALSE(reader->docDict());
        EXPECT_TRUE(reader->docDictionaryError().failureReason().contains(QStringLiteral("password-protected")));
        EXPECT_FALSE(reader->docDictionaryError().recoverySuggestion().contains(QStringLiteral("corrupt")))
            << "the advice is about the password, not a damaged file";
    }
    const std::shared_ptr<CLVDocDictOperation> good = makeDocReaderOperation(
        {FileTypeCode::PDF, DocFileWrapper::withContents(pdf), QStringLiteral("/tmp/pages.pdf"), 0, 0});
    ASSERT_TRUE(good);
    good->waitUntilFinished();
    ASSERT_TRUE(good->docDict());
    EXPECT_EQ(graphicsOf(*good->docDict()).count(), 3);
    registerPdfDocReader(false);
    EXPECT_FALSE(makeDocReaderOperation({FileTypeCode::PDF, DocFileWrapper::withContents(pdf), {}, 0, 0}));
}

} // namespace
} // namespace velloran

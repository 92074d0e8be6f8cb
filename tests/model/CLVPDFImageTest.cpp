// Placed PDF pages: the page drawn by pixels (vectors and through a translucent picture), the
// page and equation written and read back, damaged bytes refused; and the equation record's
// annotation read from and written into PDF data.
#include "model/document/CLVDocument.h"
#include "model/document/CLVSharedData.h"
#include "model/graphic/CLVColorModification.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/image/CLVPDFImage.h"
#include "model/image/LatexitEquation.h"
#include "platform/GraphicsContext.h"
#include "support/HandWrittenPdf.h"

#include <QColor>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

// The graphic drawn alone on a transparent picture of the size, `scale` pixels a point.
QImage pdfImageTestDrawing(CLVPDFImage &image, const CLVColorModification *modification = nullptr,
                           Size size = {200, 100}, double scale = 1)
{
    std::unique_ptr<GraphicsContext> context = GraphicsContext::makeImageContext(size, scale);
    {
        const GraphicsContextScope scope(*context);
        image.drawWithRect({{0, 0}, size}, modification, 0);
    }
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
    const QImage zoomed = pdfImageTestDrawing(*image, nullptr, {400, 200}, 0.5);
    EXPECT_EQ(zoomed.pixelColor(100 + 30, 50 + 25), QColor(Qt::red));
    EXPECT_EQ(zoomed.pixelColor(30, 25).alpha(), 0);
    image->setImagePoint({0, 0});

    // Page 2 through a translucent picture, never drawn opaque before.
    image->setPageNumber(1);
    CLVColorModification halfOpaque;
    halfOpaque.setOnColorMod(true);
    halfOpaque.setOpacityColorMod(0.5);
    halfOpaque.setTintFractionColorMod(0);
    const QColor translucent = pdfImageTestDrawing(*image, &halfOpaque).pixelColor(5, 5);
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
    image->setPageNumber(1);
    LatexitEquation equation;
    equation.setSourceText(QStringLiteral("x^2"));
    equation.setPDFData(pdf);
    image->setLatexitEquation(equation);
    const PlistDictionary written = image->propertyListRepresentation();
    EXPECT_EQ(written.value(QStringLiteral("PageNumber")).toString(), QStringLiteral("1"));
    EXPECT_FALSE(written.value(QStringLiteral("LatexitEquation")).toDictionary().contains(QStringLiteral("pdfData")))
        << "the PDF is stored once";

    auto read = std::dynamic_pointer_cast<CLVPDFImage>(graphicClassNamed(QStringLiteral("CLVPDFImage"))->make());
    ASSERT_TRUE(read);
    read->loadPropertyListRepresentation(written);
    EXPECT_EQ(read->pageNumber(), 1);
    EXPECT_EQ(read->pageCount(), 2);
    EXPECT_EQ(read->imageData(), pdf);
    ASSERT_TRUE(read->latexitEquation());
    EXPECT_EQ(read->latexitEquation()->sourceText(), QStringLiteral("x^2"));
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
    PlistDictionary stored;
    stored.insert(QStringLiteral("PageNumber"), PlistValue::string(QStringLiteral("1")));
    stored.insert(QStringLiteral("SharedDataTag"), PlistValue::string(QStringLiteral("T1")));
    auto image = std::make_shared<CLVPDFImage>();
    image->loadPropertyListRepresentation(stored);
    EXPECT_EQ(image->pageCount(), kNotFound) << "no bytes of its own";
    document.addGraphic(image);
    CLVDocument::setSharedPDFImageBuilder(&CLVPDFImage::buildSharedDataImage);
    document.buildPDFSharedDataImages();
    CLVDocument::setSharedPDFImageBuilder(nullptr);
    EXPECT_EQ(image->pageCount(), 2);
    EXPECT_EQ(pdfImageTestDrawing(*image).pixelColor(5, 5), QColor(Qt::blue)) << "its page, page 2";
}

TEST(CLVPDFImage, damagedBytesGiveNoPageAndDrawNothing)
{
    const QByteArray pdf = handWrittenTwoPagePdf();
    for (const QByteArray &bad : {QByteArray(), QByteArray("not a PDF at all"), pdf.left(40),
                                  QByteArray("%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 9 0 R >> endobj\n%%EOF")}) {
        SCOPED_TRACE(bad.left(20).toStdString());
        EXPECT_FALSE(CLVPDFImage::pdfImageWithData(bad));
        PlistDictionary stored;
        stored.insert(QStringLiteral("DataImage"), PlistValue::data(bad));
        stored.insert(QStringLiteral("PageNumber"), PlistValue::string(QStringLiteral("0")));
        CLVPDFImage read;
        read.loadPropertyListRepresentation(stored);
        EXPECT_EQ(read.pageCount() == kNotFound || read.pageCount() == 0, true);
        EXPECT_EQ(read.generateHiddenBounds(), Rect{});
        EXPECT_EQ(pdfImageTestDrawing(read).pixelColor(5, 5).alpha(), 0);
    }
}

TEST(LatexitEquation, readsTheAnnotationsFields)
{
    const QByteArray annotated = handWrittenPdf({"0 g 0 0 5 5 re f"})
        + "\nobj\n<<\n/Preamble (ESannopESslashusepackageESleftbrackamsmathESrightbrackESannopend)\n"
          "/Subject (ESannotESdollarxESdollarESannotend)\n/Type (EEtype1EEtypeend)\n"
          "/Color (EEcol1 0 0EEcolend)\n/Magnification (EEmag12.5EEmagend)\n/Title (EEtitleEEtitleend)\n>>\n";
    const std::optional<LatexitEquation> equation = LatexitEquation::withAnnotatedPDFData(annotated);
    ASSERT_TRUE(equation);
    EXPECT_EQ(equation->preamble(), QStringLiteral("\\usepackage{amsmath}"));
    EXPECT_EQ(equation->sourceText(), QStringLiteral("\\begin{eqnarray*}\n$x$\n\\end{eqnarray*}"));
    EXPECT_EQ(equation->mode(), 1);
    EXPECT_DOUBLE_EQ(equation->pointSize(), 12.5);
    EXPECT_FALSE(equation->color()) << "three numbers are no colour";
    EXPECT_FALSE(equation->title()) << "an empty title is none";
    EXPECT_TRUE(equation->pdfData().isEmpty()) << "the caller sets the PDF";

    EXPECT_FALSE(LatexitEquation::withAnnotatedPDFData(handWrittenPdf({"0 g"})));
    const std::optional<LatexitEquation> oneCharacter =
        LatexitEquation::withAnnotatedPDFData("/Subject (ESannotxESannotend)");
    ASSERT_TRUE(oneCharacter);
    EXPECT_FALSE(oneCharacter->sourceText()) << "a one-character source is not taken";
}

TEST(LatexitEquation, annotatesBeforeTheLastXrefOnceAndReadsItBack)
{
    const QByteArray pdf = handWrittenPdf({"0 g 0 0 5 5 re f"});
    LatexitEquation equation;
    equation.setPreamble(QStringLiteral("\\def\\a{$}"));
    equation.setSourceText(QStringLiteral("\\frac{1}{2} \u00e9"));
    equation.setPDFData(pdf);
    const QByteArray annotated = equation.annotatedPDFData();
    const qsizetype xref = pdf.lastIndexOf("\nxref");
    ASSERT_GT(annotated.size(), pdf.size());
    EXPECT_EQ(annotated.left(xref), pdf.left(xref));
    EXPECT_TRUE(annotated.mid(xref).startsWith("\nobj\n<<\n/Encoding /MacRomanEncoding\n"));
    const qsizetype block = annotated.indexOf("endobj\n", xref) + 7 - xref;
    const qsizetype oldOffset = pdf.mid(pdf.lastIndexOf("startxref") + 10).split('\n').front().toLongLong();
    EXPECT_EQ(oldOffset, xref + 1);
    EXPECT_TRUE(annotated.mid(xref + block).startsWith("\nxref"));
    EXPECT_TRUE(annotated.endsWith("startxref\n" + QByteArray::number(oldOffset + block) + "\n%%EOF"))
        << "the cross-reference table moved by the block";
    EXPECT_EQ(equation.annotatedPDFData(), annotated) << "annotating twice adds one block";

    const std::optional<LatexitEquation> read = LatexitEquation::withAnnotatedPDFData(annotated);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->preamble(), equation.preamble());
    EXPECT_EQ(read->sourceText(), QStringLiteral("\\frac{1}{2} ?")) << "the marked form loses what is not ASCII";
    EXPECT_TRUE(CLVPDFImage::pdfImageWithData(annotated)) << "the annotated PDF still reads";
}

} // namespace
} // namespace velloran::test

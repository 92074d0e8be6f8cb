// A typeset equation's PDF placed through the automation interface keeps its equation.
#include "api/ApiPdfPageBuilder.h"
#include "model/document/CLVDocument.h"
#include "model/image/CLVPDFImage.h"
#include "model/image/LatexitEquation.h"
#include "support/HandWrittenPdf.h"

#include <gtest/gtest.h>

namespace velloran {

// A small PDF is wrapped with an equation's preamble, source and title, and the annotated bytes
// are then placed as page graphics in a document. The graphic that comes out must carry an
// equation with the same three texts, read back from the bytes alone.
TEST(ApiPdfEquation, anAnnotatedPdfPlacesAsItsEquation)
{
    const QByteArray plain = test::handWrittenPdf({"1 0 0 rg 0 0 50 20 re f"}, 50, 20);
    LatexitEquation equation;
    equation.setPDFData(plain);
    equation.setPreamble(QStringLiteral("\\usepackage{amsmath}"));
    equation.setSourceText(QStringLiteral("e^{i\\pi}"));
    equation.setTitle(QStringLiteral("Euler"));
    const QByteArray annotated = equation.annotatedPDFData();

    CLVDocument document;
    QString failure;
    const std::optional<ApiPdfPages> pages = apiPdfPageGraphicsFromData(annotated, document, QString(), 0, {}, false, &failure);
    ASSERT_TRUE(pages) << failure.toStdString();
    ASSERT_EQ(pages->graphics.size(), 1u);
    const std::optional<LatexitEquation> &placed = pages->graphics.front()->latexitEquation();
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->preamble(), equation.preamble());
    EXPECT_EQ(placed->sourceText(), equation.sourceText());
    EXPECT_EQ(placed->title(), equation.title());
    // The placed equation holds the annotated bytes, not the plain page it was built from.
    EXPECT_EQ(placed->pdfData(), annotated);

    // The same page without the annotation must give no equation, which shows that the drawing
    // itself does not trigger one.
    const std::optional<ApiPdfPages> plainPages = apiPdfPageGraphicsFromData(plain, document, QString(), 0, {}, false, &failure);
    ASSERT_TRUE(plainPages);
    EXPECT_FALSE(plainPages->graphics.front()->latexitEquation());
}

} // namespace velloran

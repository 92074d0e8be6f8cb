// Equations pasted from an equation editor's own clipboard kind: a keyed archive made apart from
// the program (tests/canvas/data/equations/make-fixtures.py). Each equation becomes its own
// picture centred on the paste point, keeping its source; damaged or hostile archives paste
// nothing and change nothing.
#include "CanvasTestFixture.h"

#include "canvas/clipboard/CanvasPasteDispatch.h"
#include "model/image/CLVPDFImage.h"
#include "model/image/LatexitEquationArchive.h"
#include "support/HandWrittenPdf.h"
#include "support/TestData.h"

#include <QFile>
#include <QMimeData>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

QByteArray equationsFixture(const char *name)
{
    QFile file(testDataPath(QStringLiteral("equations/") + QLatin1String(name)));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// What an equation editor offers: its own kind and, beside it, a PDF the canvas accepts.
std::unique_ptr<QMimeData> equationsMimeData(const QByteArray &archive)
{
    auto data = std::make_unique<QMimeData>();
    data->setData(QStringLiteral("LatexitEquationsPboardType"), archive);
    data->setData(QStringLiteral("application/pdf"), handWrittenPdf({"0 g 0 0 9 9 re f"}));
    return data;
}

std::vector<std::shared_ptr<CLVPDFImage>> equationPictures(const CanvasFixture &fixture)
{
    std::vector<std::shared_ptr<CLVPDFImage>> found;
    for (const std::shared_ptr<CLVGraphic> &graphic : fixture.document->activeLayer()->graphics()) {
        if (auto picture = std::dynamic_pointer_cast<CLVPDFImage>(graphic))
            found.push_back(picture);
    }
    return found;
}

TEST(LatexEquationsPaste, twoEquationsBecomeTwoPicturesOnThePastePointEachWithItsSource)
{
    CanvasFixture fixture;
    const Point point{300, 200};
    fixture.view->setLastFocusClickPoint(point);
    fixture.view->setLastFocusClickValid(true);
    fixture.endStep();

    ASSERT_TRUE(pasteMimeDataOnCanvas(*fixture.view, *equationsMimeData(equationsFixture("two-equations.plist")), 1));
    fixture.endStep();
    const auto pictures = equationPictures(fixture);
    ASSERT_EQ(pictures.size(), 2U) << "the equations, not the PDF offered beside them";
    EXPECT_EQ(pictures[0]->hiddenBounds().size, (Size{40, 20}));
    EXPECT_EQ(pictures[1]->hiddenBounds().size, (Size{60, 30}));
    for (const auto &picture : pictures) {
        EXPECT_EQ(picture->hiddenBounds().center(), point);
        ASSERT_TRUE(picture->latexitEquation());
    }
    EXPECT_EQ(pictures[0]->latexitEquation()->sourceText(), QStringLiteral("a^2+b^2"));
    EXPECT_EQ(pictures[1]->latexitEquation()->sourceText(), QStringLiteral("\\sqrt{2}")) << "a styled string";
    EXPECT_TRUE(pictures[1]->latexitEquation()->pdfData().startsWith("%PDF"));
    fixture.document->undoManager().undo();
    EXPECT_TRUE(equationPictures(fixture).empty()) << "one step";
}

TEST(LatexEquationsPaste, damagedAndHostileArchivesPasteNothing)
{
    CanvasFixture fixture;
    const std::size_t before = fixture.document->activeLayer()->graphics().size();
    for (const char *name : {"truncated.plist", "root-out-of-range.plist", "refers-to-itself.plist",
                             "no-equation-with-pdf.plist", "plain-array.plist", "cycle.plist", "nested-deep.plist"}) {
        SCOPED_TRACE(name);
        const QByteArray archive = equationsFixture(name);
        EXPECT_TRUE(latexitEquationsFromArchiveData(archive).empty());
        EXPECT_FALSE(pasteMimeDataOnCanvas(*fixture.view, *equationsMimeData(archive), 2));
        fixture.endStep();
        EXPECT_EQ(fixture.document->activeLayer()->graphics().size(), before);
    }
    // Every prefix of a good archive is refused or read whole, never past its end.
    const QByteArray good = equationsFixture("two-equations.plist");
    for (qsizetype length = 0; length < good.size(); length += 7)
        EXPECT_LE(latexitEquationsFromArchiveData(good.left(length)).size(), 2U);
}

} // namespace
} // namespace velloran::test

// Text of PDFs made apart from our reader: by rsvg-convert (cairo: subset TrueType fonts with
// one-byte ToUnicode CMaps, text placed by Tm and TJ under a flipping cm) and by our own PDF export
// (composite fonts with Identity-H codes and ToUnicode CMaps), from the same SVG of three lines
// of DejaVu Sans, one turned by 30 degrees. The words come back with their fonts, sizes and places.
#include "PdfCaptureTestScanner.h"

#include "formats/pdf/CLVPDFRotatedTextPlaceHolder.h"
#include "support/TestData.h"
#include "text/area/CLVTextArea.h"
#include "text/area/CLVTextAreaJoining.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace velloran {
namespace {

struct CapturedPage {
    std::unique_ptr<PdfDocument> pdf;
    std::unique_ptr<PdfCaptureContext> context;
};

CapturedPage capturePage(const QString &name)
{
    CapturedPage captured;
    QFile file(test::testDataPath(QStringLiteral("pdf/text/") + name));
    if (!file.open(QIODevice::ReadOnly))
        return captured;
    captured.pdf = PdfDocument::fromBytes(file.readAll());
    if (!captured.pdf)
        return captured;
    PdfCaptureSettings settings;
    settings.baseFont = QFont(QStringLiteral("DejaVu Serif"), 12);
    settings.autoCombineText = true;
    captured.context = std::make_unique<PdfCaptureContext>(*captured.pdf, nullptr, settings);
    test::installCaptureTestOperators(*captured.context);
    const PdfPage page = captured.pdf->page(0);
    // The page's upward axis into the document's downward one.
    captured.context->currentState().setTransformCaptureState({1, 0, 0, -1, 0, page.mediaBox.height()});
    CLVPDFResourceContent resources(page.dictionary, page.contents, &captured.context->scanner());
    resources.setResourcesDict(page.resources);
    resources.setFontDict(page.resources.value("Font"));
    captured.context->scanStream(page.contents, resources);
    return captured;
}

struct Found {
    std::shared_ptr<CLVTextArea> area;
    Point glyph;
};

// The text areas of the capture, placeholders closed out, by their text.
std::map<QString, Found> textsOf(PdfCaptureContext &context)
{
    std::map<QString, Found> found;
    for (const auto &graphic : context.capturedGraphics()) {
        std::shared_ptr<CLVTextArea> area = std::dynamic_pointer_cast<CLVTextArea>(graphic);
        if (auto *holder = dynamic_cast<CLVPDFRotatedTextPlaceHolder *>(graphic.get()))
            area = holder->closeOutGraphic();
        if (!area)
            continue;
        const std::optional<TextAreaImportLayout> layout = textAreaImportLayout(*area);
        Point g = layout ? layout->glyphOrigin : Point{};
        const double a = area->rotateRadiansText();
        if (a != 0) {
            const Point c = area->hiddenBounds().center();
            g = {c.x + (g.x - c.x) * std::cos(a) - (g.y - c.y) * std::sin(a),
                 c.y + (g.x - c.x) * std::sin(a) + (g.y - c.y) * std::cos(a)};
        }
        found[area->clvContents()] = Found{area, g};
    }
    return found;
}

void expectThreeLines(const QString &fixture, double scale)
{
    CapturedPage page = capturePage(fixture);
    ASSERT_TRUE(page.context) << fixture.toStdString();
    EXPECT_TRUE(page.context->captureMissingFonts().isEmpty());
    std::map<QString, Found> texts = textsOf(*page.context);
    ASSERT_EQ(texts.count(QStringLiteral("Velloran drawing")), 1u) << fixture.toStdString();
    ASSERT_EQ(texts.count(QStringLiteral("Bold words")), 1u) << fixture.toStdString();
    ASSERT_EQ(texts.count(QStringLiteral("Turned text")), 1u) << fixture.toStdString();

    const Found &plain = texts[QStringLiteral("Velloran drawing")];
    const QFont plainFont = *plain.area->clvAttributedContents().runs.front().attributes->font;
    EXPECT_EQ(plainFont.family(), QStringLiteral("DejaVu Sans"));
    EXPECT_NEAR(plainFont.pointSizeF(), 24 * scale, 0.5);
    EXPECT_NEAR(plain.glyph.x, 20 * scale, 0.5);
    EXPECT_NEAR(plain.glyph.y, 50 * scale, 0.5);

    const Found &bold = texts[QStringLiteral("Bold words")];
    EXPECT_EQ(bold.area->clvAttributedContents().runs.front().attributes->font->styleName(), QStringLiteral("Bold"));
    EXPECT_NEAR(bold.glyph.y, 100 * scale, 0.5);

    const Found &turned = texts[QStringLiteral("Turned text")];
    EXPECT_NEAR(turned.area->rotateRadiansText(), 2 * M_PI - M_PI / 6, 0.01);
    EXPECT_NEAR(turned.glyph.x, 150 * scale, 1.0);
    EXPECT_NEAR(turned.glyph.y, 180 * scale, 1.0);
}

TEST(PdfTextFixtures, cairoSubsetFontsWithOneByteCMaps)
{
    // rsvg-convert writes CSS pixels as 0.75 points.
    expectThreeLines(QStringLiteral("text-lines-rsvg.pdf"), 0.75);
}

TEST(PdfTextFixtures, ownExportCompositeFonts)
{
    // Our export places every glyph by its own "Td": each is flushed as a line of its own (the
    // promotion of captured graphics joins such runs), so the text is read glyph by glyph, in order.
    CapturedPage page = capturePage(QStringLiteral("text-lines-own.pdf"));
    ASSERT_TRUE(page.context);
    EXPECT_TRUE(page.context->captureMissingFonts().isEmpty());
    QString upright;
    std::vector<Found> glyphs;
    QString turned;
    double turn = 0;
    for (const auto &graphic : page.context->capturedGraphics()) {
        if (auto *holder = dynamic_cast<CLVPDFRotatedTextPlaceHolder *>(graphic.get())) {
            const std::shared_ptr<CLVTextArea> area = holder->closeOutGraphic();
            turned += area->clvContents();
            turn = area->rotateRadiansText();
            continue;
        }
        if (auto area = std::dynamic_pointer_cast<CLVTextArea>(graphic)) {
            upright += area->clvContents();
            glyphs.push_back(Found{area, textAreaImportLayout(*area)->glyphOrigin});
        }
    }
    // The space glyph's ToUnicode entry is U+0009: shown as a space.
    EXPECT_EQ(upright, QStringLiteral("Velloran drawingBold words"));
    EXPECT_EQ(turned, QStringLiteral("Turned text"));
    EXPECT_NEAR(turn, 2 * M_PI - M_PI / 6, 0.01);
    ASSERT_FALSE(glyphs.empty());
    const QFont first = *glyphs.front().area->clvAttributedContents().runs.front().attributes->font;
    EXPECT_EQ(first.family(), QStringLiteral("DejaVu Sans"));
    EXPECT_NEAR(first.pointSizeF(), 24, 0.5);
    const QFont last = *glyphs.back().area->clvAttributedContents().runs.front().attributes->font;
    EXPECT_EQ(last.styleName(), QStringLiteral("Bold"));
    // Where the file puts it: "5 -22.28125 Td" under the flipped text matrix and page.
    EXPECT_NEAR(glyphs.front().glyph.x, 5, 0.05);
    EXPECT_NEAR(glyphs.front().glyph.y, 22.28125, 0.05);
}

} // namespace
} // namespace velloran

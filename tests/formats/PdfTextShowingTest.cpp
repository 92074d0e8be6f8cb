// Text shown by content streams into text graphics: the attributes by rendering mode, decoding,
// placement so that the first glyph stands where the PDF put it, combining runs of one line only
// (never the next), held-off combining at flushed lines, TJ gaps, character spacing as kerning, the
// string capture's boxes, and rotated and stretched text through placeholders into one turned
// text area.
#include "PdfCaptureTestScanner.h"

#include "formats/pdf/CLVPDFRotatedTextPlaceHolder.h"
#include "formats/pdf/CLVPDFStringCapture.h"
#include "formats/pdf/PdfTextMeasure.h"
#include "text/area/CLVTextArea.h"
#include "text/area/CLVTextAreaJoining.h"
#include "text/editing/EditRichText.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velloran {
namespace {

using test::CaptureRig;

const QByteArray kFont = "<< /Font << /F1 << /Type /Font /Subtype /TrueType /BaseFont /DejaVuSans >> >> >>";

PdfCaptureSettings textSettings(bool combine)
{
    PdfCaptureSettings settings;
    settings.baseFont = QFont(QStringLiteral("DejaVu Sans"), 12);
    settings.autoCombineText = combine;
    return settings;
}

std::vector<std::shared_ptr<CLVTextArea>> textAreas(CaptureRig &rig)
{
    std::vector<std::shared_ptr<CLVTextArea>> areas;
    for (const auto &graphic : rig.graphics()) {
        if (auto area = std::dynamic_pointer_cast<CLVTextArea>(graphic))
            areas.push_back(area);
    }
    return areas;
}

Point glyphOrigin(CLVTextArea &area)
{
    const std::optional<TextAreaImportLayout> layout = textAreaImportLayout(area);
    return layout ? layout->glyphOrigin : Point{-1e9, -1e9};
}

TEST(PdfTextShowing, attributesByRenderingMode)
{
    CaptureRig rig(textSettings(false));
    rig.run("1 0 0 rg 0 0 1 RG", kFont);
    struct Case {
        int mode;
        bool fore, stroke;
        double width;
    } cases[] = {{0, true, false, 0}, {1, true, false, 3}, {2, true, true, -3}, {3, false, false, 0},
                 {4, true, false, 0}, {6, true, true, -3}, {7, true, false, 0}, {9, false, false, 0}};
    for (const Case &c : cases) {
        rig.state().setTextPDFRenderingModeCaptureState(c.mode);
        const auto attributes = rig.state().textAttributesCaptureState();
        EXPECT_EQ(attributes->foreColor.has_value(), c.fore) << c.mode;
        EXPECT_EQ(attributes->strokeColor.has_value(), c.stroke) << c.mode;
        EXPECT_DOUBLE_EQ(attributes->strokeWidth, c.width) << c.mode;
        ASSERT_TRUE(attributes->font) << c.mode;
    }
    rig.state().setTextPDFRenderingModeCaptureState(7);
    EXPECT_EQ(rig.state().textAttributesCaptureState()->foreColor, Color::srgb(1, 0, 0));
    rig.state().setTextPDFRenderingModeCaptureState(1);
    EXPECT_EQ(rig.state().textAttributesCaptureState()->foreColor, Color::srgb(0, 0, 1));
    // Black fill gives no colour: the text takes the area's own.
    rig.run("0 g", kFont);
    rig.state().setTextPDFRenderingModeCaptureState(0);
    EXPECT_FALSE(rig.state().textAttributesCaptureState()->foreColor);
}

TEST(PdfTextShowing, invisibleTextPlacesNothingAndOtherModesDo)
{
    CaptureRig rig(textSettings(false));
    rig.run("BT /F1 12 Tf 3 Tr 100 700 Td (hidden) Tj ET", kFont);
    EXPECT_TRUE(rig.graphics().empty());
    // Mode 7 only clips (PdfPaintClipTest checks the clip); mode 1 strokes the glyphs.
    rig.run("BT /F1 12 Tf 7 Tr 100 700 Td (clip) Tj ET BT 1 Tr 100 600 Td (outline) Tj ET", kFont);
    const auto areas = textAreas(rig);
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(areas[0]->clvContents(), QStringLiteral("outline"));
    EXPECT_DOUBLE_EQ(areas[0]->clvAttributedContents().runs.front().attributes->strokeWidth, 3.0);
}

TEST(PdfTextShowing, firstGlyphStandsWherePdfPutsIt)
{
    CaptureRig rig(textSettings(false));
    rig.run("BT /F1 12 Tf 100 700 Td (Velloran drawing) Tj ET BT /F1 1 Tf 24 0 0 24 50 40 Tm (Big) Tj ET", kFont);
    const auto areas = textAreas(rig);
    ASSERT_EQ(areas.size(), 2u);
    EXPECT_EQ(areas[0]->clvContents(), QStringLiteral("Velloran drawing"));
    const Point g = glyphOrigin(*areas[0]);
    EXPECT_NEAR(g.x, 100, 0.01);
    EXPECT_NEAR(g.y, 700, 0.01);
    // The text matrix's scale is the font size: 1 × 24.
    const QFont *font = &*areas[1]->clvAttributedContents().runs.front().attributes->font;
    EXPECT_DOUBLE_EQ(font->pointSizeF(), 24.0);
    const Point big = glyphOrigin(*areas[1]);
    EXPECT_NEAR(big.x, 50, 0.01);
    EXPECT_NEAR(big.y, 40, 0.01);
    EXPECT_GT(areas[0]->hiddenBounds().width(), 50);
}

TEST(PdfTextShowing, combiningOnOneLineOnly)
{
    CaptureRig rig(textSettings(true));
    // Same baseline, right of the first and close: merged without a space (the gap is within
    // the second's unused width). Exactly 0.05 lower: not the same line.
    rig.run("BT /F1 12 Tf 1 0 0 1 100 10 Tm (Hello) Tj ET BT /F1 12 Tf 1 0 0 1 140 10 Tm (World) Tj ET", kFont);
    ASSERT_EQ(textAreas(rig).size(), 1u);
    EXPECT_EQ(textAreas(rig)[0]->clvContents(), QStringLiteral("HelloWorld"));
    rig.run("BT /F1 12 Tf 1 0 0 1 300 10.05 Tm (Apart) Tj ET", kFont);
    EXPECT_EQ(textAreas(rig).size(), 2u);
    // Left of the last run's glyph origin on its baseline: appended, not merged.
    rig.run("BT /F1 12 Tf 1 0 0 1 200 10.05 Tm (Left) Tj ET", kFont);
    EXPECT_EQ(textAreas(rig).size(), 3u);
    // The next line, starting where the last area starts: a line the PDF set apart stays apart,
    // its first glyph where the PDF put it, and the line above keeps its own text.
    rig.run("BT /F1 12 Tf 1 0 0 1 200 24.05 Tm (Below) Tj ET", kFont);
    ASSERT_EQ(textAreas(rig).size(), 4u);
    EXPECT_EQ(textAreas(rig)[2]->clvContents(), QStringLiteral("Left"));
    const auto last = textAreas(rig).back();
    EXPECT_EQ(last->clvContents(), QStringLiteral("Below"));
    const Point g = glyphOrigin(*last);
    EXPECT_NEAR(g.x, 200, 0.01);
    EXPECT_NEAR(g.y, 24.05, 0.01);
}

TEST(PdfTextShowing, stringsCombinedInOneLookAreOneRun)
{
    CaptureRig rig(textSettings(true));
    // A line shown a piece at a time, as writers that place every glyph show it: one run of one
    // look, laid out (and kerned) as one, not a run a piece. A colour between pieces parts them.
    rig.run("BT /F1 12 Tf 1 0 0 1 100 10 Tm (Hello) Tj ET BT /F1 12 Tf 1 0 0 1 140 10 Tm (World) Tj ET "
            "BT /F1 12 Tf 1 0 0 1 100 50 Tm (Red) Tj ET 1 0 0 rg BT /F1 12 Tf 1 0 0 1 128 50 Tm (Line) Tj ET",
            kFont);
    const auto areas = textAreas(rig);
    ASSERT_EQ(areas.size(), 2u);
    EXPECT_EQ(areas[0]->clvContents(), QStringLiteral("HelloWorld"));
    EXPECT_EQ(areas[0]->clvAttributedContents().runs.size(), 1u);
    EXPECT_EQ(areas[1]->clvContents(), QStringLiteral("RedLine"));
    EXPECT_EQ(areas[1]->clvAttributedContents().runs.size(), 2u);
}

TEST(PdfTextShowing, flushedLinesAreNotCombined)
{
    CaptureRig rig(textSettings(true));
    // A horizontal "Td" flushes "Two" with combining held off: it stays apart from "One" although
    // they share a line; "Three", placed at the end of the text object, joins "Two".
    rig.run("BT /F1 12 Tf 100 10 Td (One) Tj ET BT /F1 12 Tf 140 10 Td (Two) Tj 30 0 Td (Three) Tj ET", kFont);
    const auto areas = textAreas(rig);
    ASSERT_EQ(areas.size(), 2u);
    EXPECT_EQ(areas[0]->clvContents(), QStringLiteral("One"));
    EXPECT_EQ(areas[1]->clvContents(), QStringLiteral("TwoThree"));
    EXPECT_NEAR(glyphOrigin(*areas[1]).x, 140, 0.01);
    EXPECT_FALSE(rig.state().holdOffTextCombine());
}

TEST(PdfTextShowing, scatteredPositionsPlaceEachPieceWherePdfPutsIt)
{
    CaptureRig rig(textSettings(false));
    // Lines of a paragraph moved by T* scatter: each line becomes an area of its own, all of it
    // kept, its first glyph at its line's position through the text matrix.
    rig.run("BT /F1 1 Tf 14 TL 12 0 0 12 100 700 Tm 0 0 Td (First line) Tj T* (Second line) Tj ET", kFont);
    const auto areas = textAreas(rig);
    ASSERT_EQ(areas.size(), 2u);
    EXPECT_EQ(areas[0]->clvContents(), QStringLiteral("First line"));
    EXPECT_EQ(areas[1]->clvContents(), QStringLiteral("Second line"));
    EXPECT_DOUBLE_EQ(areas[1]->clvAttributedContents().runs.front().attributes->font->pointSizeF(), 12.0);
    const Point second = glyphOrigin(*areas[1]);
    EXPECT_NEAR(second.x, 100, 0.01);
    EXPECT_NEAR(second.y, 700 - 14 * 12, 0.01);
}

TEST(PdfTextShowing, textArrayGapsBecomeSpaces)
{
    CaptureRig rig(textSettings(false));
    rig.run("BT /F1 10 Tf 0 0 Td ET", kFont);
    CLVPDFStringCapture &capture = rig.context->captureTextCapture();
    // One space of DejaVu Sans is 0.318 em: four of them at 10 points.
    TextRunAttributes tenPoints;
    tenPoints.font = QFont(QStringLiteral("DejaVu Sans"), 10);
    const double sw = pdfTextWidth(QStringLiteral(" "), &tenPoints);
    const double four = -1000.0 * 4 * sw / 10;
    const QByteArray content = "BT /F1 10 Tf 0 0 Td [(a) " + QByteArray::number(four, 'f', 3) + " (b) 100 (c) -1000000000 (d)] TJ";
    rig.run(content, kFont);
    const QString held = capture.captureString().text;
    EXPECT_TRUE(held.startsWith(QStringLiteral("a    bc"))) << held.toStdString();
    EXPECT_EQ(held.count(u' '), 4 + 400);
    EXPECT_TRUE(held.endsWith(u'd'));
}

// The widths kept for the gaps are each font's own, with each run's kern added: fonts that
// differ in family, size or weight alternate, and one font comes back with another kern.
TEST(PdfTextShowing, spaceWidthsKeptPerFontMeasureAsEachFontDoes)
{
    const auto attributes = [](const QString &family, double size, bool bold, double kern) {
        TextRunAttributes made;
        made.font = QFont(family, -1, bold ? QFont::Bold : QFont::Normal);
        made.font->setPointSizeF(size);
        made.kern = kern;
        return made;
    };
    const TextRunAttributes runs[] = {
        attributes(QStringLiteral("DejaVu Sans"), 10, false, 0), attributes(QStringLiteral("DejaVu Serif"), 10, false, 0),
        attributes(QStringLiteral("DejaVu Sans"), 24, false, 0), attributes(QStringLiteral("DejaVu Sans"), 10, true, 0),
        attributes(QStringLiteral("DejaVu Sans"), 10, false, 1.5), attributes(QStringLiteral("DejaVu Serif"), 10, false, -0.25),
    };
    PdfSpaceWidths widths;
    for (int round = 0; round < 2; ++round) {
        for (const TextRunAttributes &run : runs)
            EXPECT_EQ(widths.widthIn(&run), pdfTextWidth(QStringLiteral(" "), &run)) << run.font->toString().toStdString();
    }
    EXPECT_EQ(widths.widthIn(nullptr), pdfTextWidth(QStringLiteral(" "), nullptr));
    EXPECT_NE(widths.widthIn(&runs[0]), widths.widthIn(&runs[2]));
}

TEST(PdfTextShowing, unevenScaleWithoutCombiningBecomesAPlaceholder)
{
    CaptureRig rig(textSettings(false));
    rig.run("BT /F1 12 Tf 2 0 0 1 100 100 Tm (Wide) Tj ET", kFont);
    ASSERT_EQ(rig.graphics().size(), 1u);
    auto *holder = dynamic_cast<CLVPDFRotatedTextPlaceHolder *>(rig.graphics()[0].get());
    ASSERT_NE(holder, nullptr);
    const std::shared_ptr<CLVTextArea> area = holder->closeOutGraphic();
    EXPECT_NEAR(area->xStretch(), 2.0, 1e-6);
    EXPECT_NEAR(area->yStretch(), 1.0, 1e-6);
    EXPECT_NEAR(area->rotateRadiansText(), 0, 1e-9);
}

// Where the first glyph of a turned area stands once its turn is applied.
Point turnedGlyph(CLVTextArea &area)
{
    const Point g = glyphOrigin(area);
    const Point c = area.hiddenBounds().center();
    const double a = area.rotateRadiansText();
    return {c.x + (g.x - c.x) * std::cos(a) - (g.y - c.y) * std::sin(a),
            c.y + (g.x - c.x) * std::sin(a) + (g.y - c.y) * std::cos(a)};
}

TEST(PdfTextShowing, rotatedParagraphClosesOutIntoOneTurnedArea)
{
    CaptureRig rig(textSettings(false));
    // Three lines turned by 30 degrees, each its own text object, each line 14 points further
    // down along the turned axis.
    const double c = std::cos(M_PI / 6), s = std::sin(M_PI / 6);
    QByteArray content;
    for (int line = 0; line < 3; ++line) {
        const double x = 100 - line * 14 * s, y = 200 + line * 14 * c;
        content += "BT /F1 12 Tf " + QByteArray::number(c, 'f', 6) + " " + QByteArray::number(s, 'f', 6) + " "
                   + QByteArray::number(-s, 'f', 6) + " " + QByteArray::number(c, 'f', 6) + " "
                   + QByteArray::number(x, 'f', 4) + " " + QByteArray::number(y, 'f', 4) + " Tm (Line "
                   + QByteArray::number(line + 1) + ") Tj ET\n";
    }
    // A further run 0.02 beyond the first's start and angle opens a new placeholder.
    content += "BT /F1 12 Tf 0.86 0.52 -0.52 0.86 400 400 Tm (Other) Tj ET";
    rig.run(content, kFont);
    ASSERT_EQ(rig.graphics().size(), 2u);
    auto *holder = dynamic_cast<CLVPDFRotatedTextPlaceHolder *>(rig.graphics()[0].get());
    ASSERT_NE(holder, nullptr);
    EXPECT_TRUE(holder->multiLine());
    const std::shared_ptr<CLVTextArea> area = holder->closeOutGraphic();
    EXPECT_EQ(area->clvContents(), QStringLiteral("Line 1\nLine 2\nLine 3"));
    EXPECT_NEAR(area->rotateRadiansText(), M_PI / 6, 1e-4);
    EXPECT_FALSE(area->textXStretched());
    const Point first = turnedGlyph(*area);
    EXPECT_NEAR(first.x, 100, 0.05);
    EXPECT_NEAR(first.y, 200, 0.05);
}

TEST(PdfTextShowing, hostileTextEndsWithWhatCouldBeRead)
{
    CaptureRig rig(textSettings(true));
    // A text matrix of 1e20 and a font of a million points: sizes stay within what text lays out.
    rig.run("BT /F1 1000000 Tf 100000000000000000000.0 0 0 100000000000000000000.0 0 0 Tm (Huge) Tj ET", kFont);
    ASSERT_EQ(textAreas(rig).size(), 1u);
    EXPECT_LE(textAreas(rig)[0]->clvAttributedContents().runs.front().attributes->font->pointSizeF(), 1e6);
    // A spacing before every one of 20,000 glyphs of one text object, kerned in one walk.
    QByteArray content = "BT /F1 12 Tf 10 10 Td";
    for (int i = 0; i < 20000; ++i)
        content += (i % 2 ? " 1 Tc (a) Tj" : " 2 Tc (b) Tj");
    content += " ET";
    rig.run(content, kFont);
    ASSERT_EQ(textAreas(rig).size(), 2u);
    const AttributedText &kerned = textAreas(rig)[1]->clvAttributedContents();
    EXPECT_EQ(kerned.text.size(), 20000);
    EXPECT_DOUBLE_EQ(kerned.runs.back().attributes->kern, 1.0);
    // 5,000 lines moved down by "Td" in one text object: one area a line, every line kept, the
    // line feeds between the positions inserted in one pass.
    QByteArray lines = "BT /F1 12 Tf 10 10000 Td";
    for (int i = 0; i < 5000; ++i)
        lines += " 0 -14 Td (line) Tj";
    lines += " ET";
    CaptureRig fresh(textSettings(false));
    fresh.run(lines, kFont);
    ASSERT_EQ(textAreas(fresh).size(), 5000u);
    for (const auto &area : textAreas(fresh))
        ASSERT_EQ(area->clvContents(), QStringLiteral("line"));
    // The lines go up the page (PDF space): the prep build puts a space before each line's text
    // (the first line's too, whose position follows the text object's first one).
    EXPECT_EQ(fresh.context->captureTextCapture().captureString().text.count(u' '), 5000);
}

TEST(PdfStringCapture, positionsAndBoxes)
{
    PdfTextMeasurer measurer;
    CLVPDFStringCapture capture;
    AttributedText text;
    text.text = QStringLiteral("abcdef");
    text.runs.push_back(TextRun{0, 6, std::make_shared<TextRunAttributes>()});
    capture.setCaptureString(text);
    capture.pushTextCharPosition(0, 0);
    // One position: no boxes, and past the stored boxes the zero rectangle.
    capture.buildSubstringBoxesWithAttributedString(text, 1, measurer);
    EXPECT_EQ(capture.boxCount(), 0);
    EXPECT_EQ(capture.captureStringBoxAtIndex(0), Rect());
    EXPECT_EQ(capture.charCountForTextCharPosition(3), kNotFound);
    EXPECT_EQ(capture.positionTextCharPosition(3), Point());

    CLVPDFStringCapture two;
    AttributedText ab;
    ab.text = QStringLiteral("ab");
    ab.runs.push_back(TextRun{0, 2, std::make_shared<TextRunAttributes>()});
    two.pushTextCharPosition(0, 0);
    two.appendAttributedString(ab);
    two.pushTextCharPosition(30, 0);   // at the end of the text
    two.pushTextCharPosition(60, 0);
    two.buildSubstringBoxesWithAttributedString(ab, 2, measurer);
    ASSERT_EQ(two.boxCount(), 3);
    EXPECT_GT(two.captureStringBoxAtIndex(0).width(), 2.0);
    // The next position's character index lies at the end of the text: 60 × 12, as for the last.
    EXPECT_EQ(two.captureStringBoxAtIndex(1), Rect(60, 0, 60, 12));
    EXPECT_EQ(two.captureStringBoxAtIndex(2), Rect(120, 0, 60, 12));
}

TEST(PdfStringCapture, prepBuildInsertsLineFeedsAndSpacesBetweenPositions)
{
    CaptureRig rig(textSettings(false));
    const auto piece = [&](const char *text) { return *rig.state().attributedText(text); };
    PdfTextMeasurer measurer;
    // The height of a box of two characters, to place the positions by.
    CLVPDFStringCapture probe;
    probe.pushTextCharPosition(0, 0);
    probe.appendAttributedString(piece("ab"));
    probe.pushTextCharPosition(0, 0);
    probe.appendAttributedString(piece("x"));
    probe.buildSubstringBoxesWithAttributedString(probe.captureString(), 1, measurer);
    const double h = probe.captureStringBoxAtIndex(0).height();
    ASSERT_GT(h, 4.0);
    // A box right below the one before (a line feed), one three lines further (three), one to
    // the right on the same line (a space), and the last.
    CLVPDFStringCapture lines;
    lines.setReturnTextMaker([&](QByteArrayView bytes) { return rig.state().returnAttributedText(bytes); });
    lines.pushTextCharPosition(0, 0);
    lines.appendAttributedString(piece("ab"));
    lines.pushTextCharPosition(0, h);
    lines.appendAttributedString(piece("cd"));
    lines.pushTextCharPosition(0, 4 * h);
    lines.appendAttributedString(piece("ef"));
    lines.pushTextCharPosition(h, 4 * h);
    lines.appendAttributedString(piece("gh"));
    const AttributedText copy = lines.captureString();
    lines.buildSubstringBoxesWithAttributedString(copy, 1, measurer);
    const Size all = lines.captureStringPrepBuild();
    EXPECT_EQ(lines.captureString().text, QStringLiteral("ab\ncd\n\n\nef gh"));
    EXPECT_GT(all.height, 4 * h);
    // Positions after an insertion moved along with their characters; the one it was inserted at
    // stays, before what was inserted.
    EXPECT_EQ(lines.charCountForTextCharPosition(2), 5);
    EXPECT_EQ(lines.charCountForTextCharPosition(3), 10);
}

TEST(PdfStringCapture, individualPlacementByTheStepsBetweenBoxes)
{
    // Boxes from positions whose text is measured: steps by exactly twice the previous width do
    // not scatter; a step back does.
    const auto placement = [](std::vector<Point> points) {
        PdfTextMeasurer measurer;
        CLVPDFStringCapture capture;
        AttributedText one;
        one.text = QStringLiteral("m");
        one.runs.push_back(TextRun{0, 1, std::make_shared<TextRunAttributes>()});
        AttributedText all;
        for (std::size_t i = 0; i < points.size(); ++i) {
            capture.pushTextCharPosition(points[i].x, points[i].y);
            capture.appendAttributedString(one);
            appendPdfAttributedText(all, one);
        }
        capture.buildSubstringBoxesWithAttributedString(all, 1, measurer);
        return std::pair{capture.individualPlacementRequired(), capture.captureStringBoxAtIndex(0).width()};
    };
    const double w = placement({{0, 0}, {10, 0}}).second;
    EXPECT_FALSE(placement({{0, 0}, {2 * w, 0}, {4 * w, 0}}).first);
    EXPECT_TRUE(placement({{0, 0}, {2 * w + 0.5, 0}}).first);
    EXPECT_TRUE(placement({{10, 0}, {9, 0}}).first);
    EXPECT_TRUE(placement({{0, 10}, {0, 9}}).first);
}

TEST(PdfStringCapture, characterSpacingWalkCoversEveryIndexOnce)
{
    CLVPDFStringCapture capture;
    AttributedText text;
    text.text = QStringLiteral("abcdefgh");
    text.runs.push_back(TextRun{0, 8, std::make_shared<TextRunAttributes>()});
    capture.pushCharacterSpace(1.0);  // at 0
    capture.appendAttributedString(attributedSubstring(text, CLVRange{0, 3}));
    capture.pushCharacterSpace(2.0);  // at 3
    capture.pushCharacterSpace(3.0);  // at 3 too: an entry with an empty range, the later wins
    capture.appendAttributedString(attributedSubstring(text, CLVRange{3, 5}));
    CLVRange range;
    EXPECT_DOUBLE_EQ(capture.charSpacingAtIndex(1, &range), 1.0);
    EXPECT_EQ(range, (CLVRange{0, 3}));
    EXPECT_DOUBLE_EQ(capture.charSpacingAtIndex(3, &range), 3.0);
    EXPECT_EQ(range, (CLVRange{3, 5}));
    // Kerning is floor(spacing × the text matrix's m11), added per range.
    CaptureRig rig(textSettings(true));
    rig.state().setTextTransformCaptureState(AffineTransform::scaling(1.5, 1.5));
    const AttributedText kerned = rig.state().addSpaceAttributes(text, capture);
    ASSERT_EQ(kerned.text, text.text);
    std::vector<double> kerns;
    for (const TextRun &run : kerned.runs)
        kerns.push_back(run.attributes->kern);
    EXPECT_EQ(kerns, (std::vector<double>{1.0, 4.0}));
    EXPECT_EQ(kerned.runs[0].length, 3);
    EXPECT_EQ(kerned.runs[1].length, 5);
    // Spacing carried into a new text holds from its start.
    capture.setCaptureString(text);
    EXPECT_DOUBLE_EQ(capture.charSpacingAtIndex(0, &range), 3.0);
    EXPECT_EQ(range.location, 0);
    EXPECT_GE(range.end(), 8);
}

} // namespace
} // namespace velloran

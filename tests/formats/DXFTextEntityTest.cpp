// TEXT and MTEXT entities: the percent codes, the reading of their codes, where their text areas
// are placed (justification, the attachment table, direction vectors), their DXF bounds and the
// MTEXT export pairs with their 250-character chunks.
#include "attributes/CLVGraphicStyle.h"
#include "formats/dxf/DXFPairArena.h"
#include "formats/dxf/entities/DXFEntityDispatch.h"
#include "formats/dxf/entities/DXFGraphicBuild.h"
#include "formats/dxf/entities/DXFMTextEntity.h"
#include "formats/dxf/entities/DXFTextEntity.h"
#include "formats/dxf/tables/DXFStyleTable.h"
#include "foundation/Angles.h"
#include "text/area/CLVTextArea.h"
#include "text/attributes/TextAttributeRuns.h"
#include "text/layout/TextLayoutManager.h"
#include "text/layout/TextContainer.h"
#include "text/drawing/TextAreaLayoutPass.h"
#include "text/fonts/ExactFontMetrics.h"
#include "text/layout/TextStorage.h"
#include "foundation/CLVAffineTrans.h"

#include <QFontMetricsF>

#include <gtest/gtest.h>

#include <cmath>

namespace velloran {
namespace {

DXFPairList textEntityPairs(DXFPairArena &arena, const QString &lines)
{
    const QStringList parts = lines.split(u'\n');
    DXFPairList pairs;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QByteArray value = parts[i + 1].toUtf8();
        pairs.push_back(arena.add(DXFLinePair::readPair(parts[i].trimmed().toInt(), parts[i + 1],
                                                        std::uint32_t(parts[i].size() + value.size() + 2), value)));
    }
    return pairs;
}

// One entity read from its lines and crosslinked with DXF units of 2 points, y flipped.
struct ReadText {
    DXFPairArena arena;
    std::unique_ptr<DXFEntity> entity;
    DXFGraphicBuild build{0, 0};

    explicit ReadText(const QString &lines, const DXFStyleTable *styles = nullptr, double unit = 2)
    {
        build.setBaseTextFont(QFont(QStringLiteral("DejaVu Sans"), 12));
        const DXFPairList pairs = textEntityPairs(arena, lines);
        std::size_t at = 0;
        entity = dxfEntityMakerForType(pairs.front()->stringLinePair())(pairs, &at, arena);
        DXFCrosslinkContext context;
        context.documentPoint = [unit](double x, double y) { return Point{x * unit, -y * unit}; };
        context.documentLength = [unit](double length) { return length * unit; };
        context.styleTable = styles;
        entity->crosslink(context);
    }
    DXFTextEntity &text() const { return dynamic_cast<DXFTextEntity &>(*entity); }
    std::shared_ptr<CLVTextArea> area()
    {
        const DXFGraphicBuild::Scope scope(build);
        return std::dynamic_pointer_cast<CLVTextArea>(entity->clvGraphicWithZone());
    }
};

TEST(DXFTextEntity, PercentCodesDecode)
{
    struct Row {
        const char *coded;
        const char *decoded;
        std::vector<CLVRange> underlines, overlines;
    };
    const Row rows[] = {
        {"%%d90", "\u00B090", {}, {}},
        {"%%%", "%", {}, {}},
        {"%%c5 %%p0.1", "\u23005 \u00B10.1", {}, {}},
        {"%%x stays", "%%x stays", {}, {}},
        {"a %%uword%%u b", "a word b", {{2, 4}}, {}},
        {"a %%uto the end", "a to the end", {{2, 10}}, {}},
        {"%%o%%uword%%u%%o!", "word!", {{0, 4}}, {{0, 4}}},
        {"%%", "%%", {}, {}},
    };
    for (const Row &row : rows) {
        std::vector<CLVRange> underlines;
        std::vector<CLVRange> overlines;
        EXPECT_EQ(decodePercentCodes(QString::fromUtf8(row.coded), &underlines, &overlines), QString::fromUtf8(row.decoded))
            << row.coded;
        EXPECT_EQ(underlines, row.underlines) << row.coded;
        EXPECT_EQ(overlines, row.overlines) << row.coded;
    }
    EXPECT_EQ(decodeUnicodeEscapes(QStringLiteral("90\\U+00B0 \\U+zz")), QStringLiteral("90\u00B0 \\U+zz"));
}

// The height of the font's "H" as drawn, measured at ten times the size for the outline's
// precision.
double capitalHeight(const QFont &font)
{
    QFont large = font;
    large.setPointSizeF(font.pointSizeF() * 10);
    return QFontMetricsF(TextLayoutManager::layoutFont(large)).tightBoundingRect(QStringLiteral("H")).height() / 10;
}

TEST(DXFTextEntity, TextReadsItsCodesAndBecomesAPlacedTextArea)
{
    ReadText read(QStringLiteral("0\nTEXT\n8\n0\n10\n10\n20\n20\n40\n5\n1\nAB%%uCD%%u\\U+00B0\n"));
    const DXFTextEntity &text = read.text();
    EXPECT_EQ(text.textTextEntity(), QStringLiteral("ABCD\u00B0"));
    EXPECT_EQ(text.styleNameTextEntity(), QStringLiteral("STANDARD"));
    EXPECT_FALSE(text.useSecondAlignmentPoint());
    EXPECT_EQ(text.dxfBounds(), Rect(10, 20, 5 * 5 * 0.6, 5));
    const std::shared_ptr<CLVTextArea> area = read.area();
    ASSERT_TRUE(area);
    EXPECT_EQ(area->clvContents(), QStringLiteral("ABCD\u00B0"));
    // 5 DXF units are 10 points: the capitals' height, as an "H" stands.
    const AttributedText &contents = area->clvAttributedContents();
    ASSERT_FALSE(contents.runs.empty());
    EXPECT_NEAR(capitalHeight(*contents.runs.front().attributes->font), 10, 0.3);
    const UnderlineStrikeStyles under = underlineStrikeStylesInRange(contents, 2, 2);
    EXPECT_EQ(under.underline, 1);
    EXPECT_EQ(underlineStrikeStylesInRange(contents, 0, 2).underline, 0);
    // The box stands from the insertion point, widened by 5 to the left, raised by the ascent.
    const Rect rect = read.text().clvTextRect();
    EXPECT_DOUBLE_EQ(rect.origin.x, 20 - 5);
    EXPECT_DOUBLE_EQ(rect.origin.y, -40);
    const Rect bounds = area->hiddenBounds();
    EXPECT_GE(bounds.size.width, rect.size.width);
    EXPECT_LT(bounds.origin.y, -40) << "the first baseline sits at the insertion point, the box above it";
    EXPECT_FALSE(area->graphicStyle()->drawsLine());
}

TEST(DXFTextEntity, JustificationMovesTheTextFromTheSecondPoint)
{
    const QString head = QStringLiteral("0\nTEXT\n10\n0\n20\n0\n40\n5\n1\nWide text\n");
    ReadText left(head);
    const Rect plain = left.text().clvTextRect();
    const double w = plain.size.width - 5;
    const double h = plain.size.height;
    ReadText centred(head + QStringLiteral("72\n1\n11\n50\n21\n10\n"));
    EXPECT_NEAR(centred.text().clvTextRect().origin.x, 100 - w / 2 - 5, 1e-9);
    // Without code 73 the text stands on its baseline.
    EXPECT_NEAR(centred.text().clvTextRect().origin.y, -20 + 0.212 * h, 1e-9);
    ReadText bottom(head + QStringLiteral("72\n1\n73\n1\n11\n50\n21\n10\n"));
    EXPECT_NEAR(bottom.text().clvTextRect().origin.y, -20, 1e-9);
    ReadText middle(head + QStringLiteral("72\n4\n73\n2\n11\n50\n21\n10\n"));
    EXPECT_NEAR(middle.text().clvTextRect().origin.x, 100 - w / 2 - 5, 1e-9);
    EXPECT_NEAR(middle.text().clvTextRect().origin.y, -20 + h / 2, 1e-9);
    ReadText top(head + QStringLiteral("72\n2\n73\n3\n11\n50\n21\n10\n"));
    EXPECT_NEAR(top.text().clvTextRect().origin.x, 100 - w - 5, 1e-9);
    EXPECT_NEAR(top.text().clvTextRect().origin.y, -20 + h, 1e-9);
    ReadText baseline(head + QStringLiteral("73\n0\n11\n50\n21\n10\n"));
    EXPECT_NEAR(baseline.text().clvTextRect().origin.y, -20 + 0.212 * h, 1e-9);
    // Without its second point the justification is dropped.
    ReadText missing(head + QStringLiteral("72\n1\n11\n50\n"));
    EXPECT_FALSE(missing.text().useSecondAlignmentPoint());
    EXPECT_EQ(missing.text().clvTextRect(), plain);
}

TEST(DXFTextEntity, RotationComesFromCode50OrTheDirectionVector)
{
    ReadText text(QStringLiteral("0\nTEXT\n10\n0\n20\n0\n40\n1\n50\n30\n1\nturned\n72\n1\n11\n5\n21\n5\n"));
    EXPECT_DOUBLE_EQ(text.text().rotationTextEntityAngle(), reverseAngle(radiansFromDegrees(30)));
    ReadText vector(QStringLiteral("0\nMTEXT\n10\n3\n20\n4\n40\n1\n11\n0\n21\n1\n1\nup\n"));
    EXPECT_DOUBLE_EQ(vector.text().rotationTextEntityAngle(), reverseAngle(kPi / 2));
    EXPECT_EQ(vector.text().clvTextRect().origin, (Point{6, -8}));
    // Of code 50 and the vector, the later one counts.
    ReadText later(QStringLiteral("0\nMTEXT\n10\n0\n20\n0\n11\n1\n21\n0\n50\n90\n1\nx\n"));
    EXPECT_DOUBLE_EQ(later.text().rotationTextEntityAngle(), reverseAngle(kPi / 2));
    ReadText earlier(QStringLiteral("0\nMTEXT\n10\n0\n20\n0\n50\n90\n11\n1\n21\n0\n1\nx\n"));
    EXPECT_DOUBLE_EQ(earlier.text().rotationTextEntityAngle(), reverseAngle(0));
    const std::shared_ptr<CLVTextArea> area = text.area();
    ASSERT_TRUE(area);
    EXPECT_NEAR(area->rotateRadiansText(), reverseAngle(radiansFromDegrees(30)), 1e-9);
    // Each turns about the point it stands on: the point of its text that stood there unturned
    // is drawn there turned. A TEXT's is its alignment point (5, 5), an MTEXT's its insertion point.
    const struct {
        const char *turned, *level;
        Point pivot;
    } pivots[] = {
        {"0\nTEXT\n10\n0\n20\n0\n40\n1\n50\n30\n1\nturned\n72\n1\n11\n5\n21\n5\n",
         "0\nTEXT\n10\n0\n20\n0\n40\n1\n1\nturned\n72\n1\n11\n5\n21\n5\n", {10, -10}},
        {"0\nMTEXT\n10\n3\n20\n4\n40\n1\n50\n45\n1\nturned\n", "0\nMTEXT\n10\n3\n20\n4\n40\n1\n1\nturned\n",
         {6, -8}},
    };
    for (const auto &row : pivots) {
        ReadText turned(QString::fromLatin1(row.turned));
        ReadText level(QString::fromLatin1(row.level));
        const std::shared_ptr<CLVTextArea> turnedArea = turned.area();
        const std::shared_ptr<CLVTextArea> levelArea = level.area();
        ASSERT_TRUE(turnedArea && levelArea);
        const Point moved = turnedArea->hiddenBounds().origin - levelArea->hiddenBounds().origin;
        const Point drawn = turnedArea->rotationAboutCentre().transformPoint(row.pivot + moved);
        EXPECT_NEAR(drawn.x, row.pivot.x, 1e-6) << row.turned;
        EXPECT_NEAR(drawn.y, row.pivot.y, 1e-6) << row.turned;
    }
}

TEST(DXFTextEntity, MTextIsPlacedByItsAttachmentPoint)
{
    // Width 40 and height 10 DXF units: an 80 by 20 point box at (20, -40).
    struct Row {
        int attachment;
        Point origin;
    };
    const Row rows[] = {
        {1, {20, -40}}, {2, {-20, -40}}, {3, {-60, -40}}, {4, {20, -50}}, {5, {-20, -50}},
        {6, {-60, -50}}, {7, {20, -60}}, {8, {-20, -60}}, {9, {-60, -60}}, {0, {20, -40}}, {12, {20, -40}},
    };
    for (const Row &row : rows) {
        ReadText read(QStringLiteral("0\nMTEXT\n10\n10\n20\n20\n40\n10\n41\n40\n71\n%1\n1\ntext\n").arg(row.attachment));
        EXPECT_EQ(read.text().clvTextRect().origin, row.origin) << row.attachment;
        EXPECT_EQ(read.text().clvTextRect().size, (Size{80, 20})) << row.attachment;
    }
    ReadText read(QStringLiteral("0\nMTEXT\n10\n10\n20\n20\n40\n10\n41\n40\n1\ntext\n"));
    EXPECT_EQ(read.text().dxfBounds(), Rect(10, 20, 40, 10));
}

// The area's lines stand on the attachment point as CAD programs draw them: the capitals of the
// first line (as tall as the height) reach the top, the descenders of the last line the bottom; a
// TEXT's baseline is on its point.
TEST(DXFTextEntity, TextLinesStandOnTheirPoints)
{
    // The first and last baselines where the area draws them, and the last line's descent.
    const auto baselines = [](CLVTextArea &area) {
        const Rect box = area.hiddenBounds();
        TextStorage storage(area.clvAttributedContents());
        TextLayoutManager manager;
        auto container = std::make_shared<TextContainer>(Size{box.size.width / area.xStretch(), box.size.height});
        container->setLineFragmentPadding(area.lineFragmentPadding());
        manager.addTextContainer(container);
        manager.setTextStorage(&storage);
        const Point first = manager.locationForGlyphAtIndex(0).value_or(Point{0, -1e9});
        const Point last = manager.locationForGlyphAtIndex(storage.length() - 1).value_or(Point{0, -1e9});
        manager.setTextStorage(nullptr);
        const QFont font = *area.clvAttributedContents().runs.back().attributes->font;
        return std::tuple{box.origin.y + first.y, box.origin.y + last.y,
                          ExactFontMetrics(TextLayoutManager::layoutFont(font)).descent()};
    };
    // The point (10, 20) is (20, -40) in the document; a height of 10 is 20 points.
    for (const char *text : {"text", "two\\Plines"}) {
        for (const int attachment : {1, 3, 4, 5, 7, 9}) {
            SCOPED_TRACE(testing::Message() << text << ", attachment " << attachment);
            ReadText read(QStringLiteral("0\nMTEXT\n10\n10\n20\n20\n40\n10\n71\n%1\n1\n%2\n").arg(attachment).arg(QLatin1String(text)));
            const std::shared_ptr<CLVTextArea> area = read.area();
            ASSERT_TRUE(area);
            const auto [first, last, descent] = baselines(*area);
            const int row = (attachment - 1) / 3;
            if (row == 0)
                EXPECT_NEAR(first - 20, -40, 0.01);
            else if (row == 1)
                EXPECT_NEAR((first - 20 + last + descent) / 2, -40, 0.01);
            else
                EXPECT_NEAR(last + descent, -40, 0.01);
            // Lines 5/3 of the height apart, baseline to baseline, as CAD programs space them.
            if (QLatin1String(text) != QLatin1String("text"))
                EXPECT_NEAR(last - first, 20 * 5.0 / 3.0, 0.01);
        }
    }
    // A TEXT's baseline on its insertion point, or on its alignment point (30, 20), (60, -40) in
    // the document, by its vertical justification: baseline, bottom, middle, top.
    struct Justified {
        const char *codes;
        double baseline; // less the descent for the bottom
        bool lessDescent;
    } justified[] = {
        {"", -40, false}, {"72\n1\n11\n30\n21\n20\n", -40, false},
        {"73\n1\n11\n30\n21\n20\n", -40, true},   {"73\n2\n11\n30\n21\n20\n", -30, false},
        {"73\n3\n11\n30\n21\n20\n", -20, false},
    };
    for (const Justified &row : justified) {
        SCOPED_TRACE(row.codes);
        ReadText read(QStringLiteral("0\nTEXT\n10\n10\n20\n20\n40\n10\n%1 1\nHg\n").arg(QLatin1String(row.codes)));
        const std::shared_ptr<CLVTextArea> area = read.area();
        ASSERT_TRUE(area);
        const auto [first, last, descent] = baselines(*area);
        EXPECT_NEAR(first, row.baseline - (row.lessDescent ? descent : 0), 0.01);
    }
}

// Scales the area as the fit to the pages scales a drawing's texts: by their font sizes, exactly.
void fitAsThePagesFit(CLVTextArea &area, double factor)
{
    CLVAffineTrans fit;
    fit.scale(factor, factor);
    fit.setPureScaling(true);
    fit.setTextMorphMethod(TextMorphMethod::Font);
    fit.setExactFontSizes(true);
    area.transformGraphicAndGradientFill(fit);
}

// Where the area draws its lines across, in the document: the first line's glyphs' start and the
// widest line's end along the text's direction, on the first baseline, turned as the area is.
struct DrawnLine {
    Point start;
    Point end;
};
DrawnLine drawnLine(CLVTextArea &area)
{
    const Rect box = area.hiddenBounds();
    const double stretch = area.xStretch();
    TextStorage storage(area.clvAttributedContents());
    TextLayoutManager manager;
    auto container = std::make_shared<TextContainer>(Size{box.size.width / stretch, kLargeTextContainerExtent});
    container->setLineFragmentPadding(area.lineFragmentPadding());
    manager.addTextContainer(container);
    manager.setTextStorage(&storage);
    const Point first = manager.locationForGlyphAtIndex(0).value_or(Point{-1e9, -1e9});
    const Rect used = manager.usedRectForTextContainer(*container);
    manager.setTextStorage(nullptr);
    const double padding = area.lineFragmentPadding();
    const double left = box.origin.x + stretch * (used.origin.x + padding);
    const double right = left + stretch * (used.size.width - 2 * padding);
    const double baseline = box.origin.y + first.y;
    const AffineTransform turn = area.rotationAboutCentre();
    return {turn.transformPoint(Point{left, baseline}), turn.transformPoint(Point{right, baseline})};
}

// A text's glyphs begin at its point (a right-justified or right-attached one ends there, a
// centred one is centred on it), stretched, turned or not, as read and once its drawing is fitted
// to the pages far below its size (a drawing in metres), where the lines' padding, which no fit
// scales, would otherwise move them.
TEST(DXFTextEntity, GlyphsBeginEndOrCentreOnTheTextsPoint)
{
    const struct {
        const char *lines;
        int column; // 0 begins at the point, 1 centred on it, 2 ends at it
        double x, y, degrees; // the point in DXF units and the turn
        const char *what;
    } cases[] = {
        {"0\nTEXT\n10\n10\n20\n20\n40\n8\n1\nLevel\n", 0, 10, 20, 0, "a TEXT"},
        {"0\nTEXT\n10\n10\n20\n20\n40\n8\n41\n1.8\n1\nWide\n", 0, 10, 20, 0, "a TEXT of width factor 1.8"},
        {"0\nTEXT\n10\n10\n20\n20\n40\n8\n50\n30\n1\nTurned\n", 0, 10, 20, 30, "a turned TEXT"},
        {"0\nTEXT\n10\n0\n20\n0\n40\n8\n72\n1\n11\n30\n21\n20\n1\nCentred\n", 1, 30, 20, 0, "a centred TEXT"},
        {"0\nTEXT\n10\n0\n20\n0\n40\n8\n72\n4\n11\n30\n21\n20\n1\nMiddle\n", 1, 30, 20, 0, "a TEXT in the middle"},
        {"0\nTEXT\n10\n0\n20\n0\n40\n8\n72\n2\n11\n30\n21\n20\n1\nRight\n", 2, 30, 20, 0, "a right-justified TEXT"},
        {"0\nTEXT\n10\n0\n20\n0\n40\n8\n41\n1.8\n72\n2\n11\n30\n21\n20\n1\nWide right\n", 2, 30, 20, 0,
         "a right-justified wide TEXT"},
        {"0\nTEXT\n10\n0\n20\n0\n40\n8\n50\n45\n72\n2\n73\n3\n11\n30\n21\n20\n1\nTop right\n", 2, 30, 20, 45,
         "a turned TEXT justified top right"},
        {"0\nMTEXT\n10\n10\n20\n20\n40\n6\n1\nTwo\\Plines\n", 0, 10, 20, 0, "an MTEXT"},
        {"0\nMTEXT\n10\n10\n20\n20\n40\n6\n50\n30\n1\nTurned\n", 0, 10, 20, 30, "a turned MTEXT"},
        {"0\nMTEXT\n10\n10\n20\n20\n40\n6\n71\n2\n1\nTop centre\n", 1, 10, 20, 0, "an MTEXT attached top centre"},
        {"0\nMTEXT\n10\n10\n20\n20\n40\n6\n71\n9\n1\nBottom right\n", 2, 10, 20, 0, "an MTEXT attached bottom right"},
        {"0\nMTEXT\n10\n10\n20\n20\n40\n6\n41\n200\n71\n3\n1\nIn a wide box\n", 2, 10, 20, 0,
         "an MTEXT attached top right in a wider box"},
    };
    // Points per unit: a drawing in points, and one in metres fitted to a height of 20 points.
    for (const double unit : {2.0, 2834.645669}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << ", " << unit << " points a unit");
            ReadText read(QString::fromLatin1(c.lines), nullptr, unit);
            const std::shared_ptr<CLVTextArea> area = read.area();
            ASSERT_TRUE(area);
            double factor = 1;
            if (unit > 2) {
                factor = 20 / (8 * unit);
                fitAsThePagesFit(*area, factor);
            }
            const DrawnLine line = drawnLine(*area);
            const Point at{c.x * unit * factor, -c.y * unit * factor};
            const Point anchor = c.column == 0   ? line.start
                                 : c.column == 2 ? line.end
                                                 : Point{(line.start.x + line.end.x) / 2, (line.start.y + line.end.y) / 2};
            // Along the text's direction (turned by its angle, document y down), the anchor is
            // on the point, to a hundredth of a point at the fitted size; a line that is centred
            // on it or ends at it measures a little longer or shorter fitted than the factor says,
            // its advances rounded to whole points at its new size.
            const double along = (anchor.x - at.x) * std::cos(radiansFromDegrees(c.degrees)) -
                                 (anchor.y - at.y) * std::sin(radiansFromDegrees(c.degrees));
            const double rounding = unit > 2 && c.column != 0
                                        ? 0.5 * double(area->clvAttributedContents().text.size()) * area->xStretch()
                                        : 0;
            EXPECT_NEAR(along, 0, 0.01 * std::max(1.0, factor * unit / 2) + rounding);
        }
    }
}

// Where each line of an area stands across as the area draws it (in its box, unstretched, then
// stretched from the box's left): its glyphs' start and end, in the document.
std::vector<std::pair<double, double>> drawnLineSpans(CLVTextArea &area)
{
    const Rect box = area.hiddenBounds();
    const double stretch = area.xStretch();
    TextLayoutManager manager;
    auto container = std::make_shared<TextContainer>(Size{area.layoutBounds().size.width + kTextLayoutWidthSlack,
                                                          kLargeTextContainerExtent});
    container->setLineFragmentPadding(area.lineFragmentPadding());
    manager.addTextContainer(container);
    TextStorage storage(area.clvAttributedContents());
    manager.setTextStorage(&storage);
    std::vector<std::pair<double, double>> spans;
    const double padding = area.lineFragmentPadding();
    for (const LineFragment &line : manager.lineFragments())
        spans.emplace_back(box.origin.x + stretch * (line.usedRect.minX() + padding),
                           box.origin.x + stretch * (line.usedRect.maxX() - padding));
    manager.setTextStorage(nullptr);
    return spans;
}

// Every line of an MTEXT attached centre or right is centred on its point or ends at it, as CAD
// programs align each line (not the block of lines alone), with a reference width wider than its
// lines or one it wraps at, as read and fitted to the pages: to 20 points, and to 3, where its box
// is narrower than the fit sizes boxes in without a width.
TEST(DXFTextEntity, EveryLineOfAnAttachedMTextStandsAsItsAttachment)
{
    const struct {
        const char *lines;
        int column; // 0 begins at the point, 1 centred on it, 2 ends at it
        std::size_t lineCount;
        bool wraps;
        const char *what;
    } cases[] = {
        {"0\nMTEXT\n10\n10\n20\n20\n40\n6\n71\n1\n1\nLonger line\\Pshort\n", 0, 2, false, "attached top left"},
        {"0\nMTEXT\n10\n10\n20\n20\n40\n6\n71\n2\n1\nLonger line\\Pshort\n", 1, 2, false, "attached top centre"},
        {"0\nMTEXT\n10\n10\n20\n20\n40\n6\n71\n6\n1\nLonger line\\Pshort\n", 2, 2, false, "attached middle right"},
        {"0\nMTEXT\n10\n10\n20\n20\n40\n6\n71\n9\n1\nshort\\PLonger line\\Pmid\n", 2, 3, false, "attached bottom right"},
        {"0\nMTEXT\n10\n10\n20\n20\n40\n6\n41\n200\n71\n8\n1\nBoxed text\\Pbox\n", 1, 2, false,
         "attached bottom centre in a wider box"},
        {"0\nMTEXT\n10\n10\n20\n20\n40\n6\n41\n40\n71\n2\n1\none two three four five\n", 1, 3, true,
         "attached top centre, wrapping at its width"},
    };
    for (const double unit : {2.0, 2834.645669}) {
        for (const double fitted : {0.0, 20.0, 3.0}) {
            for (const auto &c : cases) {
                SCOPED_TRACE(testing::Message() << c.what << ", " << unit << " points a unit, fitted to " << fitted);
                ReadText read(QString::fromLatin1(c.lines), nullptr, unit);
                const std::shared_ptr<CLVTextArea> area = read.area();
                ASSERT_TRUE(area);
                double factor = 1;
                if (fitted > 0) {
                    factor = fitted / (6 * unit);
                    fitAsThePagesFit(*area, factor);
                }
                const std::vector<std::pair<double, double>> spans = drawnLineSpans(*area);
                // A box fitted below 50 points is refitted to its text unwrapped, as every text
                // area's is, and loses the lines it wrapped into.
                if (fitted != 3 || !c.wraps)
                    EXPECT_EQ(spans.size(), c.lineCount);
                const double at = 10 * unit * factor;
                const double height = 6 * unit * factor;
                // A line that ends in a break stands a point off at a few points' size, where Qt
                // aligns it; the lines aligned left instead would be ten or more off.
                for (const auto &[begin, end] : spans) {
                    const double anchor = c.column == 0 ? begin : c.column == 2 ? end : (begin + end) / 2;
                    EXPECT_NEAR(anchor, at, std::max(0.05 * height, 1.5)) << "a line from " << begin << " to " << end;
                }
            }
        }
    }
}

// An aligned TEXT is scaled whole to run from its insertion point to its alignment point (its
// height changes, its width factor stays); a fitted one keeps its height and is stretched across;
// both run in the points' direction, whatever code 50 says, from the first point to the last
// glyph's right edge. Points that are one leave the text as a left-justified one.
TEST(DXFTextEntity, AlignedAndFittedTextsRunBetweenTheirPoints)
{
    const struct {
        const char *codes; // after the common codes of a TEXT "Between" of height 10
        double x1, y1, x2, y2;
        double widthFactor; // 0: whatever fits
        double capitals; // in units; 0: other than the height
        double degrees;
        const char *what;
    } cases[] = {
        {"72\n3\n11\n110\n21\n0\n", 10, 0, 110, 0, 1, 0, 0, "aligned"},
        {"41\n2\n72\n3\n11\n110\n21\n0\n", 10, 0, 110, 0, 2, 0, 0, "aligned, of width factor 2"},
        {"50\n45\n72\n3\n11\n90\n21\n60\n", 10, 0, 90, 60, 1, 0, 36.869897645844, "aligned, sloped against its 50"},
        {"72\n5\n11\n210\n21\n0\n", 10, 0, 210, 0, 0, 10, 0, "fitted, stretched"},
        {"72\n5\n11\n40\n21\n0\n", 10, 0, 40, 0, 0, 10, 0, "fitted, squeezed"},
        {"72\n5\n11\n70\n21\n-80\n", 10, 0, 70, -80, 0, 10, -53.130102354156, "fitted, sloped down"},
        {"50\n30\n72\n5\n11\n10\n21\n0\n", 10, 0, 10, 0, 1, 10, 30, "fitted between one point twice"},
    };
    // At 20 points a unit, where fonts lay out nearly in proportion to their size (they take a
    // whole number of pixels per em).
    for (const double unit : {20.0}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << ", " << unit << " points a unit");
            ReadText read(QStringLiteral("0\nTEXT\n10\n10\n20\n0\n40\n10\n1\nBetween\n") + QString::fromLatin1(c.codes),
                          nullptr, unit);
            const std::shared_ptr<CLVTextArea> area = read.area();
            ASSERT_TRUE(area);
            const double angle = radiansFromDegrees(c.degrees);
            EXPECT_NEAR(normalizeAngle(area->rotateRadiansText()), normalizeAngle(reverseAngle(angle)), 1e-9);
            if (c.widthFactor > 0)
                EXPECT_NEAR(area->xStretch(), c.widthFactor, 0.01 * c.widthFactor);
            const QFont &font = *area->clvAttributedContents().runs.front().attributes->font;
            const double capitals = capitalHeight(font) / unit;
            if (c.capitals > 0)
                EXPECT_NEAR(capitals, c.capitals, 0.3);
            else
                EXPECT_GT(std::abs(capitals - 10), 1) << "an aligned text's height changes";
            const DrawnLine line = drawnLine(*area);
            const Point from{c.x1 * unit, -c.y1 * unit};
            EXPECT_NEAR(line.start.x, from.x, 0.01 * unit);
            EXPECT_NEAR(line.start.y, from.y, 0.01 * unit);
            if (c.x1 == c.x2 && c.y1 == c.y2)
                continue;
            // The ink's end: the line's advances less the last glyph's right bearing, stretched.
            const double bearing = ExactFontMetrics(TextLayoutManager::layoutFont(font)).rightBearing(u'n') * area->xStretch();
            const Point end{line.end.x - std::cos(angle) * bearing, line.end.y + std::sin(angle) * bearing};
            const double length = std::hypot(c.x2 - c.x1, c.y2 - c.y1) * unit;
            EXPECT_NEAR(end.x, c.x2 * unit, 0.005 * length);
            EXPECT_NEAR(end.y, -c.y2 * unit, 0.005 * length);
        }
    }
}

TEST(DXFTextEntity, MTextJoinsItsChunksBeforeItsText)
{
    ReadText read(QStringLiteral("0\nMTEXT\n10\n0\n20\n0\n40\n2\n3\n{\\C1;first \n1\nlast\n3\nsecond} \n"));
    EXPECT_EQ(read.text().textTextEntity(), QStringLiteral("{\\C1;first second} last"));
    const std::shared_ptr<CLVTextArea> area = read.area();
    ASSERT_TRUE(area);
    EXPECT_EQ(area->clvContents(), QStringLiteral("first second last"));
    ASSERT_EQ(area->clvAttributedContents().runs.size(), 2u);
}

TEST(DXFTextEntity, StylesGiveHeightWidthFactorAndFont)
{
    DXFPairArena arena;
    const DXFPairList pairs = textEntityPairs(
        arena, QStringLiteral("0\nTABLE\n2\nSTYLE\n70\n1\n0\nSTYLE\n2\nNarrow\n40\n4\n41\n0.5\n1000\nDejaVu Serif\n0\nENDTAB\n"));
    std::size_t at = 0;
    DXFStyleTable styles(pairs, &at, arena);
    ReadText read(QStringLiteral("0\nTEXT\n10\n0\n20\n0\n7\nnarrow\n1\nstyled\n"), &styles);
    const std::shared_ptr<CLVTextArea> area = read.area();
    ASSERT_TRUE(area);
    const QFont font = *area->clvAttributedContents().runs.front().attributes->font;
    EXPECT_EQ(font.family(), QStringLiteral("DejaVu Serif"));
    // The style's height in points (4 units of 2 points) is the font's capitals' height.
    EXPECT_NEAR(capitalHeight(font), 4 * 2, 0.3);
    EXPECT_DOUBLE_EQ(area->xStretch(), 0.5);
    // Without a text the area is empty.
    ReadText empty(QStringLiteral("0\nTEXT\n10\n0\n20\n0\n40\n1\n"));
    ASSERT_TRUE(empty.area());
    EXPECT_TRUE(empty.area()->clvContents().isEmpty());
}

TEST(DXFTextEntity, WidthFactorObliqueAngleAndRotationComeFromTheEntityOrItsStyle)
{
    // A style of width factor 0.5 and oblique angle 15 degrees.
    DXFPairArena arena;
    const DXFPairList pairs = textEntityPairs(
        arena, QStringLiteral("0\nTABLE\n2\nSTYLE\n70\n1\n0\nSTYLE\n2\nSlanted\n41\n0.5\n50\n15\n0\nENDTAB\n"));
    std::size_t at = 0;
    DXFStyleTable styles(pairs, &at, arena);
    const struct {
        const char *lines;
        double stretch;
        double obliqueDegrees;
        double rotationDegrees;
        const char *what;
    } cases[] = {
        {"0\nTEXT\n10\n0\n20\n0\n40\n1\n41\n2\n51\n30\n50\n45\n1\nt\n", 2, 30, 45, "a TEXT's own codes"},
        {"0\nTEXT\n10\n0\n20\n0\n40\n1\n7\nSlanted\n1\nt\n", 0.5, 15, 0, "a TEXT taking its style's"},
        {"0\nTEXT\n10\n0\n20\n0\n40\n1\n7\nSlanted\n41\n1.5\n51\n-10\n1\nt\n", 1.5, -10, 0, "a TEXT's codes over its style's"},
        {"0\nTEXT\n10\n0\n20\n0\n40\n1\n51\n350\n1\nt\n", 1, -10, 0, "an oblique angle written past a turn"},
        {"0\nMTEXT\n10\n0\n20\n0\n40\n1\n41\n80\n7\nSlanted\n50\n90\n1\nt\n", 0.5, 15, 90, "an MTEXT's 41 is its box width"},
        {"0\nMTEXT\n10\n0\n20\n0\n40\n1\n41\n80\n1\n{\\Q20;t}\n", 1, 20, 0, "an MTEXT's slant code"},
        {"0\nATTRIB\n10\n0\n20\n0\n40\n1\n1\nvalue\n2\nTAG\n70\n0\n41\n0.8\n51\n12\n50\n30\n", 0.8, 12, 30, "an ATTRIB"},
    };
    for (const auto &c : cases) {
        ReadText read(QString::fromLatin1(c.lines), &styles);
        const std::shared_ptr<CLVTextArea> area = read.area();
        ASSERT_TRUE(area) << c.what;
        EXPECT_NEAR(area->xStretch(), c.stretch, 1e-9) << c.what;
        ASSERT_FALSE(area->clvAttributedContents().runs.empty()) << c.what;
        EXPECT_NEAR(obliquenessToMTextAngle(area->clvAttributedContents().runs.front().attributes->obliqueness),
                    c.obliqueDegrees, 1e-9)
            << c.what;
        EXPECT_NEAR(area->rotateRadiansText(), c.rotationDegrees == 0 ? 0 : reverseAngle(radiansFromDegrees(c.rotationDegrees)), 1e-9)
            << c.what;
    }
}

TEST(DXFTextEntity, AnAttributeIsHiddenByItsFlagAndJustifiedBy74)
{
    ReadText hidden(QStringLiteral("0\nATTRIB\n10\n0\n20\n0\n40\n1\n1\nsecret\n2\nTAG\n70\n1\n"));
    EXPECT_FALSE(hidden.area());
    // Centred on its second point and on its top (74 is 3): 73, a field length, changes nothing.
    ReadText top(QStringLiteral("0\nATTRIB\n10\n0\n20\n0\n40\n1\n1\nshown\n2\nTAG\n70\n0\n72\n1\n73\n2\n74\n3\n11\n5\n21\n5\n"));
    EXPECT_EQ(top.text().verticalJustifyTextEntry(), kDXFVerticalJustifyBase + 3);
    EXPECT_EQ(top.text().justifyTextEntry(), kDXFJustifyBase + 1);
    ASSERT_TRUE(top.area());
    EXPECT_EQ(top.area()->clvContents(), QStringLiteral("shown"));
}

std::vector<QString> exportLines(std::size_t characters, double angle, const char *styleName, bool mask)
{
    DXFPairArena arena;
    const DXFPairList pairs = textEntityPairs(
        arena, QStringLiteral("0\nTABLE\n2\nSTYLE\n70\n1\n0\nSTYLE\n2\n%1\n70\n0\n0\nENDTAB\n").arg(QString::fromLatin1(styleName)));
    std::size_t at = 0;
    DXFStyleTable styles(pairs, &at, arena);
    // The table's record has no font, so the coded text's record is made for it; give it the name.
    AttributedText text;
    text.text = QString(qsizetype(characters), u'x');
    text.runs.push_back({0, qsizetype(characters), std::make_shared<const TextRunAttributes>()});
    auto coded = std::make_unique<DXFAttributedString>(text, std::nullopt, styles, DXFFontServices{});
    if (coded->baseStyleRecord())
        coded->baseStyleRecord()->setNameStyleRecord(QString::fromLatin1(styleName));
    DXFMTextEntity entity(arena, nullptr, 1, 2, 30, angle, std::move(coded),
                          mask ? std::optional<Color>(Color::srgb(1, 1, 1)) : std::nullopt, 3);
    entity.loadEntityLinePairs();
    std::vector<QString> lines;
    for (const DXFLinePair *pair : entity.linePairsBase()) {
        if (pair->codeLinePair() == 1 || pair->codeLinePair() == 3)
            lines.push_back(QStringLiteral("%1 %2").arg(pair->codeLinePair()).arg(pair->stringLinePair().size()));
        else
            lines.push_back(QString::number(pair->codeLinePair()) + u' ' + pair->stringLinePair());
    }
    return lines;
}

bool containsLineOf(const std::vector<QString> &lines, const QString &prefix)
{
    return std::any_of(lines.begin(), lines.end(), [&prefix](const QString &line) { return line.startsWith(prefix); });
}

TEST(DXFTextEntity, MTextExportsItsTextInChunks)
{
    const std::vector<QString> long600 = exportLines(600, 0, "Standard", false);
    const auto chunks = [](const std::vector<QString> &lines) {
        std::vector<QString> found;
        for (const QString &line : lines) {
            if (line.startsWith(QLatin1String("1 ")) || line.startsWith(QLatin1String("3 ")))
                found.push_back(line);
        }
        return found;
    };
    EXPECT_EQ(chunks(long600), (std::vector<QString>{QStringLiteral("3 250"), QStringLiteral("3 250"), QStringLiteral("1 100")}));
    EXPECT_EQ(chunks(exportLines(250, 0, "Standard", false)), (std::vector<QString>{QStringLiteral("1 250")}));
    EXPECT_EQ(chunks(exportLines(251, 0, "Standard", false)), (std::vector<QString>{QStringLiteral("3 250"), QStringLiteral("1 1")}));
    EXPECT_FALSE(containsLineOf(long600, QStringLiteral("7 ")));
    EXPECT_FALSE(containsLineOf(exportLines(3, 0, "STANDARD", false), QStringLiteral("7 ")));
    EXPECT_TRUE(containsLineOf(exportLines(3, 0, "Titles", false), QStringLiteral("7 Titles")));
    EXPECT_FALSE(containsLineOf(long600, QStringLiteral("11 ")));
    EXPECT_FALSE(containsLineOf(long600, QStringLiteral("90 ")));
    const std::vector<QString> turned = exportLines(3, kPi / 2, "Standard", true);
    EXPECT_TRUE(containsLineOf(turned, QStringLiteral("11 ")));
    EXPECT_TRUE(containsLineOf(turned, QStringLiteral("21 1")));
    EXPECT_TRUE(containsLineOf(turned, QStringLiteral("90 1")));
    EXPECT_TRUE(containsLineOf(turned, QStringLiteral("63 250")));
    EXPECT_TRUE(containsLineOf(turned, QStringLiteral("45 1.15")));
    EXPECT_TRUE(containsLineOf(turned, QStringLiteral("100 AcDbMText")));
    EXPECT_TRUE(containsLineOf(turned, QStringLiteral("71 1")));
    EXPECT_TRUE(containsLineOf(turned, QStringLiteral("72 5")));
    EXPECT_TRUE(containsLineOf(turned, QStringLiteral("40 3")));
}

TEST(DXFTextEntity, TenCharactersOfHeightTwoAreTwelveWide)
{
    ReadText read(QStringLiteral("0\nTEXT\n10\n1\n20\n2\n40\n2\n1\n0123456789\n"));
    EXPECT_EQ(read.text().dxfBounds(), Rect(1, 2, 12, 2));
}

// The lines the area's text takes laid out as the area draws it: in its box, unstretched.
std::size_t drawnLines(CLVTextArea &area)
{
    return drawnLineSpans(area).size();
}

TEST(DXFTextEntity, TextStaysOneLineAndMTextKeepsItsLinesAtEveryUnitAndFit)
{
    // Points per drawing unit: a drawing in points, inches and metres; each fitted to the pages
    // as the document does (a pure scaling by the "Font" morph) at a scale that rounds the fonts
    // up, down or not at all.
    const double units[] = {2, 72, 2834.645669};
    const struct {
        const char *lines;
        std::size_t expectedLines;
        double stretch;
        const char *what;
    } cases[] = {
        {"0\nTEXT\n10\n80\n20\n0\n40\n8\n50\n30\n1\nTurned\n", 1, 1, "a turned TEXT"},
        {"0\nTEXT\n10\n0\n20\n0\n40\n10\n1\nLevel text of some length\n", 1, 1, "a long TEXT"},
        {"0\nTEXT\n10\n0\n20\n30\n40\n8\n41\n1.8\n1\nWide\n", 1, 1.8, "a TEXT of width factor 1.8"},
        {"0\nTEXT\n10\n0\n20\n30\n40\n8\n41\n1.8\n72\n2\n11\n50\n21\n30\n1\nWide right\n", 1, 1.8,
         "a right-justified wide TEXT"},
        {"0\nMTEXT\n10\n80\n20\n50\n40\n6\n1\nTwo\\Plines\n", 2, 1, "a two-line MTEXT"},
        {"0\nMTEXT\n10\n0\n20\n0\n40\n6\n41\n200\n1\nno break in a wide box\n", 1, 1,
         "an MTEXT in a reference width wider than its text"},
    };
    const double fittedPointSizes[] = {57.6, 58.4, 58};
    for (const double unit : units) {
        for (const auto &c : cases) {
            for (const double fitted : fittedPointSizes) {
                SCOPED_TRACE(testing::Message() << c.what << ", " << unit << " points a unit, fitted to " << fitted);
                ReadText read(QString::fromLatin1(c.lines), nullptr, unit);
                const std::shared_ptr<CLVTextArea> area = read.area();
                ASSERT_TRUE(area);
                EXPECT_EQ(drawnLines(*area), c.expectedLines) << "as read";
                EXPECT_NEAR(area->xStretch(), c.stretch, 1e-9);
                const double size = area->clvAttributedContents().runs.front().attributes->font->pointSizeF();
                CLVAffineTrans fit;
                fit.scale(fitted / size, fitted / size);
                fit.setPureScaling(true);
                fit.setTextMorphMethod(TextMorphMethod::Font);
                area->transformGraphicAndGradientFill(fit);
                EXPECT_EQ(drawnLines(*area), c.expectedLines) << "fitted";
                EXPECT_NEAR(area->xStretch(), c.stretch, 1e-9) << "the width factor outlasts the fit";
            }
        }
    }
}

// An MTEXT's lines stand its line spacing factor times 5/3 of its height apart at every size a
// drawing gives it: a fraction of a point (where the font rounds its metrics) or thousands of
// points (a drawing in metres, where it clamps them, and where its style's installed font was
// sized a thousandfold), once fitted to the pages; further apart than the font's own lines (DejaVu
// Sans at a factor of 2) or closer (Nimbus Sans, whose own lines are 1.37 of its size, at 1: they
// stood at the font's own distance, a negative spacing being none).
TEST(DXFTextEntity, MTextLinesStandTheirShareOfTheHeightApartAtEverySize)
{
    DXFPairArena arena;
    const DXFPairList pairs = textEntityPairs(
        arena, QStringLiteral("0\nTABLE\n2\nSTYLE\n70\n2\n0\nSTYLE\n2\nPlain\n40\n0\n1000\nDejaVu Sans\n"
                              "0\nSTYLE\n2\nTall\n40\n0\n1000\nNimbus Sans\n0\nENDTAB\n"));
    std::size_t at = 0;
    DXFStyleTable styles(pairs, &at, arena);
    struct Spacing {
        const char *style;
        double factor;
    };
    for (const Spacing spacing : {Spacing{"Plain", 2}, Spacing{"Tall", 1}}) {
        // Points per unit: a height of 6 is 0.06, 12, 42,000 and 60,000 points.
        for (const double unit : {0.01, 2.0, 7000.0, 10000.0}) {
            SCOPED_TRACE(testing::Message() << spacing.style << " " << unit);
            ReadText read(QStringLiteral("0\nMTEXT\n10\n0\n20\n0\n40\n6\n44\n%1\n7\n%2\n1\nTwo\\Plines\n")
                              .arg(spacing.factor)
                              .arg(QLatin1String(spacing.style)),
                          &styles, unit);
            const std::shared_ptr<CLVTextArea> area = read.area();
            ASSERT_TRUE(area);
            const double factor = 20 / (6 * unit);
            fitAsThePagesFit(*area, factor);
            TextStorage storage(area->clvAttributedContents());
            TextLayoutManager manager;
            auto container = std::make_shared<TextContainer>(Size{area->hiddenBounds().size.width, 1e6});
            manager.addTextContainer(container);
            manager.setTextStorage(&storage);
            const std::optional<Point> first = manager.locationForGlyphAtIndex(0);
            const std::optional<Point> last = manager.locationForGlyphAtIndex(storage.length() - 1);
            manager.setTextStorage(nullptr);
            ASSERT_TRUE(first && last);
            // A height of 20 points, lines the factor times 5/3 of that apart (but for the font's
            // rounding at the size it is fitted to).
            EXPECT_NEAR(last->y - first->y, spacing.factor * 20 * 5.0 / 3.0, 1);
        }
    }
}

// An MTEXT wraps where CAD programs wrap it: a line holds every word whose glyphs end within its
// reference width (41) from its point, and the next word would not, with the width factor of its
// style, centred as well, as read and fitted to the pages.
TEST(DXFTextEntity, MTextWrapsItsLinesAtItsReferenceWidth)
{
    const QString words = QStringLiteral("Lorem ipsum dolor sit amet consectetur adipiscing elit vitae, congue mus odio "
                                         "lobortis habitasse parturient sem. Rutrum volutpat sagittis fringilla mi at");
    for (const double unit : {2.0, 72.0}) {
        for (const double factor : {1.0, 0.8}) {
            for (const int attachment : {1, 2}) {
                for (const bool fitted : {false, true}) {
                    SCOPED_TRACE(testing::Message() << unit << " points a unit, width factor " << factor << ", attachment "
                                                    << attachment << (fitted ? ", fitted" : ""));
                    DXFPairArena arena;
                    const DXFPairList pairs = textEntityPairs(
                        arena,
                        QStringLiteral("0\nTABLE\n2\nSTYLE\n70\n1\n0\nSTYLE\n2\nPlain\n40\n0\n41\n%1\n1000\nDejaVu Sans\n0\nENDTAB\n")
                            .arg(factor));
                    std::size_t at = 0;
                    DXFStyleTable styles(pairs, &at, arena);
                    ReadText read(QStringLiteral("0\nMTEXT\n10\n0\n20\n0\n40\n6\n41\n150\n71\n%1\n7\nPlain\n1\n%2\n")
                                      .arg(attachment)
                                      .arg(words),
                                  &styles, unit);
                    const std::shared_ptr<CLVTextArea> area = read.area();
                    ASSERT_TRUE(area);
                    const double scale = fitted ? 20 / (6 * unit) : 1;
                    if (fitted)
                        fitAsThePagesFit(*area, scale);
                    const double width = 150 * unit * scale;
                    // The lines as the area draws them, with the width of each and the next line's
                    // first word after a space.
                    TextLayoutManager manager;
                    auto container = std::make_shared<TextContainer>(
                        Size{area->layoutBounds().size.width + kTextLayoutWidthSlack, kLargeTextContainerExtent});
                    container->setLineFragmentPadding(area->lineFragmentPadding());
                    manager.addTextContainer(container);
                    TextStorage storage(area->clvAttributedContents());
                    manager.setTextStorage(&storage);
                    // A stretch of the text's width laid out on one line as the area lays it out.
                    const auto measured = [&area](const QString &stretch) {
                        AttributedText one{stretch, {{0, stretch.size(), area->clvAttributedContents().runs.front().attributes}}};
                        TextStorage alone(one);
                        TextLayoutManager unbounded;
                        auto wide = std::make_shared<TextContainer>(Size{kLargeTextContainerExtent, kLargeTextContainerExtent});
                        wide->setLineFragmentPadding(0);
                        unbounded.addTextContainer(wide);
                        unbounded.setTextStorage(&alone);
                        const double used = unbounded.usedRectForTextContainer(*wide).size.width;
                        unbounded.setTextStorage(nullptr);
                        return used * area->xStretch();
                    };
                    const QString &text = area->clvAttributedContents().text;
                    std::vector<std::pair<double, QString>> lines;
                    for (const LineFragment &line : manager.lineFragments())
                        lines.emplace_back((line.usedRect.width() - 2 * area->lineFragmentPadding()) * area->xStretch(),
                                           text.mid(line.characterRange.location, line.characterRange.length));
                    manager.setTextStorage(nullptr);
                    ASSERT_GT(lines.size(), 2u);
                    for (std::size_t i = 0; i < lines.size(); ++i) {
                        EXPECT_LE(lines[i].first, width + 0.01) << lines[i].second.toStdString();
                        if (i + 1 == lines.size())
                            continue;
                        const QString next = lines[i + 1].second.section(u' ', 0, 0);
                        const double longer = measured(lines[i].second.trimmed() + u' ' + next);
                        EXPECT_GT(longer, width) << "the next word fits after " << lines[i].second.toStdString();
                    }
                }
            }
        }
    }
}

TEST(DXFTextEntity, AWidthFactorWidensTheBoxAndMTextWrapsAtItsReferenceWidth)
{
    ReadText plain(QStringLiteral("0\nTEXT\n10\n0\n20\n0\n40\n8\n1\nWide\n"));
    ReadText wide(QStringLiteral("0\nTEXT\n10\n0\n20\n0\n40\n8\n41\n1.8\n1\nWide\n"));
    const double padding = plain.area()->lineFragmentPadding();
    const double plainText = plain.area()->hiddenBounds().size.width - 2 * padding;
    EXPECT_GT(wide.area()->hiddenBounds().size.width, 1.8 * plainText);
    // 41 is the width the lines wrap at: "one two three" at 12 points in 40 points breaks.
    ReadText narrow(QStringLiteral("0\nMTEXT\n10\n0\n20\n0\n40\n6\n41\n20\n1\none two three\n"));
    EXPECT_GT(drawnLines(*narrow.area()), 1u);
}

} // namespace
} // namespace velloran
